#pragma once
// MainMenuFlow: the main menu's own moments. When the menu starts it plays the
// menu's entrance, whose end gives the back key back (the load refused it). While
// the menu is up, a back request with nothing on the back stack asks whether to
// leave the game: a two-button dialog whose "Yes" quits and whose "No", like the
// back key, only closes it.
#include "platform/engine/component.h"

namespace UIAnimation {
class UIAnimator;
}

namespace Content {

class MainMenuFlow : public Engine::Component {
 public:
  Engine::Handle<UIAnimation::UIAnimator> entrance;  // set in the scene

  void AskToExit();

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  bool ownsFallback = false;  // the back manager's fallback is AskToExit
};

}  // namespace Content
