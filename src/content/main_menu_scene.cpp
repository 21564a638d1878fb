// The main menu, "MainMenu": hides the loading overlays once it is up and carries
// the screen hosts and the menu's labels.
#include "content/builders.h"
#include "content/ui_builders.h"

#include "app/ui_hosts.h"
#include "content/garage_car.h"
#include "content/loading_overlay_closer.h"
#include "content/menu_labels.h"
#include "platform/ui/image.h"

namespace Content {

void BuildMainMenu(Engine::World& world, Engine::Scene&) {
  const SceneData data = SceneData::Load("MainMenu-Scene");
  world.CreateObject("Main Camera");
  BuildGlobalRefs(world);
  world.CreateObject("Loading Overlay Closer")->AddComponent<LoadingOverlayCloser>();

  Engine::SceneObject* canvas = MakeCanvas(world, "Menu Canvas", kScreenOrder, true);
  canvas->AddComponent<MainMenuUIManager>();
  Stretch(
      MakeImage(world, "Background", canvas, data.Text("Background.Sprite"), data.Color("Background.Color"))
          ->GetSceneObject());
  Engine::SceneObject* garage = world.CreateObject("Garage");
  garage->AddComponent<GarageUIManager>();
  BuildGarageCar(world, garage);  // the shown car, its decals baked as the scene loads

  BuildMenuLabels(world, canvas, data);
  BuildDailyRewardsPanel(world, canvas, data);
  BuildDailyGiftsPanel(world, canvas, data);
}

}  // namespace Content
