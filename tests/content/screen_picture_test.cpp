// Pictures of the game's real screens: the main menu shows, and the black fade,
// fully on, covers everything (the loading overlays above it are off by then).
#include "app/black_fade.h"
#include "content/scenes.h"

#include "common/world_fixture.h"
#include "platform/ui_render/ui_renderer.h"

#include <gtest/gtest.h>

namespace {

using Engine::UI::Render::Picture;

int NonBlack(const Picture& p) {
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const Engine::UI::Color32 c = p.At(x, y);
      n += (c.r | c.g | c.b) != 0 ? 1 : 0;
    }
  return n;
}

class ScreenPicture : public Testing::WorldFixture {};

TEST_F(ScreenPicture, BlackFadeFullyOnGivesABlackPicture) {
  W().Store().SetInt("First-Run", 0);  // a second run: straight to the menu
  Content::RegisterScenes(W());
  W().LoadScene(Content::FirstScene());
  for (int i = 0; i < 300 && !(W().ActiveScene() && W().ActiveScene()->Name() == "MainMenu"); ++i)
    Step();
  ASSERT_EQ(W().ActiveScene()->Name(), "MainMenu");
  Step(30);  // frame +30: the fade has cleared (0.5 s)

  Engine::UI::Render::UiRenderer renderer;
  Picture menu;
  renderer.Draw(W(), 192, 108, menu);
  EXPECT_GT(NonBlack(menu), 192 * 108 / 2);  // the menu's background and labels

  Qor::Common::BlackFade::ShowImmediate();
  Picture black;
  renderer.Draw(W(), 192, 108, black);
  EXPECT_EQ(NonBlack(black), 0);
}

}  // namespace
