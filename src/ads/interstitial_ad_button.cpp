/*
 * Wires the button on the same object to an interstitial request. Enabled is read once, at
 * creation, so setting it later wires nothing.
 */
#include "ads/interstitial_ad_button.h"

#include "ads/ads_helper.h"
#include "platform/ui/button.h"

void InterstitialAdButton::OnCreate() {
  if (!Enabled) return;
  if (auto* button = GetComponent<Engine::UI::Button>())
    button->onClick.AddListener(
        Engine::Event<>::Listener::Bind(this, &InterstitialAdButton::ShowInterstitial));
}

void InterstitialAdButton::ShowInterstitial() {
  Tolven::Ads::AdsHelper::ShowInterstitial(InterstitialId, ShowEveryNTimes, "none");
}
