#pragma once
// A world with what the ad layer reaches: the dispatcher, a scene's GlobalRefs
// with a mixer, the analytics check answered, and settings of our own units. The
// network's viewer holds a shown ad until the test ends it, and loads answer after
// 0.5 s (15 frames).
#include "ads/ads_helper.h"
#include "ads/ads_manager.h"
#include "ads/ads_settings.h"
#include "analytics/firebase_init.h"
#include "app/global_refs.h"
#include "core/main_thread_dispatcher.h"
#include "platform/audio/audio_mixer.h"
#include "platform/sdk/analytics_service.h"
#include "platform/sdk/mobile_ads.h"

#include "common/world_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

class AdsFixture : public WorldFixture {
 protected:
  AdsFixture() {
    Make("[MainThreadDispatcher]")->AddComponent<Qor::Common::MainThreadDispatcher>();
    Make("Firebase")->AddComponent<FirebaseInit>();
    mixer = Engine::Audio::AudioMixer::Create(W(), "Main Mixer");
    mixer->ExposeParameter("Master", *mixer->Master());
    Make("GlobalRefs")->AddComponent<GlobalRefs>()->MainMixer = mixer;
    Network().Script().All().ending = Engine::Sdk::AdEnding::Hold;
    auto settings = std::make_unique<Tolven::Ads::AdsSettings>();
    settings->AutoInitialize = false;
    settings->AppOpenUnitId = "app-open-unit";
    Tolven::Ads::AdsSettings::SetInstance(std::move(settings));
    Step(30);  // the analytics check has answered
  }

  static Engine::Sdk::MobileAds::AdNetwork& Network() { return Engine::Sdk::MobileAds::AdNetwork::Current(); }
  static Tolven::Ads::AdsSettings& Settings() { return *Tolven::Ads::AdsSettings::Instance(); }

  Tolven::Ads::RewardedAdUnit& AddRewarded(std::string id, std::string unitId) {
    auto unit = std::make_unique<Tolven::Ads::RewardedAdUnit>();
    unit->Id = std::move(id);
    unit->AndroidUnitId = std::move(unitId);
    Settings().RewardedAds.push_back(std::move(unit));
    return *Settings().RewardedAds.back();
  }
  Tolven::Ads::InterstitialAdUnit& AddInterstitial(std::string id, std::string unitId) {
    auto unit = std::make_unique<Tolven::Ads::InterstitialAdUnit>();
    unit->Id = std::move(id);
    unit->AndroidUnitId = std::move(unitId);
    Settings().InterstitialAds.push_back(std::move(unit));
    return *Settings().InterstitialAds.back();
  }

  bool Muted() const {
    float db = 0;
    mixer->GetFloat("Master", db);
    return db <= -80.0f;
  }
  // The names of the analytics events sent so far, in order.
  std::vector<std::string> Sent() const {
    std::vector<std::string> names;
    for (const auto& e : Engine::Sdk::AnalyticsService::Of(*world).Received())
      names.push_back(e.name);
    return names;
  }

  std::shared_ptr<Engine::Audio::AudioMixer> mixer;
};

}  // namespace Testing
