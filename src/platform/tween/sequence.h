#pragma once
// Sequence: tweens and callbacks laid out on one timeline and played as one
// tween, with its own id, target, delay, clock and completion.
//
//   Sequence s;
//   for (int i = 0; i < n; ++i) {
//     s.Insert(0.2f * i, AnchoredPosition(holder[i], {0, 0}, 0.4f));
//     s.Insert(0.2f * i, CanvasGroupAlpha(group[i], 1, 0.7f));
//   }
//   s.SetOnComplete([this] { isAnimating = false; });
//   Of(world).Play(std::move(s));
//
// Each tween reads its start value when the timeline reaches it, so a property
// set before playing (or by an earlier tween of the sequence) is where it starts.
// Inside a sequence a tween keeps its easing, delay (added to its start time),
// finite loops and completion; its id, target, clock and auto-kill are the
// sequence's. A tween whose object is destroyed is skipped; the sequence goes on.
#include "platform/tween/tween.h"

#include <functional>
#include <vector>

namespace Engine::Tweens {

class Sequence {
 public:
  Sequence() = default;

  // At the current end of the timeline.
  Sequence& Append(TweenDef tween);
  // At the start time of the element added last (the start, 0, when none was).
  Sequence& Join(TweenDef tween);
  // At `atTime` seconds from the start; the timeline grows to hold it.
  Sequence& Insert(float atTime, TweenDef tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);

  Sequence& SetId(int id);
  Sequence& SetTarget(const Object* target);
  Sequence& SetDelay(float seconds);
  Sequence& SetUnscaledTime(bool unscaled = true);
  Sequence& SetAutoKill(bool autoKill);
  Sequence& SetOnComplete(std::function<void()> callback);

  float Duration() const { return duration; }  // of the timeline, without the delay
  size_t Count() const { return items.size(); }

 private:
  friend class Scheduler;
  struct Item {
    float at = 0;
    TweenDef tween;                  // when not a callback
    std::function<void()> callback;  // set: a callback entry
  };
  void Add(float at, Item item);

  std::vector<Item> items;  // in the order added; one frame's callbacks run in this order
  float duration = 0;
  float lastStart = 0;
  int id = 0;
  const Object* target = nullptr;
  std::shared_ptr<Engine::detail::Lifeline> targetLife;
  float delay = 0;
  bool unscaled = false;
  bool autoKill = true;
  std::function<void()> onComplete;
};

}  // namespace Engine::Tweens
