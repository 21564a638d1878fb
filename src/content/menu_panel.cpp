/*
 * Opens and closes a panel through its UIAnimator, registering the close with the back manager
 * before the show starts.
 */
#include "content/menu_panel.h"

#include "app/back_manager.h"
#include "ui_animation/ui_animator.h"

namespace Content {

void MenuPanel::Open() {
  UIAnimation::UIAnimator* a = animator.Get();
  if (!a || a->isAnimating || (a->rootElement && a->rootElement->ActiveSelf())) return;
  // A handle, so a back action left after the panel is destroyed does nothing.
  Engine::Handle<MenuPanel> self(this);
  Qor::BackManager::RegisterBack([self] {
    if (self) self->Close();
  });
  a->StartAnimation();
}

void MenuPanel::Close() {
  if (animator) animator->HideAnimation();
}

void MenuPanel::RequestClose() {
  Qor::BackManager::PerformBack();
}

void MenuPanel::RemapReferences(const ReferenceMap& map) {
  map.Remap(animator);
}

}  // namespace Content
