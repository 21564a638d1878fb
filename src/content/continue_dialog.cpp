// The continue-after-crash dialog of a race, and the race's banner. Object paths
// (under "<canvas>"):
//
//   Continue Dialog              [RewardedAdPopup]
//     Content                    inactive until a crash is offered a continue
//       Message
//       Continue                 [Button] a rewarded advert, then the race goes on
//       Restart                  [Button, CanvasGroup] ends the race; fades in after 2 s
//
// The player handler offers a continue only while the rewarded unit "rewarded" is
// loaded; otherwise a crash ends the race at once. The race's banners (the banner
// displays of the race's scene) hide when the race pauses or ends and show when it
// resumes.
#include "content/race_scene.h"

#include "ads/ads_manager.h"
#include "ads/banner_ad_display.h"
#include "ads/rewarded_ad_popup.h"
#include "content/ui_builders.h"
#include "platform/racing/car_controller.h"  // player_handler.h remaps a car it only declares
#include "platform/racing/player_handler.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "ui_animation/ui_press_effect.h"

namespace Content {

namespace {

using Engine::Racing::PlayerHandler;
using RaceHandle = Engine::Handle<PlayerHandler>;

constexpr const char* kContinueUnit = "rewarded";

// Every banner display of the race's scene; a banner kept alive from another
// scene is not the race's to hide.
void ShowRaceBanners(const RaceHandle& race, bool show) {
  if (!race) return;
  const Engine::Scene* scene = race->GetSceneObject()->GetScene();
  for (Tolven::Ads::BannerAdDisplay* banner :
       race->GetWorld().FindAllActive<Tolven::Ads::BannerAdDisplay>()) {
    if (banner->GetSceneObject()->GetScene() != scene) continue;
    if (show)
      banner->Show();
    else
      banner->Hide();
  }
}

void WireBanners(PlayerHandler* player) {
  const RaceHandle race(player);
  player->OnPaused += [race] { ShowRaceBanners(race, false); };
  player->OnResumed += [race] { ShowRaceBanners(race, true); };
  player->OnGameOver += [race](PlayerHandler*) { ShowRaceBanners(race, false); };
}

Engine::UI::Button* AddButton(Engine::World& world, Engine::SceneObject* parent, const char* name,
                              Engine::Vec2 at, const char* sprite, const char* caption) {
  Engine::UI::Button* b = MakeButton(world, name, parent, sprite, at, {460, 140}, caption, 48);
  b->GetSceneObject()->AddComponent<UIAnimation::UIPressEffect>();
  return b;
}

}  // namespace

void BuildContinueDialog(Engine::World& world, Engine::SceneObject* canvas, PlayerHandler* player) {
  RewardedAdPopup* popup = nullptr;
  {
    Engine::World::LifecycleBatch batch(world);  // the dialog finds its buttons when created
    Engine::SceneObject* root = world.CreateObject("Continue Dialog", canvas);
    Stretch(root);
    Engine::SceneObject* content = world.CreateObject("Content", root);
    Stretch(content);
    content->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0, 0, 0, 0.75f));  // the frozen race
    Engine::SceneObject* message = world.CreateObject("Message", content);
    Place(message, {0, 200}, {1200, 160});
    auto* text = message->AddComponent<Engine::UI::Label>();
    text->SetText("CONTINUE?");
    text->SetFontSize(72);
    text->SetAlignment(Engine::UI::TextAlignment::MiddleCenter);
    text->SetRaycastTarget(false);
    Engine::UI::Button* go = AddButton(world, content, "Continue", {0, -20}, "ButtonVideo", "WATCH AD");
    Engine::UI::Button* end = AddButton(world, content, "Restart", {0, -220}, "ButtonRed", "NO, THANKS");
    end->GetSceneObject()->AddComponent<Engine::UI::CanvasGroup>();

    popup = root->AddComponent<RewardedAdPopup>();
    popup->ContinueGameButton = go;
    popup->RestartGameButton = end;
    popup->Content = content;
  }
  if (!player) return;

  const RaceHandle race(player);
  player->ContinueAvailable = [] {
    const Tolven::Ads::RewardedAdUnit* unit = Tolven::Ads::AdsManager::GetRewarded(kContinueUnit);
    return unit && unit->IsLoaded();
  };
  player->OnContinueOffered +=
      [dialog = Engine::Handle<RewardedAdPopup>(popup), race](Engine::Delegate<> goOn) {
        if (!dialog) {
          if (race) race->EndGame();  // no dialog to ask in: the race must not wait forever
          return;
        }
        Qor::VoidCallback onContinue;
        onContinue += [race, goOn] {
          if (race) goOn();
        };
        dialog->Show(onContinue);
      };
  popup->OnEndGame += [race] {
    if (race) race->EndGame();
  };
  WireBanners(player);
}

}  // namespace Content
