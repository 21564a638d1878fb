#include "app/back_button.h"

#include "app/back_manager.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"

namespace Qor {

void BackButton::OnCreate() {
  auto* button = GetComponent<Engine::UI::Button>();
  if (!button) {
    Engine::Log::Info("[BackButton]: No button attached to this game object.", GetSceneObject());
    return;
  }
  // Static: safe however long the button outlives this component.
  button->onClick.AddListener([] { BackManager::PerformBack(); });
}

}  // namespace Qor
