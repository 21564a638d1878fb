#pragma once
// A World booted into the real main menu, as on a second run in English: the
// splash, the loading and the menu's entrance stepped through until the back key
// is the menu's. Taps go through the UI as a finger's would.
#include "common/world_fixture.h"

#include "app/back_manager.h"
#include "content/scenes.h"
#include "platform/ui/press.h"

#include <gtest/gtest.h>

#include <string>

namespace Testing {

class MenuFixture : public WorldFixture {
 protected:
  // Fails the test (and returns) unless the menu is up.
  void BootToMenu() {
    W().Store().SetInt("First-Run", 0);
    W().Store().SetInt("SelectedLanguage", 0);  // English
    Content::RegisterScenes(W());
    W().LoadScene(Content::FirstScene());
    for (int i = 0; i < 600 && !(Active() == "MainMenu" && Qor::BackManager::CanBack()); ++i)
      Step();
    ASSERT_EQ(Active(), "MainMenu");
    ASSERT_TRUE(Qor::BackManager::CanBack()) << "the entrance gives the back key back";
  }
  std::string Active() const { return world->ActiveScene() ? world->ActiveScene()->Name() : ""; }
  // Presses and releases `path`, then steps one frame.
  void Tap(const std::string& path) {
    const Engine::UI::PressResult tap = Engine::UI::Press(W(), path);
    ASSERT_TRUE(tap) << path << ": " << tap.Describe();
    Step();
  }
};

}  // namespace Testing
