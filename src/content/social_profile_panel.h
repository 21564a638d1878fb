#pragma once
// The main menu's profile entry: the player logs in with the social service, sees
// the name the profile answered, and logs out. The login's callbacks arrive on the
// service's SDK thread, so the panel takes them over to the main thread through
// the dispatcher before it touches its labels. While shown, the panel's close sits
// on the back stack, so the back key hides it too.
#include "app/toggle_back_entry.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

#include "platform/engine/delegate.h"

#include <memory>
#include <vector>

namespace Engine::UI {
class Label;
}

namespace Content {

class SocialProfilePanel : public Engine::Component {
 public:
  Engine::SceneObject* Panel = nullptr;           // the part shown and hidden by the entry's button
  Engine::Handle<Engine::UI::Label> StatusLabel;  // "Logged in as ...", "Not logged in", ...

  void TogglePanel();
  void LogIn();
  void LogOut();
  void Refresh(const char* outcome = nullptr);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  using Target = Engine::Delegate<>::Target;
  void SetShown(bool show);

  Qor::ToggleBackEntry back;
  std::shared_ptr<bool> alive =
      std::make_shared<bool>(true);  // expires with the panel; read by queued refreshes
  std::vector<Target> targets;       // success, failed, cancelled, logged out: removed again on destroy
};

}  // namespace Content
