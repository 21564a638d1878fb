#pragma once
// The continue-after-crash dialog of a race: freezes the race, offers a rewarded
// ad to go on, and lets the player restart only after 2.5 s (the restart button
// fades in over unscaled time, so it runs while the race is frozen). The racing
// package opens it and binds what ending the game means (OnEndGame). Built here on
// plain platform widgets. Main thread only.
#include "core/callbacks.h"
#include "core/instancer.h"
#include "platform/engine/object.h"

namespace Engine::UI {
class Button;
class CanvasGroup;
}  // namespace Engine::UI

class RewardedAdPopup : public Qor::Common::Instancer<RewardedAdPopup> {
 public:
  Engine::Handle<Engine::UI::Button> ContinueGameButton;  // set in the scene
  Engine::Handle<Engine::UI::Button> RestartGameButton;
  Engine::Handle<Engine::SceneObject> Content;
  Qor::VoidCallback OnEndGame;  // the player handler's end of the game, bound by the racing package

  void Show(const Qor::VoidCallback& callback);
  void ContinueGameADS();
  void RestartGameNoADS();

 protected:
  void OnCreate() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void Close();  // time back to 1, content hidden, audio resumed

  Engine::Handle<Engine::UI::CanvasGroup> restartButtonGroup;
  Qor::VoidCallback callback;
};
