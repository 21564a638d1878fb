#pragma once
// Popups: the scene's one modal message dialog, reached through
// Instancer<Popups>::Instance(). A title, a message and one or two buttons,
// opened with the animated show of its UIAnimator, a sound and optional named
// particle effects; closed with the animated hide and a sound.
//
//   closed --Show*--> opening (back key and buttons locked) --> open --> closing --> closed
//
// While open, its close action sits on top of the back stack, so the back key
// closes it; the buttons close it through the back stack too, and a button whose
// back request is refused does nothing. A show is accepted only while closed with
// no element still moving; any other request is dropped, and its callbacks never
// run. Callbacks run at once on closing, while the hide still plays.
//
// Callers pass finished texts (looked up with the Translator). Main thread only.
#include "core/callbacks.h"
#include "core/instancer.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Audio {
class AudioMixer;
class SoundClip;
class SoundEmitter;
}  // namespace Engine::Audio
namespace Engine::UI {
class Button;
class Label;
}  // namespace Engine::UI
namespace UIAnimation {
class UIAnimator;
class UIParticlleAnimator;
}  // namespace UIAnimation

class Popups : public Qor::Common::Instancer<Popups> {
 public:
  Engine::Handle<Engine::SceneObject> UIContainer;     // the dialog; inactive while closed
  Engine::Handle<UIAnimation::UIAnimator> uiAnimator;  // its root is UIContainer
  Engine::Handle<UIAnimation::UIParticlleAnimator> particleAnimator;
  Engine::Handle<Engine::UI::Label> Title;
  Engine::Handle<Engine::UI::Label> Message;
  Engine::Handle<Engine::SceneObject> TwoBttnsGroup;
  Engine::Handle<Engine::UI::Button> OkBttn;
  Engine::Handle<Engine::UI::Label> OkBttnText;
  Engine::Handle<Engine::UI::Button> CancelBttn;
  Engine::Handle<Engine::UI::Label> CancelBttnText;
  Engine::Handle<Engine::SceneObject> SingleBttnGroup;
  Engine::Handle<Engine::UI::Button> SingleBttn;
  Engine::Handle<Engine::UI::Label> SingleBttnText;
  // Read by no operation: the buttons come alive when the show's locks are
  // released (the show's end plus 0.1 s).
  float buttonsActivateDelay = 1.5f;
  Qor::VoidCallback OkOnClick;                            // of the current two-button dialog
  Qor::VoidCallback CancelOnClick;                        // of the current two-button dialog
  std::shared_ptr<Engine::Audio::SoundClip> clpPopupIn;   // optional
  std::shared_ptr<Engine::Audio::SoundClip> clpPopupOut;  // optional
  std::shared_ptr<Engine::Audio::AudioMixer> mixer;       // its group "SoundEffects" plays the clips
  Engine::Handle<Engine::Audio::SoundEmitter> srcPopup;   // made when created

  // One button; onSubmit runs on the button and on the back key alike.
  void ShowSingleBttnPopup(const std::string& title, const std::string& msg, Qor::VoidCallback onSubmit,
                           const std::string& bttnText, const std::vector<std::string>& particlesName = {});
  // Two buttons; the back key closes without either callback.
  void ShowPopup(const std::string& title, const std::string& msg, Qor::VoidCallback onSubmit,
                 Qor::VoidCallback onCancel, const std::string& okBttnText, const std::string& cancelBttnText,
                 const std::vector<std::string>& particlesName = {});
  void PlayPopupInSound();
  void PlayPopupOutSound();
  // The back key's permission and the three buttons' interactable flags together.
  void SetButtonsInteractibility(bool interactable);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  bool CanOpen();
  void SetTexts(const std::string& title, const std::string& msg, bool alignTitle);
  void Open(Qor::VoidCallback closeAction, const std::vector<std::string>& particlesName);
  void Close(const Qor::VoidCallback& onSubmit);
  void OnOk();
  void OnCancel();
  void OnSingle();
  bool PerformBackFor(const char* button);

  const char* closedBy = "back key";  // what closes the dialog, for the timeline
  bool buttonsBound = false;          // the listeners OnDestroy takes off again
};
