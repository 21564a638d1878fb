#pragma once
// A fresh World at 30 frames per second with its tween scheduler, a journal for
// completions and a float to animate.
#include "common/world_fixture.h"
#include "platform/tween/scheduler.h"
#include "platform/tween/transform_tweens.h"

#include <string>
#include <vector>

namespace Testing {

class TweenFixture : public WorldFixture {
 protected:
  Engine::Tweens::Scheduler& S() { return Engine::Tweens::Of(W()); }
  // A completion that appends `what` to the journal.
  std::function<void()> Note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }
  std::vector<std::string> journal;
};

}  // namespace Testing
