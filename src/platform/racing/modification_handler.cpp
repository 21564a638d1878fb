/*
 * Keeps one car's customization both in members, which the getters read, and in the world's
 * key-value store, under keys that begin with the car's name. OnCreate fills the members from the
 * store, replacing values that are out of range, and the operations that change them write the new
 * value back at once. BuyProperty stands apart: it touches only the store, so the caller must
 * still apply what was bought.
 */
#include "platform/racing/modification_handler.h"

#include "platform/engine/world.h"
#include "platform/log/log.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine::Racing {
namespace {

std::string ColourText(const Color& c) {
  return fmt::format("{},{},{},{}", c.r, c.g, c.b, c.a);
}

// "r,g,b,a" with each part a finite number in 0..1; anything else is not a colour.
bool ParseColour(const std::string& text, Color& out) {
  float c[4];
  char tail = 0;
  // The extra %c catches trailing text: "1,0,0,1" converts 4 items and passes, "1,0,0,1x" converts
  // 5 and "1,0,0" only 3, so both are refused.
  if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &c[0], &c[1], &c[2], &c[3], &tail) != 4) return false;
  for (float v : c)
    if (!(v >= 0 && v <= 1)) return false;
  out = Color(c[0], c[1], c[2], c[3]);
  return true;
}

}  // namespace

// Load() reads DefaultBodyColor, DefaultWheel and WheelCount, so they must be set before this
// runs.
void ModificationHandler::OnCreate() {
  Load();
}

void ModificationHandler::Load() {
  KeyValueStore& store = GetWorld().Store();
  const std::string& name = CarName();
  bodyColor = DefaultBodyColor;
  if (store.HasKey(name + "BodyColor") && !ParseColour(store.GetString(name + "BodyColor"), bodyColor)) {
    // a damaged value: the factory colour, and the stored text is left for a person to see
    Log::Error(fmt::format("[Racing] {}BodyColor is not a colour; the factory colour is used", name), this);
    bodyColor = DefaultBodyColor;
  }
  wheelIndex = store.GetInt(name + "Wheel", DefaultWheel);
  // A stored wheel set may no longer exist in the catalogue. Only the member falls back; the
  // stored number stays as it is.
  if (wheelIndex < 0 || wheelIndex >= WheelCount) wheelIndex = DefaultWheel;
  // Stored levels are brought into range: 9 reads as 5 and -2 as 0.
  auto level = [&](const char* suffix) { return std::clamp(store.GetInt(name + suffix, 0), 0, kMaxLevel); };
  speedLevel = level("SpeedLevel");
  handlingLevel = level("HandlingLevel");
  brakeLevel = level("BrakeLevel");
  siren = store.GetInt(name + "Siren", 0) == 1;
  nitro = store.GetInt(name + "Nitro", 0) == 1;
  turbo = store.GetInt(name + "Turbo", 0) == 1;
}

void ModificationHandler::StoreInt(const char* suffix, int32_t value) {
  GetWorld().Store().SetInt(CarName() + suffix, value);
}

void ModificationHandler::ChangeChassisColor(const Color& color) {
  bodyColor = color;
  GetWorld().Store().SetString(CarName() + "BodyColor", ColourText(color));
}

void ModificationHandler::ChangeWheels(int32_t index) {
  if (index < 0 || index >= WheelCount) {
    Log::Error(fmt::format("[Racing] ChangeWheels: there is no wheel set {} (the catalogue has {})", index,
                           WheelCount),
               this);
    return;
  }
  wheelIndex = index;
  StoreInt("Wheel", index);
}

bool ModificationHandler::BuyProperty(int32_t price, std::string_view key) {
  KeyValueStore& store = GetWorld().Store();
  const int32_t cash = store.GetInt(kCashKey, 0);
  // After this check the subtraction below cannot go under zero: 500 cash at a price of 200 leaves
  // 300. A price of 0 passes even with no cash.
  if (price < 0 || price > cash) {
    Log::Error(fmt::format("[Racing] BuyProperty: a price of {} with {} cash is refused; nothing was bought",
                           price, cash),
               this);
    return false;
  }
  store.SetInt(kCashKey, cash - price);
  // The key is stored as given, without the car's name in front, so the caller must pass the full
  // key.
  store.SetInt(key, 1);
  return true;
}

// `level` is the member itself, so the getter and the store change together. At the top level
// nothing is written.
void ModificationHandler::Raise(int& level, const char* suffix) {
  if (level >= kMaxLevel) return;
  ++level;
  StoreInt(suffix, level);
}
void ModificationHandler::UpgradeSpeed() {
  Raise(speedLevel, "SpeedLevel");
}
void ModificationHandler::UpgradeHandling() {
  Raise(handlingLevel, "HandlingLevel");
}
void ModificationHandler::UpgradeBrake() {
  Raise(brakeLevel, "BrakeLevel");
}

void ModificationHandler::Give(bool& owned, const char* suffix) {
  if (owned) return;
  owned = true;
  StoreInt(suffix, 1);
}
void ModificationHandler::GiveSiren() {
  Give(siren, "Siren");
}
void ModificationHandler::GiveNitro() {
  Give(nitro, "Nitro");
}
void ModificationHandler::GiveTurbo() {
  Give(turbo, "Turbo");
}

}  // namespace Engine::Racing
