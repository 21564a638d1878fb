/*
 * Registers the exit question as the last back call, then plays the entrance if one is set. The
 * ownsFallback flag ties OnStart to OnDestroy, which clears the call only when this instance
 * registered it.
 */
#include "content/main_menu_flow.h"

#include "app/back_manager.h"
#include "localization/translator.h"
#include "platform/engine/world.h"
#include "ui_animation/popups.h"
#include "ui_animation/ui_animator.h"

namespace Content {

void MainMenuFlow::OnStart() {
  // The stored callback can outlive this component, so it tests a handle instead of capturing
  // this.
  Engine::Handle<MainMenuFlow> self(this);
  Qor::BackManager::SetLastBackCall([self] {
    if (self) self->AskToExit();
  });
  ownsFallback = true;
  if (entrance) entrance->StartAnimation();
}

void MainMenuFlow::OnDestroy() {
  // Not through Instance(): while the run ends that would make a new manager.
  if (ownsFallback && Qor::BackManager::HasInstance()) Qor::BackManager::SetLastBackCall(nullptr);
}

void MainMenuFlow::AskToExit() {
  Popups* popups = Popups::Instance();
  if (!popups) return;
  Engine::Handle<MainMenuFlow> self(this);
  popups->ShowPopup(
      Translator::Get("ExitGame"), Translator::Get("ExitGameMsg"),
      [self] {
        if (self) self->GetWorld().Quit();
      },
      nullptr, Translator::Get("yes"), Translator::Get("no"));
}

void MainMenuFlow::RemapReferences(const ReferenceMap& map) {
  map.Remap(entrance);
  // Until its own OnStart runs, a remapped instance must not clear another's callback on
  // destruction.
  ownsFallback = false;
}

}  // namespace Content
