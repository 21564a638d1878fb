/*
 * Turns the JSON settings asset into a checked CarCatalogue and keeps one for the run. Instance()
 * loads it on first use through LoadAsset, which finds the text and hands it to Parse; Parse runs
 * ReadCatalogue, whose small readers each check one value. A reader that meets a bad value throws
 * Refused with the path of that value, and Parse turns this into its `problem` text, so a
 * half-read catalogue does not get out. When loading fails, the error is logged and an empty
 * catalogue takes its place.
 */
#include "platform/racing/car_catalogue.h"

#include "platform/engine/world_local.h"
#include "platform/log/log.h"
#include "platform/resources/json_text.h"
#include "platform/resources/resources.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

namespace Engine::Racing {
namespace {

using nlohmann::json;

// A refusal of one setting, with the path of the value it was reading.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& path, std::string_view what) {
  throw Refused(fmt::format("{} {}", path, what));
}

// The pointer leads into `object` and is good only as long as that lives. A setting written as
// null counts as present, so it reaches the type check of its reader and is refused there instead
// of taking the default.
const json* Optional(const json& object, const char* name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}
const json& Required(const json& object, const std::string& path, const char* name) {
  const json* value = Optional(object, name);
  if (!value) Refuse(path.empty() ? name : path + "." + name, "is missing");
  return *value;
}
std::string Member(const std::string& path, const char* name) {
  return path.empty() ? std::string(name) : path + "." + name;
}

// Refuses anything that does not fit int32_t instead of cutting it down. `low` must be 0 or less,
// as it is in the calls here, because a non-negative number is checked only against the upper end.
int32_t Whole(const json& value, const std::string& path, int32_t low) {
  constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
  // The parser keeps non-negative integers as unsigned, so they are compared as uint64_t, where
  // even the largest cannot wrap. With low = 0, 3000000000 and -1 fail with the range message,
  // while 1.5 and 2.0 are floating-point and get the plain one.
  const bool fits = value.is_number_unsigned()  ? value.get<uint64_t>() <= static_cast<uint64_t>(kHigh)
                    : value.is_number_integer() ? value.get<int64_t>() >= low && value.get<int64_t>() <= kHigh
                                                : false;
  if (!fits) {
    if (value.is_number_integer())
      Refuse(path, fmt::format("must be a whole number from {} to {}", low, kHigh));
    Refuse(path, "must be a whole number");
  }
  return static_cast<int32_t>(value.get<int64_t>());
}
bool Flag(const json& value, const std::string& path) {
  if (!value.is_boolean()) Refuse(path, "must be true or false");
  return value.get<bool>();
}
std::string Text(const json& value, const std::string& path) {
  if (!value.is_string() || value.get_ref<const std::string&>().empty())
    Refuse(path, "must be a non-empty text");
  return value.get<std::string>();
}
Color Colour(const json& value, const std::string& path) {
  if (!value.is_array() || (value.size() != 3 && value.size() != 4))
    Refuse(path, "must be a colour [r, g, b] or [r, g, b, a]");
  // Alpha starts at 1, so [1, 0, 0] gives an opaque red.
  std::array<float, 4> c{0, 0, 0, 1};
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number() || !(value[i].get<double>() >= 0 && value[i].get<double>() <= 1))
      Refuse(fmt::format("{}[{}]", path, i), "must be a number from 0 to 1");
    c[i] = value[i].get<float>();
  }
  return Color(c[0], c[1], c[2], c[3]);
}

// Without this check a misspelt optional setting, such as "unlock" for "unlocked", would go
// unnoticed and leave the default in force. Callers first make sure that `object` is an object, so
// a wrong type gets its own message.
void CheckKnown(const json& object, const std::string& path, std::initializer_list<const char*> names) {
  for (const auto& [name, value] : object.items()) {
    bool known = false;
    for (const char* n : names)
      known = known || name == n;
    if (!known)
      Refuse(path.empty() ? fmt::format("\"{}\"", name) : path,
             fmt::format("has an unknown setting \"{}\"", name));
  }
}

CarEntry ReadCar(const json& value, const std::string& path, int32_t wheelCount) {
  if (!value.is_object()) Refuse(path, "must be an object");
  CheckKnown(value, path,
             {"vehicleName", "objectName", "unlocked", "price", "RewardedPrice", "DefaultBodyColor",
              "DefaultWheel"});
  CarEntry car;
  car.vehicleName = Text(Required(value, path, "vehicleName"), Member(path, "vehicleName"));
  car.objectName = Text(Required(value, path, "objectName"), Member(path, "objectName"));
  if (const json* v = Optional(value, "unlocked")) car.unlocked = Flag(*v, Member(path, "unlocked"));
  car.price = Whole(Required(value, path, "price"), Member(path, "price"), 0);
  if (const json* v = Optional(value, "RewardedPrice"))
    car.RewardedPrice = Whole(*v, Member(path, "RewardedPrice"), 0);
  if (const json* v = Optional(value, "DefaultBodyColor"))
    car.DefaultBodyColor = Colour(*v, Member(path, "DefaultBodyColor"));
  if (const json* v = Optional(value, "DefaultWheel")) {
    car.DefaultWheel = Whole(*v, Member(path, "DefaultWheel"), 0);
    // Indices count from 0: with 4 wheel sets, 3 is the last one accepted and 4 is refused.
    if (car.DefaultWheel >= wheelCount)
      Refuse(Member(path, "DefaultWheel"),
             fmt::format("names wheel set {}, but there are {}", car.DefaultWheel, wheelCount));
  }
  return car;
}

CarCatalogue ReadCatalogue(const json& root) {
  if (!root.is_object()) Refuse("the asset", "must be a JSON object");
  CheckKnown(root, "", {"Cars", "Wheels", "CashMultipliers"});
  CarCatalogue catalogue;
  // The wheels are read before the cars because ReadCar checks each DefaultWheel against the
  // number of wheel sets.
  const json& wheels = Required(root, "", "Wheels");
  if (!wheels.is_array() || wheels.empty()) Refuse("Wheels", "must be a non-empty list");
  for (size_t i = 0; i < wheels.size(); ++i) {
    const std::string path = fmt::format("Wheels[{}]", i);
    if (!wheels[i].is_object()) Refuse(path, "must be an object");
    CheckKnown(wheels[i], path, {"price", "unlocked"});
    WheelEntry wheel;
    wheel.price = Whole(Required(wheels[i], path, "price"), Member(path, "price"), 0);
    if (const json* v = Optional(wheels[i], "unlocked")) wheel.unlocked = Flag(*v, Member(path, "unlocked"));
    catalogue.Wheels.push_back(wheel);
  }
  const json& cars = Required(root, "", "Cars");
  if (!cars.is_array() || cars.empty()) Refuse("Cars", "must be a non-empty list");
  for (size_t i = 0; i < cars.size(); ++i)
    catalogue.Cars.push_back(
        ReadCar(cars[i], fmt::format("Cars[{}]", i), static_cast<int32_t>(catalogue.Wheels.size())));
  const json& cash = Required(root, "", "CashMultipliers");
  if (!cash.is_object()) Refuse("CashMultipliers", "must be an object");
  CheckKnown(cash, "CashMultipliers", {"Distance", "NearMiss", "Overspeed", "OppositeDirection"});
  catalogue.Multipliers.Distance =
      Whole(Required(cash, "CashMultipliers", "Distance"), "CashMultipliers.Distance", 0);
  catalogue.Multipliers.NearMiss =
      Whole(Required(cash, "CashMultipliers", "NearMiss"), "CashMultipliers.NearMiss", 0);
  catalogue.Multipliers.Overspeed =
      Whole(Required(cash, "CashMultipliers", "Overspeed"), "CashMultipliers.Overspeed", 0);
  catalogue.Multipliers.OppositeDirection =
      Whole(Required(cash, "CashMultipliers", "OppositeDirection"), "CashMultipliers.OppositeDirection", 0);
  return catalogue;
}

// The result is not null, whatever goes wrong. An asset that was found but could not be read is
// reported apart from a missing one, so `found.problem` is tested before `found.text`. In the
// empty catalogue Car() and Wheel() answer null for any index, and the multipliers are 0.
std::unique_ptr<CarCatalogue> LoadAsset() {
  const Resources::Found found = Resources::Find(CarCatalogue::kAssetName);
  std::string problem;
  if (!found.problem.empty())
    problem = fmt::format("{} cannot be read: {}", found.source, found.problem);
  else if (!found.text)
    problem = fmt::format("the settings asset {} is missing", CarCatalogue::kAssetName);
  else if (std::optional<CarCatalogue> parsed = CarCatalogue::Parse(*found.text, found.source, problem))
    return std::make_unique<CarCatalogue>(std::move(*parsed));
  Log::Error(fmt::format("[Racing] {}; the catalogue is empty", problem));
  return std::make_unique<CarCatalogue>();
}

WorldLocal<std::unique_ptr<CarCatalogue>> gCatalogue;

}  // namespace

std::optional<CarCatalogue> CarCatalogue::Parse(std::string_view text, std::string_view source,
                                                std::string& problem) {
  std::string jsonProblem;
  const std::optional<json> root = ParseJsonText(text, jsonProblem);
  if (!root) {
    problem = fmt::format("{}: {}", source, jsonProblem);
    return std::nullopt;
  }
  // Only a refusal becomes a `problem` text; other exceptions pass on to the caller. The readers
  // test the type of a value before they convert it, so wrong content ends as a refusal and not as
  // a type error of the JSON library.
  try {
    return ReadCatalogue(*root);
  } catch (const Refused& e) {
    problem = fmt::format("{}: {}", source, e.what());
  }
  return std::nullopt;
}

const CarCatalogue& CarCatalogue::Instance() {
  std::unique_ptr<CarCatalogue>& held = *gCatalogue;
  // An empty catalogue from a failed load is kept as well, so the asset is not tried again and the
  // error is logged once. If SetInstance() came first, the asset is not read.
  if (!held) held = LoadAsset();
  return *held;
}

void CarCatalogue::SetInstance(CarCatalogue catalogue) {
  // This destroys the catalogue held before, so references from Instance() and pointers from its
  // Car() and Wheel() must not be used after this call.
  gCatalogue->reset(new CarCatalogue(std::move(catalogue)));
}

const CarEntry* CarCatalogue::Car(int index) const {
  return index >= 0 && static_cast<size_t>(index) < Cars.size() ? &Cars[static_cast<size_t>(index)] : nullptr;
}
const WheelEntry* CarCatalogue::Wheel(int index) const {
  return index >= 0 && static_cast<size_t>(index) < Wheels.size() ? &Wheels[static_cast<size_t>(index)]
                                                                  : nullptr;
}

}  // namespace Engine::Racing
