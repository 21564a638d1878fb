/*
 * Builds a timeline as a list of items with start times, while two cursors track where the
 * timeline ends and where the last element began. Items go in through Add, which moves both
 * cursors; an interval adds no item and moves them itself. Nothing is played here: the setters
 * store options for the scheduler to read.
 */
#include "platform/tween/sequence.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::Tweens {

namespace {
// Times that are negative or not numbers place at the start.
float TimeOrZero(float t) {
  return std::isfinite(t) && t > 0.0f ? t : 0.0f;
}
}  // namespace

// A callback has no length. A tween placed at 2 with delay 0.5, duration 1 and 2 loops takes 2.5,
// so the timeline reaches 4.5; an item that ends earlier leaves the end alone.
void Sequence::Add(float at, Item item) {
  item.at = at;
  float length = 0;
  if (!item.callback) {
    // An endless child plays once (the scheduler says so when it is played).
    const TweenDef& t = item.tween;
    const int loops = t.Loops() <= 0 ? 1 : t.Loops();
    length = TimeOrZero(t.Delay()) + TimeOrZero(t.Duration()) * static_cast<float>(loops);
  }
  duration = std::max(duration, at + length);
  lastStart = at;
  items.push_back(std::move(item));
}

Sequence& Sequence::Append(TweenDef tween) {
  Add(duration, Item{0, std::move(tween), {}});
  return *this;
}

Sequence& Sequence::Join(TweenDef tween) {
  Add(lastStart, Item{0, std::move(tween), {}});
  return *this;
}

Sequence& Sequence::Insert(float atTime, TweenDef tween) {
  Add(TimeOrZero(atTime), Item{0, std::move(tween), {}});
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // The gap counts as an element: with the end at 1, an interval of 0.5 makes Join place at 1 and
  // Append at 1.5.
  lastStart = duration;
  duration += TimeOrZero(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (callback) Add(duration, Item{0, {}, std::move(callback)});
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (callback) Add(TimeOrZero(atTime), Item{0, {}, std::move(callback)});
  return *this;
}

Sequence& Sequence::SetId(int value) {
  id = value;
  return *this;
}

Sequence& Sequence::SetTarget(const Object* value) {
  target = value;
  targetLife = value ? value->Lifeline() : nullptr;
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  delay = seconds;
  return *this;
}

Sequence& Sequence::SetUnscaledTime(bool value) {
  unscaled = value;
  return *this;
}

Sequence& Sequence::SetAutoKill(bool value) {
  autoKill = value;
  return *this;
}

Sequence& Sequence::SetOnComplete(std::function<void()> callback) {
  onComplete = std::move(callback);
  return *this;
}

}  // namespace Engine::Tweens
