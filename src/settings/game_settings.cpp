/*
 * Maps each preference to a key of the current world's store, with the value to use when the key
 * is absent. The volume setters convert the linear input to decibels before writing, while the
 * getters return the stored decibels unconverted, so a caller that places a slider has to apply
 * DecibelToLinear itself.
 */
#include "settings/game_settings.h"

#include "platform/engine/world.h"

#include <cmath>

namespace Marlo {
namespace {

// Looked up at each call, so no reference to a world's store is kept between calls.
Engine::KeyValueStore& Store() {
  return Engine::World::Current().Store();
}

bool GetBool(const char* key) {
  return Store().GetInt(key, 0) == 1;
}
void SetBool(const char* key, bool value) {
  Store().SetInt(key, value ? 1 : 0);
}

}  // namespace

int GameSettings::SelectedLanguage() {
  return Store().GetInt("SelectedLanguage", 1);
}

void GameSettings::SetSelectedLanguage(int value) {
  Store().SetInt("SelectedLanguage", value);
  // Runs after the write, so a handler that reads SelectedLanguage gets the new value. An empty
  // callback is skipped.
  if (Qor::VoidCallback& changed = *OnLanguageChange) changed();
}

float GameSettings::MainVolume() {
  return Store().GetFloat("MainVolume", 0.0f);
}
void GameSettings::SetMainVolume(float linear) {
  const float dB = LinearToDecibel(linear);
  // Replaces a separately chosen effects level as well: 0.5 writes about -6.02 dB under both keys,
  // and music and ambient keep theirs.
  Store().SetFloat("MainVolume", dB);
  Store().SetFloat("SfxVolume", dB);
}
float GameSettings::SfxVolume() {
  return Store().GetFloat("SfxVolume", 0.0f);
}
void GameSettings::SetSfxVolume(float linear) {
  Store().SetFloat("SfxVolume", LinearToDecibel(linear));
}
float GameSettings::MusicVolume() {
  return Store().GetFloat("MusicVolume", 0.0f);
}
void GameSettings::SetMusicVolume(float linear) {
  Store().SetFloat("MusicVolume", LinearToDecibel(linear));
}
float GameSettings::AmbientVolume() {
  return Store().GetFloat("AmbientVolume", 0.0f);
}
void GameSettings::SetAmbientVolume(float linear) {
  Store().SetFloat("AmbientVolume", LinearToDecibel(linear));
}

int GameSettings::Quality() {
  return Store().GetInt("Quality", 1);
}
void GameSettings::SetQuality(int value) {
  Store().SetInt("Quality", value);
}
bool GameSettings::ShadowsEnabled() {
  return GetBool("ShadowsEnabled");
}
void GameSettings::SetShadowsEnabled(bool value) {
  SetBool("ShadowsEnabled", value);
}
bool GameSettings::ForcedLowQuality() {
  return GetBool("ForcedLowQuality");
}
void GameSettings::SetForcedLowQuality(bool value) {
  SetBool("ForcedLowQuality", value);
}
int GameSettings::CarController() {
  return Store().GetInt("CarControlType", 0);
}
void GameSettings::SetCarController(int value) {
  Store().SetInt("CarControlType", value);
}
bool GameSettings::ManualGear() {
  return GetBool("ManualGear");
}
void GameSettings::SetManualGear(bool value) {
  SetBool("ManualGear", value);
}
bool GameSettings::IsDrifty() {
  return GetBool("IsDrifty");
}
void GameSettings::SetIsDrifty(bool value) {
  SetBool("IsDrifty", value);
}

float GameSettings::LinearToDecibel(float linear) {
  // A negative or NaN slider value has no level: treat it as silence rather than
  // storing NaN, which every later read would hand to the mixer.
  if (!(linear > 0.0f)) return -80.0f;
  // 1 gives 0 dB and 0.1 gives -20 dB. The result has no lower bound here: 0.00001 gives -100 dB,
  // below the value used for silence.
  return 20.0f * std::log10(linear);
}

float GameSettings::DecibelToLinear(float dB) {
  return std::pow(10.0f, dB / 20.0f);
}

}  // namespace Marlo
