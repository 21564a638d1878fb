#pragma once
// The frame every main-menu panel is built in: a holder that stays active and
// carries the panel's UIAnimator and MenuPanel, and under it the panel's root
// (inactive while closed) with a backdrop that takes every tap, a title sliding
// down from above, a window rising from below and a close button sliding in from
// the right. Every element is an anchored move, so on low-tier devices the panel
// snaps open and shut. What the panel offers goes into `window`.
#include "platform/engine/world.h"

#include <string>

namespace UIAnimation {
class UIAnimator;
}

namespace Content {

class MenuPanel;

struct AnimatedPanel {
  Engine::SceneObject* holder = nullptr;  // "<name>": stays active, carries the coordinator
  Engine::SceneObject* root = nullptr;    // "<name>/Root"
  Engine::SceneObject* window = nullptr;  // "<name>/Root/Window"
  UIAnimation::UIAnimator* animator = nullptr;
  MenuPanel* panel = nullptr;
};

// `titleKey` is a key of the translation table.
AnimatedPanel BuildAnimatedPanel(Engine::World& world, Engine::SceneObject* parent, const char* name,
                                 const std::string& titleKey);

}  // namespace Content
