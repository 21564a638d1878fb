#pragma once
// The player's preferences. A static class with no state of its own: every
// property reads or writes one key of the key-value store at each use, so a value
// written anywhere is seen everywhere at its next read. Volumes are stored in
// decibels (0 full, -80 silence); their setters take the controls' linear 0..1.
// Booleans are stored as ints where only 1 reads as true.
#include "core/callbacks.h"
#include "platform/engine/world_local.h"

namespace Marlo {

enum class Language { English = 0, Arabic = 1 };
// The engine's quality-level indices, passed to it unchanged.
enum class GameQuality { Low = 0, Mid = 2, High = 5 };
enum class CarControlType { Buttons = 0, Gyro = 1, Steering = 2 };

class GameSettings {
 public:
  static int SelectedLanguage();
  static void SetSelectedLanguage(int value);  // raises OnLanguageChange on every write
  static void SetSelectedLanguage(Language value) { SetSelectedLanguage(static_cast<int>(value)); }

  static float MainVolume();                // dB
  static void SetMainVolume(float linear);  // stores the same dB under "MainVolume" and "SfxVolume"
  static float SfxVolume();
  static void SetSfxVolume(float linear);
  static float MusicVolume();
  static void SetMusicVolume(float linear);
  static float AmbientVolume();
  static void SetAmbientVolume(float linear);

  static int Quality();  // 1 on an empty store: none of the named levels
  static void SetQuality(int value);
  static bool ShadowsEnabled();
  static void SetShadowsEnabled(bool value);
  static bool ForcedLowQuality();
  static void SetForcedLowQuality(bool value);
  static int CarController();  // stored under "CarControlType"
  static void SetCarController(int value);
  static bool ManualGear();
  static void SetManualGear(bool value);
  static bool IsDrifty();
  static void SetIsDrifty(bool value);

  // 0 (and anything not above 0) is silence, -80 dB; otherwise 20 log10(linear).
  static float LinearToDecibel(float linear);
  static float DecibelToLinear(float dB);  // 10^(dB / 20): -80 gives 0.0001

  static inline Engine::WorldLocal<Qor::VoidCallback> OnLanguageChange;

  GameSettings() = delete;
};

// A snapshot shape of the same settings (linear volumes); the store does not use it.
struct GameSettingsData {
  int SelectedLanguage = 0;
  float MainVolume = 1;
  float SfxVolume = 1;
  float MusicVolume = 1;
  GameQuality Quality = GameQuality::Mid;
  bool ShadowsEnabled = true;
  CarControlType CarController = CarControlType::Buttons;
  bool ManualGear = false;
  bool IsDrifty = false;
};

}  // namespace Marlo
