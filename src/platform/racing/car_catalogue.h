#pragma once
// The racing package's car catalogue and settings: the selectable cars (their
// names, whether they come without a purchase, their cash price and the number of
// rewarded adverts that unlock them, their factory colours and wheels), the wheel
// sets, and the cash multipliers the race results pay by. One settings asset,
// "Racing-Catalogue", read through Resources:
//
//   {"Cars": [{"vehicleName": "Falcon", "objectName": "Car_1", "unlocked": true, "price": 0,
//              "RewardedPrice": 3, "DefaultBodyColor": [1, 0, 0, 1], "DefaultWheel": 0}, ...],
//    "Wheels": [{"price": 0, "unlocked": true}, ...],
//    "CashMultipliers": {"Distance": 10, "NearMiss": 10, "Overspeed": 10, "OppositeDirection": 10}}
//
// A bad asset is refused whole with one message that names the file and the
// setting ("built-in Racing-Catalogue.json: Cars[2].price must be a whole number").
// Instance() then logs that message once and answers an empty catalogue.
#include "platform/math/math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Racing {

struct CarEntry {
  std::string vehicleName;  // shown to the player
  std::string objectName;   // the showroom car object's name: keys and analytics use it
  bool unlocked = false;    // given without a purchase
  int32_t price = 0;        // cash; 0 or less is free
  int32_t RewardedPrice = 0;
  Color DefaultBodyColor = Color::White();
  int32_t DefaultWheel = 0;
};

struct WheelEntry {
  int32_t price = 0;
  bool unlocked = true;  // owned by default
};

struct CashMultipliers {
  int32_t Distance = 0;
  int32_t NearMiss = 0;
  int32_t Overspeed = 0;
  int32_t OppositeDirection = 0;
};

class CarCatalogue {
 public:
  static constexpr const char* kAssetName = "Racing-Catalogue";

  std::vector<CarEntry> Cars;
  std::vector<WheelEntry> Wheels;
  CashMultipliers Multipliers;

  // The catalogue in `text`, or nothing with `problem` = "<source>: <what and where>".
  static std::optional<CarCatalogue> Parse(std::string_view text, std::string_view source,
                                           std::string& problem);
  // The run's catalogue, loaded from the asset on first use (empty when it is bad or missing).
  static const CarCatalogue& Instance();
  // Replaces the run's catalogue (tests, tools).
  static void SetInstance(CarCatalogue catalogue);

  const CarEntry* Car(int index) const;      // nothing out of range
  const WheelEntry* Wheel(int index) const;  // nothing out of range
};

}  // namespace Engine::Racing
