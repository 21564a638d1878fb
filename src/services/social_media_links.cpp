/*
 * Opens the social pages from four buttons and toggles the panel that holds them. The buttons all
 * go through Open, and both the toggle and the back key change the panel through SetPanelShown;
 * the toggle also keeps the back entry in step.
 */
#include "services/social_media_links.h"

#include "ads/app_open_ad_manager.h"
#include "analytics/analytics_man.h"
#include "platform/engine/event_stream.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/sdk/platform_services.h"

void SocialMediaLinks::BtnFaceBook_OnClick() {
  Open(facebookLink, "bttn_facebook");
}

void SocialMediaLinks::BtnInstagram_OnClick() {
  Open(instagramLink, "bttn_instagram");
}

void SocialMediaLinks::BtnYoutube_OnClick() {
  Open(youtubeLink, "bttn_youtube");
}

void SocialMediaLinks::BtnTwitter_OnClick() {
  Open(twitterLink, "bttn_twitter");
}

void SocialMediaLinks::Open(const std::string& link, const char* eventName) {
  Engine::Sdk::PlatformServices::Of(GetWorld()).OpenURL(link);
  // The player comes back from the page: that return shows no app-open ad.
  Tolven::Ads::AppOpenAdManager::CanShowAds.Set(false);
  AnalyticsMan::LogEvent(eventName);
}

void SocialMediaLinks::ShowSocialMediaPanel() {
  if (!HolderPanel) {
    Engine::Log::Error("[SocialMediaLinks] No HolderPanel set in the scene.", GetSceneObject());
    return;
  }
  const bool show = !HolderPanel->ActiveSelf();
  SetPanelShown(show);
  if (show) {
    // The back entry calls SetPanelShown(false) directly: going through the toggle would show a
    // panel already hidden. The handle covers a component destroyed in the meantime.
    Engine::Handle<SocialMediaLinks> self(this);
    back.Opened([self] {
      if (self && self->HolderPanel) self->SetPanelShown(false);
    });
  } else {
    back.Closed();
  }
}

void SocialMediaLinks::SetPanelShown(bool show) {
  HolderPanel->SetActive(show);
  // The event's fields are built only when someone listens.
  if (Engine::EventStream::HasListeners())
    Engine::EventStream::Emit(
        Engine::EventKind::Panel,
        Engine::EventFields{{"text", show ? "social links panel shown" : "social links panel hidden"}});
}
