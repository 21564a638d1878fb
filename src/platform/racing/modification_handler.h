#pragma once
// The racing package's modification handler: the state of one car's
// customization (body colour, wheel set, speed, handling and brake levels, siren,
// nitro, turbo) and the operations that change it. It sits on the car object;
// the car's object name keys its stored state, so every car keeps its own:
//   name + "BodyColor"  text "r,g,b,a"     name + "Wheel"  int
//   name + "SpeedLevel", "HandlingLevel", "BrakeLevel"  int 0..5
//   name + "Siren", "Nitro", "Turbo"  int, 1 = owned
// Nothing is stored until it changes; a car without stored state wears its
// factory colour and default wheels (set on the component when the car is built).
#include "platform/engine/component.h"
#include "platform/math/math.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Racing {

class ModificationHandler : public Component {
 public:
  static constexpr int kMaxLevel = 5;
  static constexpr const char* kCashKey = "Currency";

  Color DefaultBodyColor = Color::White();  // factory colour (set when the car is built)
  int32_t DefaultWheel = 0;
  int32_t WheelCount = 1;  // wheel sets of the catalogue; ChangeWheels refuses others

  const std::string& CarName() const { return GetSceneObject()->Name(); }
  Color BodyColor() const { return bodyColor; }
  int32_t WheelIndex() const { return wheelIndex; }
  int SpeedLevel() const { return speedLevel; }
  int HandlingLevel() const { return handlingLevel; }
  int BrakeLevel() const { return brakeLevel; }
  bool HasSiren() const { return siren; }
  bool HasNitro() const { return nitro; }
  bool HasTurbo() const { return turbo; }

  void ChangeChassisColor(const Color& color);
  // A wheel set outside the catalogue is refused with an error line.
  void ChangeWheels(int32_t index);
  // Takes `price` from the cash and stores `key` = 1. Refused (error line, false)
  // when the cash does not cover it or the price is negative: the balance never
  // goes below what the player had.
  bool BuyProperty(int32_t price, std::string_view key);
  // One level more, up to kMaxLevel (beyond it nothing changes).
  void UpgradeSpeed();
  void UpgradeHandling();
  void UpgradeBrake();
  // Owned ones stay owned; giving one again changes nothing.
  void GiveSiren();
  void GiveNitro();
  void GiveTurbo();

 protected:
  void OnCreate() override;

 private:
  void Load();
  void StoreInt(const char* suffix, int32_t value);
  void Raise(int& level, const char* suffix);
  void Give(bool& owned, const char* suffix);

  Color bodyColor = Color::White();
  int32_t wheelIndex = 0;
  int speedLevel = 0, handlingLevel = 0, brakeLevel = 0;
  bool siren = false, nitro = false, turbo = false;
};

}  // namespace Engine::Racing
