// The main menu, "MainMenu": hides the loading overlays once it is up and carries
// the screen hosts, the menu's buttons and labels, the panels and dialog the
// buttons and the back key open, and its sounds: the UI clicks, and the menu's
// ambience, which fades in 2 s after the menu is up.
#include "content/builders.h"
#include "content/ui_builders.h"

#include "app/ui_hosts.h"
#include "audio/audio_trigger.h"
#include "audio/clips_library.h"
#include "content/settings_builders.h"
#include "content/garage_scene.h"
#include "content/loading_overlay_closer.h"
#include "content/menu_labels.h"
#include "content/menu_panels.h"
#include "platform/ui/image.h"

namespace Content {

void BuildMainMenu(Engine::World& world, Engine::Scene&) {
  const SceneData data = SceneData::Load("MainMenu-Scene");
  world.CreateObject("Main Camera");
  BuildGlobalRefs(world);
  BuildAudioPlayers(world, "MainMenu");
  world.CreateObject("Loading Overlay Closer")->AddComponent<LoadingOverlayCloser>();

  Engine::SceneObject* canvas = MakeCanvas(world, "Menu Canvas", kScreenOrder, true);
  canvas->AddComponent<MainMenuUIManager>();
  auto* ambience = canvas->AddComponent<AudioTrigger>();
  ambience->isButton = false;
  ambience->ClipName = ClipsLibrary::Main_Menu_Ambiant;
  Stretch(
      MakeImage(world, "Background", canvas, data.Text("Background.Sprite"), data.Color("Background.Color"))
          ->GetSceneObject());
  Engine::SceneObject* garage = world.CreateObject("Garage");
  garage->AddComponent<GarageUIManager>();
  const Garage showroom = BuildShowroom(world, garage);  // the cars, their decals baked as the scene loads
  BuildGarageCamera(world, showroom);

  // The menu's buttons under its language-bound labels; the panels and the dialog they open over both.
  const MenuButtons buttons = BuildMenuButtons(world, canvas, data);
  BuildMenuLabels(world, canvas, data);
  const SceneData social = SceneData::Load("Social-Panels");
  BuildSocialLinksPanel(world, canvas, social.At("SocialLinks"));
  BuildProfilePanel(world, canvas, social.At("Profile"));
  BuildAdButtons(world, canvas, data);
  BuildDailyRewardsPanel(world, canvas, data);
  BuildDailyGiftChain(world, canvas, data, buttons.dailyGifts);
  // Last: the menu panels over every button of the menu, and the dialog over them.
  BuildMenuPanels(world, canvas, buttons, showroom);
}

}  // namespace Content
