// The main menu's ad buttons: cash for a video (with the no-ads notice it slides
// in when no ad is loaded) and the interstitial button.
#include "content/builders.h"
#include "content/ui_builders.h"

#include "ads/interstitial_ad_button.h"
#include "ads/no_ads_message.h"
#include "ads/rewarded_ad_button.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"

namespace Content {

NoAdsMessage* BuildNoAdsNotice(Engine::World& world, Engine::SceneObject* parent, const SceneData& data) {
  Engine::World::LifecycleBatch batch(world);
  // Hidden (alpha 0) until a press finds no ad; a message only, it never takes a
  // tap from the buttons under it.
  Engine::SceneObject* notice = world.CreateObject("No Ads Notice", parent);
  Place(notice, {0, 0}, data.Vec2("AdButtons.NoAdsNotice.Size"));
  auto* group = notice->AddComponent<Engine::UI::CanvasGroup>();
  group->SetAlpha(0.0f);
  group->SetBlocksRaycasts(false);
  group->SetInteractable(false);
  Engine::UI::Label* text = MakeLabel(world, notice, "", data.Number("AdButtons.NoAdsNotice.FontSize"));
  auto* message = notice->AddComponent<NoAdsMessage>();
  message->NoAdsAvailableRect = notice;
  message->NoAdsAvailableGroup = group;
  message->TxtNoAds = text;
  return message;
}

void BuildAdButtons(Engine::World& world, Engine::SceneObject* canvas, const SceneData& data) {
  Engine::World::LifecycleBatch batch(world);  // the components see their fields when created

  NoAdsMessage* message = BuildNoAdsNotice(world, canvas, data);

  Engine::UI::Button* cash =
      MakeButton(world, "Cash For Video", canvas, data.Text("AdButtons.CashForVideo.Sprite"),
                 data.Vec2("AdButtons.CashForVideo.Position"), data.Vec2("AdButtons.CashForVideo.Size"),
                 data.Text("AdButtons.CashForVideo.Caption"), 36);
  auto* rewarded = cash->GetSceneObject()->AddComponent<RewardedAdButton>();
  rewarded->AdUnitId = data.Text("AdButtons.CashForVideo.UnitId");
  rewarded->showPos = cash->GetSceneObject();
  rewarded->NoAdsNotification = message;
  rewarded->showYPos = data.Number("AdButtons.NoAdsNotice.SlideToY");

  Engine::UI::Button* ad =
      MakeButton(world, "Interstitial", canvas, data.Text("AdButtons.Interstitial.Sprite"),
                 data.Vec2("AdButtons.Interstitial.Position"), data.Vec2("AdButtons.Interstitial.Size"),
                 data.Text("AdButtons.Interstitial.Caption"), 36);
  auto* interstitial = ad->GetSceneObject()->AddComponent<InterstitialAdButton>();
  interstitial->Enabled = true;
  interstitial->InterstitialId = data.Text("AdButtons.Interstitial.UnitId");
}

}  // namespace Content
