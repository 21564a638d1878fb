// The loading overlays: the main loading screen with its bar, and the simple
// spinner, over the black fade.
#include "content/builders.h"
#include "content/ui_builders.h"

#include "app/loading_screen.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace Content {

void BuildLoadingScreen(Engine::World& world, const SceneData& data) {
  Engine::SceneObject* root = MakeCanvas(world, "[LoadingScreen]", kLoadingOrder, true);
  auto* loading = root->AddComponent<LoadingScreen>();

  Engine::UI::Image* main = MakeImage(world, "Main Loading Screen", root, data.Text("Background.Sprite"),
                                      data.Color("Background.Color"));
  Stretch(main->GetSceneObject());
  Engine::SceneObject* bar = world.CreateObject("Loading Bar", main->GetSceneObject());
  Place(bar, data.Vec2("Bar.Position"), data.Vec2("Bar.Size"));
  auto* slider = bar->AddComponent<Engine::UI::Slider>();
  slider->SetInteractable(false);  // a progress bar, not a control
  MakeImage(world, "Fill", bar, data.Text("Fill.Sprite"), data.Color("Fill.Color"));

  Engine::UI::Image* simple = MakeImage(world, "Simple Loading Screen", root, data.Text("Spinner.Sprite"),
                                        data.Color("Spinner.Color"));
  Stretch(simple->GetSceneObject());

  loading->MainLoadingScreen = main->GetSceneObject();
  loading->SimpleLoadingScreen = simple->GetSceneObject();
  loading->LoadingBar = slider;
}

}  // namespace Content
