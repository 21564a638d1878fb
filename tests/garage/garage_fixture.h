#pragma once
// A world with a loaded rewarded unit "rewarded" and an interstitial
// "interstitial" (the network holds a shown ad until the test ends it), and the
// racing package's catalogue replaced by the test's own.
#include "ads/ads_fixture.h"
#include "platform/racing/car_catalogue.h"
#include "platform/sdk/analytics_service.h"

#include <string>
#include <vector>

namespace Testing {

class GarageFixture : public AdsFixture {
 protected:
  static Engine::Racing::CarEntry Car(std::string vehicleName, std::string objectName, int32_t price,
                                      int32_t rewardedPrice, bool unlocked = false) {
    Engine::Racing::CarEntry e;
    e.vehicleName = std::move(vehicleName);
    e.objectName = std::move(objectName);
    e.price = price;
    e.RewardedPrice = rewardedPrice;
    e.unlocked = unlocked;
    return e;
  }

  void UseCatalogue(std::vector<Engine::Racing::CarEntry> cars,
                    Engine::Racing::CashMultipliers m = {10, 10, 10, 10}) {
    Engine::Racing::CarCatalogue c;
    c.Cars = std::move(cars);
    c.Multipliers = m;
    Engine::Racing::CarCatalogue::SetInstance(std::move(c));
  }

  // Both units loaded (the network answers a load in 15 frames).
  void LoadAds() {
    AddRewarded("rewarded", "unit/rewarded").LoadAd();
    AddInterstitial("interstitial", "unit/interstitial").LoadAd();
    Step(16);
  }

  // Shows nothing more: the ad on screen ends, watched to the end or closed early.
  void EndAd(bool watched) {
    Step(2);
    ASSERT_TRUE(Network().EndShownAd(watched)) << "no ad was on screen";
    Step(5);  // the reward and the close reach the main thread
  }

  int Cash() { return W().Store().GetInt("Currency", 0); }

  // The "car_name" of every analytics event `name` sent so far.
  std::vector<std::string> CarNamesOf(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& e : Engine::Sdk::AnalyticsService::Of(*world).Received())
      if (e.name == name)
        for (const auto& p : e.parameters)
          if (p.name == "car_name") out.push_back(std::get<std::string>(p.value));
    return out;
  }
};

}  // namespace Testing
