/*
 * Hooks the root's enabled event up to StartAnimation, and does nothing when there is no animator
 * or it has no root.
 */
#include "ui_animation/ui_animation_starter.h"

#include "core/lifecycle_callbacks.h"
#include "ui_animation/ui_animator.h"

namespace UIAnimation {

void UIAnimationStarter::OnStart() {
  UIAnimator* animator = GetComponent<UIAnimator>();
  if (!animator || !animator->rootElement) return;
  auto* callbacks = animator->rootElement->AddComponent<Qor::Common::LifecycleCallbacks>();
  // The root may outlive the animator: the listener checks it.
  Engine::Handle<UIAnimator> target(animator);
  // The event is optional and must be constructed before a listener can be added.
  callbacks->EnabledCallbacks.emplace();
  callbacks->EnabledCallbacks->AddListener([target] {
    if (UIAnimator* a = target.Get()) a->StartAnimation();
  });
}

}  // namespace UIAnimation
