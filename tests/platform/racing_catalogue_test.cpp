// The car catalogue asset: the built-in one reads whole; a bad one is refused
// with a message that names the file and the setting.
#include "platform/racing/car_catalogue.h"

#include "common/world_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Racing::CarCatalogue;

class RacingCatalogue : public Testing::WorldFixture {};

TEST_F(RacingCatalogue, TheBuiltInCatalogueReads) {
  const CarCatalogue& c = CarCatalogue::Instance();
  // An assertion, because the checks below index Cars[1] and must not run on a shorter list.
  ASSERT_GE(c.Cars.size(), 2u);
  EXPECT_FALSE(c.Cars[0].vehicleName.empty());
  EXPECT_TRUE(c.Cars[0].unlocked);
  EXPECT_GT(c.Cars[1].price, 0);
  EXPECT_GT(c.Cars[1].RewardedPrice, 0);
  EXPECT_GE(c.Wheels.size(), 2u);
  EXPECT_GT(c.Multipliers.NearMiss, 0);
  // An index just outside either end gives null, so callers can look up a car by a stored number
  // and test the result.
  EXPECT_EQ(c.Car(-1), nullptr);
  EXPECT_EQ(c.Car(static_cast<int>(c.Cars.size())), nullptr);
  // Reading the built-in asset must not write a single line to the log.
  EXPECT_TRUE(log.Lines().empty());
}

constexpr const char* kCash =
    R"("CashMultipliers": {"Distance": 1, "NearMiss": 2, "Overspeed": 3, "OppositeDirection": 4})";
// Holds exactly one wheel set, so index 0 is the only valid one and a DefaultWheel of 1 is already
// beyond the list.
constexpr const char* kWheels = R"("Wheels": [{"price": 0}])";

// Builds a whole asset from its three parts. The wheels and multipliers default to valid text, so
// a case that passes only its cars can fail only because of them. An empty cars argument gives an
// empty list, not a missing setting.
std::string Asset(const std::string& cars, const std::string& wheels = kWheels,
                  const std::string& cash = kCash) {
  return "{\"Cars\": [" + cars + "], " + wheels + ", " + cash + "}";
}

TEST_F(RacingCatalogue, BadInputIsRefusedNamingTheSetting) {
  const std::string car = R"({"vehicleName": "A", "objectName": "Car_1", "price": 10})";
  struct Case {
    const char* name;
    std::string text;
    // A part of the message, not all of it; some rows include the file name and others start at
    // the setting. Positions in the messages count from 0, so the 2 in the colour [1, 2, 0] is
    // reported as DefaultBodyColor[1]. The price 3000000000 is a whole number but exceeds the
    // int32 maximum of 2147483647.
    const char* expected;
  } cases[] = {
      {"not JSON", "{\"Cars\": [", "file.json: not valid JSON"},
      {"not an object", "[]", "file.json: the asset must be a JSON object"},
      {"price is text", Asset(R"({"vehicleName": "A", "objectName": "Car_1", "price": "10"})"),
       "file.json: Cars[0].price must be a whole number"},
      {"negative price", Asset(car + R"(, {"vehicleName": "B", "objectName": "Car_2", "price": -1})"),
       "Cars[1].price must be a whole number from 0"},
      {"price beyond int32", Asset(R"({"vehicleName": "A", "objectName": "Car_1", "price": 3000000000})"),
       "Cars[0].price must be a whole number"},
      {"no name", Asset(R"({"objectName": "Car_1", "price": 1})"), "Cars[0].vehicleName is missing"},
      {"colour out of range",
       Asset(R"({"vehicleName": "A", "objectName": "Car_1", "price": 1, "DefaultBodyColor": [1, 2, 0]})"),
       "Cars[0].DefaultBodyColor[1] must be a number from 0 to 1"},
      {"wheel beyond the list",
       Asset(R"({"vehicleName": "A", "objectName": "Car_1", "price": 1, "DefaultWheel": 1})"),
       "Cars[0].DefaultWheel names wheel set 1, but there are 1"},
      {"unknown setting", Asset(R"({"vehicleName": "A", "objectName": "Car_1", "price": 1, "speed": 3})"),
       "Cars[0] has an unknown setting \"speed\""},
      {"no cars", Asset(""), "Cars must be a non-empty list"},
      {"multiplier missing", Asset(car, kWheels, R"("CashMultipliers": {"Distance": 1})"),
       "CashMultipliers.NearMiss is missing"},
      {"unlocked not a flag",
       Asset(R"({"vehicleName": "A", "objectName": "Car_1", "price": 1, "unlocked": 1})"),
       "Cars[0].unlocked must be true or false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    // A refused asset gives an empty result and leaves its reason in problem, which is fresh for
    // each case so that no earlier message can satisfy the check.
    EXPECT_FALSE(CarCatalogue::Parse(c.text, "file.json", problem));
    EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
  }
  std::string problem;
  // The same car and the same default parts must be accepted. Without this, a parser that refused
  // everything could pass many of the rows above.
  const auto good = CarCatalogue::Parse(Asset(car), "file.json", problem);
  ASSERT_TRUE(good) << problem;
  EXPECT_EQ(good->Cars[0].objectName, "Car_1");
  EXPECT_EQ(good->Multipliers.OppositeDirection, 4);
}

}  // namespace
