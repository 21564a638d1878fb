// The splash canvas: the logo, and the first-run language panel with its Arabic
// and English buttons, wired to the SplashScreen that shows it.
#include "content/builders.h"
#include "content/ui_builders.h"

#include "platform/text/arabic_shaper.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "startup/splash_screen.h"

namespace Content {

void BuildLanguagePanel(Engine::World& world, const SceneData& splash) {
  Engine::SceneObject* canvas = MakeCanvas(world, "Splash Canvas", kScreenOrder, true);
  Stretch(MakeImage(world, "Logo", canvas, splash.Text("Logo.Sprite"), splash.Color("Logo.Color"))
              ->GetSceneObject());

  const SceneData data = splash.At("LanguagePanel");
  Engine::UI::Image* background = MakeImage(world, "Language Panel", canvas, data.Text("Background.Sprite"),
                                            data.Color("Background.Color"));
  Engine::SceneObject* panel = background->GetSceneObject();
  Stretch(panel);
  auto* group = panel->AddComponent<Engine::UI::CanvasGroup>();
  const std::string sprite = data.Text("ButtonSprite");
  const Engine::Vec2 size = data.Vec2("ButtonSize");
  const float captionSize = data.Number("CaptionSize");
  // The Arabic caption is written in logical order and shaped for display here.
  Engine::UI::Button* arabic =
      MakeButton(world, "Arabic", panel, sprite, data.Vec2("Arabic.Position"), size,
                 Engine::Text::ShapeArabic(data.Text("Arabic.Caption")), captionSize);
  Engine::UI::Button* english = MakeButton(world, "English", panel, sprite, data.Vec2("English.Position"),
                                           size, data.Text("English.Caption"), captionSize);
  panel->SetActive(false);  // shown on the first run only

  auto* screen = world.CreateObject("SplashScreen")->AddComponent<SplashScreen>();
  screen->LanguageSelection = group;
  screen->ArabicBttn = arabic;
  screen->EnglishBttn = english;
}

}  // namespace Content
