/*
 * Initialises the BackManager when this component is created.
 */
#include "content/back_navigation_setup.h"

#include "app/back_manager.h"

namespace Content {

void BackNavigationSetup::OnCreate() {
  Qor::BackManager::Init();
}

}  // namespace Content
