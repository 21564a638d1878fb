#pragma once
// SettingsPanel: the language, effects and music levels, graphics quality and
// car control scheme, in the main menu and during play. When created it reads
// the stored values (at the end of its first frame), marks the rows, places the
// sliders and applies the two levels to the mixer and the control scheme to the
// vehicle physics; from then on every change is stored at once, applied, and
// reported as an analytics event whose name ends in the panel's scene tag:
// "mainmenu" in the scene "MainMenu", "gameplay" elsewhere, fixed when the
// panel initializes.
//
// Levels go to the mixer's "SFX" and "Music" clamped to -80..8 dB. The quality
// row's index is stored and handed to the engine as its quality level (the
// stored quality is applied only when the player picks one).
#include "platform/audio/audio_mixer.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "settings/button_toggle_group.h"

#include <memory>
#include <string>

namespace Engine::UI {
class Slider;
}

class SettingsPanel : public Engine::Component {
 public:
  std::shared_ptr<Engine::Audio::AudioMixer> MainMixer;  // set in the scene
  Marlo::UI::ButtonToggleGroup Language;
  Marlo::UI::ButtonToggleGroup Quality;
  Marlo::UI::ButtonToggleGroup CarControl;
  Engine::Handle<Engine::UI::Slider> SfxSlider;    // linear 0..1
  Engine::Handle<Engine::UI::Slider> MusicSlider;  // linear 0..1

  const std::string& SceneTag() const { return sceneTag; }  // empty until initialized

 protected:
  void OnCreate() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  Engine::Routine Initialize();
  void OnLanguage(int value);
  void OnSfx(float value);
  void OnMusic(float value);
  void OnQuality(int value);
  void OnControl(int value);
  void SetLevel(const char* parameter, float storedDb) const;
  void ApplyControl(int value) const;

  std::string sceneTag;  // the analytics events' suffix, fixed at initialization
};
