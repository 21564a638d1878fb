#pragma once
// A world with a back manager and a panel to animate: "Panel" stays active and
// carries the UIAnimator; "Panel/Root" is its root. Elements are anchored slides
// of chosen lengths, so a test knows the frame each one ends in (30 frames per
// second: a 0.25 s slide ends in frame 8).
#include "app/back_manager.h"
#include "common/world_fixture.h"
#include "ui_animation/ui_anim_anchor.h"
#include "ui_animation/ui_animator.h"

#include <string>
#include <vector>

namespace Testing {

class PanelFixture : public WorldFixture {
 protected:
  PanelFixture() {
    Make("[BackManager]")->AddComponent<Qor::BackManager>();
    holder = Make("Panel");
    root = Make("Root", holder);
    animator = holder->AddComponent<UIAnimation::UIAnimator>();
    animator->rootElement = root;
    animator->OnStartComplete.AddListener([this] { journal.push_back("start complete"); });
    animator->OnHideComplete.AddListener([this] { journal.push_back("hide complete"); });
  }

  // A slide from (0, -100) up to (0, 0) in `show` seconds and back in `hide`.
  UIAnimation::UIAnimAnchor* AddSlide(const char* name, float show, float hide = 0.1f, float delay = 0) {
    Engine::SceneObject* o = Make(name, root);
    o->Rect().anchoredPosition = {0, -100};
    auto* e = o->AddComponent<UIAnimation::UIAnimAnchor>();
    e->transRect = o;
    e->showVector = {0, 0, 0};
    e->HideVector = {0, -100, 0};
    e->showDuration = show;
    e->showDelay = delay;
    e->HideDuration = hide;
    e->showEase = Engine::Tweens::Ease::Linear;
    e->HideEase = Engine::Tweens::Ease::Linear;
    animator->lstElementsAnimations.emplace_back(e);
    return e;
  }
  bool CanBack() const { return Qor::BackManager::CanBack(); }

  Engine::SceneObject* holder = nullptr;
  Engine::SceneObject* root = nullptr;
  UIAnimation::UIAnimator* animator = nullptr;
  std::vector<std::string> journal;
};

}  // namespace Testing
