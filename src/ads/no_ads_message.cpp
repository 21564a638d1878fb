/*
 * Answers a request for a rewarded ad that is not ready with a short animated notice at the
 * asker's position. CheckShowNoAdsNotification looks the unit up and returns false if its ad is
 * loaded, which leaves the caller to show it; otherwise it sets the text, places the notice and
 * plays one tween sequence. The id drawn in OnStart marks that sequence, so that a new ask can
 * stop the one before it.
 */
#include "ads/no_ads_message.h"

#include "ads/ads_manager.h"
#include "app/app_manager.h"
#include "localization/translator.h"
#include "platform/engine/event_fields.h"
#include "platform/engine/event_kinds.h"
#include "platform/engine/event_stream.h"
#include "platform/engine/random.h"
#include "platform/tween/scheduler.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"

void NoAdsMessage::OnStart() {
  // KillById goes by this number alone, so a wide range makes a clash with another tween's id
  // unlikely.
  noAdsShowID = Engine::Random::Range(123456, 654321);
}

void NoAdsMessage::RemapReferences(const ReferenceMap& map) {
  map.Remap(NoAdsAvailableRect);
  map.Remap(NoAdsAvailableGroup);
  map.Remap(TxtNoAds);
}

bool NoAdsMessage::CheckShowNoAdsNotification(std::string_view adId, const Engine::Vec3& pos,
                                              float messageYPos) {
  // An id with no unit counts as not loaded, so the notice shows for it too.
  if (Tolven::Ads::RewardedAdUnit* unit = Tolven::Ads::AdsManager::GetRewarded(adId);
      unit && unit->IsLoaded())
    return false;
  const std::string text = Translator::Get("NoAds");
  if (TxtNoAds) TxtNoAds->SetText(text);
  Engine::SceneObject* rect = NoAdsAvailableRect.Get();
  Engine::UI::CanvasGroup* group = NoAdsAvailableGroup.Get();
  if (rect) rect->SetPosition(pos);

  auto& tweens = Engine::Tweens::Of(GetWorld());
  // The earlier sequence would go on moving and fading the same objects, and its completion would
  // hide the new notice; it must stop before the alpha is reset.
  tweens.KillById(noAdsShowID);
  if (group) group->SetAlpha(0.0f);

  const bool low = AppManager::ActiveDeviceTier() == AppManager::DeviceTier::Low;
  // On the low tier the durations are 0: the notice jumps to its height and full alpha, and
  // vanishes at 1.5 s. Elsewhere it slides for 1 s, fades in over 0.25 s and fades out from 1.5 to
  // 1.65 s.
  const float move = low ? 0.0f : 1.0f, fadeIn = low ? 0.0f : 0.25f, fadeOut = low ? 0.0f : 0.15f;
  Engine::Tweens::Sequence sequence;
  if (rect) {
    // The tween calls these functions in later frames, when the object may be gone; the handle
    // then tests false and they do nothing.
    Engine::Handle<Engine::SceneObject> r(rect);
    sequence.Insert(0.0f, Engine::Tweens::To([r] { return r ? r->Position().y : 0.0f; },
                                             [r](float y) {
                                               if (!r) return;
                                               Engine::Vec3 p = r->Position();
                                               p.y = y;
                                               r->SetPosition(p);
                                             },
                                             messageYPos, move)
                              .SetEase(Engine::Tweens::Ease::OutCubic));
  }
  if (group) {
    Engine::Handle<Engine::UI::CanvasGroup> g(group);
    auto get = [g] { return g ? g->Alpha() : 0.0f; };
    auto set = [g](float a) {
      if (g) g->SetAlpha(a);
    };
    sequence.Insert(0.0f, Engine::Tweens::To(get, set, 1.0f, fadeIn).SetEase(Engine::Tweens::Ease::OutCubic));
    sequence.Insert(1.5f, Engine::Tweens::To(get, set, 0.0f, fadeOut).SetEase(Engine::Tweens::Ease::InCubic));
    sequence.SetOnComplete([g] {
      if (g) g->SetAlpha(0.0f);
    });
  }
  sequence.SetId(noAdsShowID).SetTarget(this);
  tweens.Play(std::move(sequence));
  Engine::EventStream::Emit(Engine::EventKind::Panel,
                            Engine::EventFields{{"text", "no-ads notice: " + text}, {"notice", "no ads"}});
  return true;
}
