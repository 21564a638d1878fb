/*
 * Connects the panel's rows and sliders to the stored settings, the mixer, the vehicle physics and
 * the engine's quality level. Initialize, started as a routine on creation, first shows each
 * stored value and only then attaches that control's handler, so opening the panel neither stores
 * nor reports anything. Each handler writes its setting first. The two level handlers then read it
 * back, which turns the slider's linear value into the decibels the mixer takes.
 */
#include "settings/settings_panel.h"

#include "analytics/analytics_man.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/racing/vehicle_physics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "settings/game_settings.h"

#include <algorithm>

namespace {
constexpr float kMinLevelDb = -80.0f;
// A slider within 0..1 yields at most 0 dB, so this bound acts only on a higher stored level. The
// lower bound also catches tiny slider values: 0.00001 is stored as -100 dB and reaches the mixer
// as -80.
constexpr float kMaxLevelDb = 8.0f;
}  // namespace

void SettingsPanel::OnCreate() {
  StartRoutine(Initialize());
}

Engine::Routine SettingsPanel::Initialize() {
  using Marlo::GameSettings;
  co_await Engine::Wait::EndOfFrame();
  const Engine::Scene* active = GetWorld().ActiveScene();
  // Set before any handler is attached, so no event goes out with an empty suffix. Having no
  // active scene counts as gameplay.
  sceneTag = active && active->Name() == "MainMenu" ? "mainmenu" : "gameplay";

  Language.Init(GameSettings::SelectedLanguage());
  // Init marks an option without raising OnValueChanged, so this handler hears clicks only.
  Language.OnValueChanged += Engine::Delegate<int>::Target::Bind(this, &SettingsPanel::OnLanguage);

  // the slider is placed before the handler listens, so placing it stores nothing
  SetLevel("SFX", GameSettings::SfxVolume());
  if (SfxSlider) {
    // The store holds decibels and the slider is linear: 0 dB places it at 1, -20 dB at 0.1.
    SfxSlider->SetValue(GameSettings::DecibelToLinear(GameSettings::SfxVolume()));
    SfxSlider->onValueChanged.AddListener(Engine::Delegate<float>::Target::Bind(this, &SettingsPanel::OnSfx));
  }
  SetLevel("Music", GameSettings::MusicVolume());
  if (MusicSlider) {
    MusicSlider->SetValue(GameSettings::DecibelToLinear(GameSettings::MusicVolume()));
    MusicSlider->onValueChanged.AddListener(
        Engine::Delegate<float>::Target::Bind(this, &SettingsPanel::OnMusic));
  }

  Quality.Init(GameSettings::Quality());
  Quality.OnValueChanged += Engine::Delegate<int>::Target::Bind(this, &SettingsPanel::OnQuality);

  CarControl.Init(GameSettings::CarController());
  // Called directly rather than through OnControl, which would also write the setting and log an
  // event.
  ApplyControl(GameSettings::CarController());
  CarControl.OnValueChanged += Engine::Delegate<int>::Target::Bind(this, &SettingsPanel::OnControl);
}

void SettingsPanel::SetLevel(const char* parameter, float storedDb) const {
  // The handlers store the level before they call this, so without a mixer the player's choice is
  // still kept.
  if (!MainMixer) {
    Engine::Log::Warning(std::string("[SettingsPanel] no mixer to set ") + parameter + " on.", this);
    return;
  }
  MainMixer->SetFloat(parameter, std::clamp(storedDb, kMinLevelDb, kMaxLevelDb));
}

void SettingsPanel::ApplyControl(int value) const {
  // 0 selects the touch screen and every other value the gyro controller, so Gyro (1) and Steering
  // (2) have the same effect here.
  Engine::Racing::VehiclePhysics::Of(GetWorld())
      .SetMobileController(value != 0 ? Engine::Racing::MobileController::Gyro
                                      : Engine::Racing::MobileController::TouchScreen);
}

void SettingsPanel::OnLanguage(int value) {
  Marlo::GameSettings::SetSelectedLanguage(value);
  AnalyticsMan::LogEvent(
      (Marlo::GameSettings::SelectedLanguage() == 1 ? "language_arabic_" : "language_english_") + sceneTag);
}

void SettingsPanel::OnSfx(float value) {
  Marlo::GameSettings::SetSfxVolume(value);
  SetLevel("SFX", Marlo::GameSettings::SfxVolume());
}

void SettingsPanel::OnMusic(float value) {
  Marlo::GameSettings::SetMusicVolume(value);
  SetLevel("Music", Marlo::GameSettings::MusicVolume());
}

void SettingsPanel::OnQuality(int value) {
  Marlo::GameSettings::SetQuality(value);
  const int stored = Marlo::GameSettings::Quality();
  GetWorld().device.SetQualityLevel(stored, true);
  switch (stored) {
    case static_cast<int>(Marlo::GameQuality::Low):
      AnalyticsMan::LogEvent("graphics_low_" + sceneTag);
      break;
    case static_cast<int>(Marlo::GameQuality::Mid):
      AnalyticsMan::LogEvent("graphics_med_" + sceneTag);
      break;
    case static_cast<int>(Marlo::GameQuality::High):
      AnalyticsMan::LogEvent("graphics_high_" + sceneTag);
      break;
    default:  // not one of the named levels: nothing to report
      break;
  }
}

void SettingsPanel::OnControl(int value) {
  Marlo::GameSettings::SetCarController(value);
  ApplyControl(value);
  AnalyticsMan::LogEvent((value != 0 ? "controller_tilt_" : "controller_touch_") + sceneTag);
}

void SettingsPanel::RemapReferences(const ReferenceMap& map) {
  map.Remap(SfxSlider);
  map.Remap(MusicSlider);
  // The rows are plain objects with no remapping of their own, so the panel passes the handles
  // inside their options through the map. A handle added to ToggleBttn needs a line here too.
  for (Marlo::UI::ButtonToggleGroup* row : {&Language, &Quality, &CarControl})
    for (Marlo::UI::ToggleBttn& option : row->Options) {
      map.Remap(option.Bttn);
      map.Remap(option.ActiveImage);
    }
}
