/*
 * Covers the screen with a black image, at once or through an alpha tween. The static calls go
 * through Instance(), which finds or builds the fade, to Show, Hide or RequestFade; the last
 * starts a routine that waits for the end of the frame and then tweens. isBlackOn holds the last
 * settled state and isTweening marks a running tween, and RequestFade reads both to decide whether
 * to fade or to answer at once.
 */
#include "app/black_fade.h"

#include "platform/engine/event_stream.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/scheduler.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

#include <fmt/core.h>

namespace Qor::Common {
namespace {

constexpr int kSortingOrder = 9999;  // above every screen of the game
constexpr float kSceneLoadFadeOut = 0.5f;
const Engine::Color kOpaqueBlack = Engine::Color::Black();
const Engine::Color kClearBlack = Engine::Color::Black().WithAlpha(0.0f);

using SceneLoaded = Engine::Delegate<const Engine::Scene&, Engine::LoadSceneMode>;

}  // namespace

// --- the instance ---------------------------------------------------------------

BlackFade* BlackFade::Instance() {
  Engine::Handle<BlackFade>& instance = *_instance;
  if (BlackFade* existing = instance.Get()) return existing;
  instance = Engine::World::Current().FindFirstActive<BlackFade>();
  // The new fade's OnCreate runs when Build()'s batch closes, before this assignment, and calls
  // Instance() itself. The search above must find the fade then, or Build() would be entered
  // again.
  if (!instance) instance = Build();
  return instance.Get();
}

BlackFade* BlackFade::Build() {
  Engine::World& world = Engine::World::Current();
  BlackFade* fade = nullptr;
  {
    // One batch, so the fade is created with its image already in place and starts
    // in the clear state like a scene-placed one.
    Engine::World::LifecycleBatch batch(world);
    Engine::SceneObject* root = world.CreateObject("[Black-Fade]");
    root->AddComponent<Engine::UI::Canvas>()->SetSortingOrder(kSortingOrder);
    root->AddComponent<Engine::UI::RaycastReceiver>();
    fade = root->AddComponent<BlackFade>();

    Engine::SceneObject* child = world.CreateObject("Black-Image", root);
    Engine::UiRect& rect = child->Rect();
    // Anchors in opposite corners with a zero size delta stretch the image over its whole parent.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {0, 0};
    child->SetLocalPosition({0, 0, 0});
    auto* black = child->AddComponent<Engine::UI::Image>();
    black->SetColor(kOpaqueBlack);
    black->SetEnabled(false);
    // Set while the batch is still open, so OnCreate finds the image and skips its own search.
    fade->image = black;
  }
  return fade;
}

void BlackFade::OnCreate() {
  BlackFade* current = Instance();
  // A duplicate takes its whole object with it, image included. It leaves before subscribing, so
  // its OnDestroy has no binding to remove.
  if (current && current != this) {
    GetWorld().Destroy(GetSceneObject());
    return;
  }
  _instance.Set(this);
  GetWorld().KeepOnLoad(GetSceneObject());
  if (!image) image = GetComponentInChildren<Engine::UI::Image>(true);
  if (!image) Engine::Log::Error("[BlackFade] : Image component is missing !!", GetSceneObject());
  GetWorld().sceneLoaded += SceneLoaded::Target::Bind(this, &BlackFade::OnSceneLoaded);
  subscribed = true;
  // Hide() returns early when isBlackOn is false; raising the flag first forces the clear state
  // through, whatever the scene had set on the image.
  isBlackOn = true;
  Hide();
}

void BlackFade::OnDestroy() {
  if (subscribed) GetWorld().sceneLoaded -= SceneLoaded::Target::Bind(this, &BlackFade::OnSceneLoaded);
  subscribed = false;
  // Only the fade that is held clears the handle; a duplicate going away must leave the survivor
  // in place.
  if (_instance->Get() == this) _instance->Reset();
}

void BlackFade::OnSceneLoaded(const Engine::Scene&, Engine::LoadSceneMode) {
  if (!isBlackOn || !*FadeOutOnSceneLoad) return;
  RequestFade(false, nullptr, kSceneLoadFadeOut, Ease::InOutSine);
  // Good for one load: the flag must be set again for the next. A load that finds the screen clear
  // returns above and leaves it raised.
  FadeOutOnSceneLoad.Set(false);
}

// --- immediate changes ----------------------------------------------------------

void BlackFade::ShowImmediate() {
  Instance()->Show();
}

void BlackFade::HideImmediate() {
  Instance()->Hide();
}

void BlackFade::Show() {
  if (!image || isBlackOn) return;
  image->SetColor(kOpaqueBlack);
  image->SetEnabled(true);
  isBlackOn = true;
  // A tween left running would go on writing its alpha over the color just set. isTweening is then
  // cleared by hand, so that the next RequestFade is not taken for a busy one.
  Engine::Tweens::Of(GetWorld()).KillByTarget(image.Get());
  isTweening = false;
  Engine::EventStream::Emit(Engine::EventKind::Fade, "black at once");
}

void BlackFade::Hide() {
  if (!image || !isBlackOn) return;
  image->SetColor(kClearBlack);
  image->SetEnabled(false);
  isBlackOn = false;
  Engine::Tweens::Of(GetWorld()).KillByTarget(image.Get());
  isTweening = false;
  Engine::EventStream::Emit(Engine::EventKind::Fade, "clear at once");
}

// --- fades ----------------------------------------------------------------------

void BlackFade::FadeIn(VoidCallback onComplete, float duration, Ease ease) {
  Instance()->RequestFade(true, std::move(onComplete), duration, ease);
}

void BlackFade::FadeOut(VoidCallback onComplete, float duration, Ease ease) {
  Instance()->RequestFade(false, std::move(onComplete), duration, ease);
}

void BlackFade::RequestFade(bool toBlack, VoidCallback onComplete, float duration, Ease ease) {
  // Already there, or busy: the request is answered without a fade.
  if (isTweening || isBlackOn == toBlack) {
    if (onComplete) onComplete();
    return;
  }
  StartRoutine(FadeAtEndOfFrame(toBlack, std::move(onComplete), duration, ease));
}

Engine::Routine BlackFade::FadeAtEndOfFrame(bool toBlack, VoidCallback onComplete, float duration,
                                            Ease ease) {
  // The image and isTweening stay as they were until the frame ends.
  co_await Engine::Wait::EndOfFrame();
  Engine::Handle<BlackFade> self(this);
  // Holds a handle because the fade may be gone when the tween completes; finish then does
  // nothing, and onComplete is not called.
  auto finish = [self, toBlack, onComplete] {
    if (!self) return;
    // The state is settled before onComplete runs, so a callback that asks for the opposite fade
    // is not answered as busy.
    self->isTweening = false;
    self->isBlackOn = toBlack;
    if (!toBlack && self->image) self->image->SetEnabled(false);
    Engine::EventStream::Emit(Engine::EventKind::Fade, toBlack ? "black" : "clear");
    if (onComplete) onComplete();
  };
  if (!image) {  // nothing to show: the state changes all the same
    finish();
    co_return;
  }
  isTweening = true;
  // The tween is given only its end value, so the start is set here: alpha 0 on the way to 1 for
  // black, 1 on the way to 0 for clear.
  image->SetColor(toBlack ? kClearBlack : kOpaqueBlack);
  image->SetEnabled(true);
  Engine::EventStream::Emit(
      Engine::EventKind::Fade,
      fmt::format("{} over {} s", toBlack ? "fading to black" : "fading out of black", duration));
  Engine::UI::Image* target = image.Get();
  // SetTarget ties the tween to the image, which is how KillByTarget in Show() and Hide() reaches
  // it.
  Engine::Tweens::Of(GetWorld())
      .Play(Engine::Tweens::To([target] { return target->Alpha(); },
                               [target](float a) { target->SetAlpha(a); }, toBlack ? 1.0f : 0.0f, duration)
                .SetEase(ease)
                .SetTarget(target)
                .SetOnComplete(finish));
}

void BlackFade::QuickFadeInAndOut(VoidCallback action, float waitTillFadeOut, float fadeInDuration,
                                  float fadeOutDuration) {
  // Runs the action once the screen is black, then waits and clears. With a fade-in of 0.5 s, a
  // wait of 1 s and a fade-out of 0.5 s, the action comes after about 0.5 s and the screen is
  // clear after about 2 s. If the screen is already black, the action runs at once.
  Engine::Handle<BlackFade> self(Instance());
  FadeIn(
      [self, action, waitTillFadeOut, fadeOutDuration] {
        if (action) action();
        // Tested after the action, which may have destroyed the fade.
        if (self) self->StartRoutine(self->WaitThenFadeOut(waitTillFadeOut, fadeOutDuration));
      },
      fadeInDuration, Ease::InOutSine);
}

Engine::Routine BlackFade::WaitThenFadeOut(float seconds, float fadeOutDuration) {
  co_await Engine::Wait::Seconds(seconds);
  // The state is read anew after the wait: if the screen was cleared in the meantime, this request
  // does nothing.
  RequestFade(false, nullptr, fadeOutDuration, Ease::InOutSine);
}

}  // namespace Qor::Common
