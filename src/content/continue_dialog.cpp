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
// loaded; otherwise a crash ends the race at once. The back key declines the
// offer once the restart button is usable. (The race's banner hides and shows with
// the race in the race scene's director.)
#include "content/race_scene.h"

#include "ads/ads_manager.h"
#include "ads/rewarded_ad_popup.h"
#include "app/back_manager.h"
#include "content/ui_builders.h"
#include "localization/language_selector.h"
#include "platform/racing/car_controller.h"  // player_handler.h remaps a car it only declares
#include "platform/racing/player_handler.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "ui_animation/ui_press_effect.h"

#include <memory>

namespace Content {

namespace {

using Engine::Racing::PlayerHandler;
using RaceHandle = Engine::Handle<PlayerHandler>;

constexpr const char* kContinueUnit = "rewarded";

// The back key while the offer is up answers as the restart button does: nothing
// until the button is usable (the press is eaten and the entry stays), then the
// end of the race. `onStack` says whether the entry is on the back stack.
Qor::VoidCallback DialogBack(Engine::Handle<RewardedAdPopup> dialog, std::shared_ptr<bool> onStack) {
  return Qor::VoidCallback([dialog, onStack] {
    if (!dialog) return;
    if (dialog->RestartGameButton && dialog->RestartGameButton->Interactable()) {
      *onStack = false;  // popped to run
      dialog->RestartGameNoADS();
      return;
    }
    Qor::BackManager::RegisterBack(DialogBack(dialog, onStack));
  });
}

void TakeBackEntry(const std::shared_ptr<bool>& onStack) {
  if (!*onStack) return;
  *onStack = false;
  Qor::BackManager::RemoveBack();  // ours is the top entry: the dialog covers everything else
}

// `captionKey`: the caption's key in the translation table.
Engine::UI::Button* AddButton(Engine::World& world, Engine::SceneObject* parent, const char* name,
                              Engine::Vec2 at, const char* sprite, const char* captionKey) {
  Engine::UI::Button* b = MakeButton(world, name, parent, sprite, at, {460, 140}, "", 48);
  b->GetSceneObject()->AddComponent<UIAnimation::UIPressEffect>();
  auto* caption = b->GetSceneObject()->GetComponentInChildren<Engine::UI::Label>(true);
  caption->SetRaycastTarget(false);
  caption->GetSceneObject()->AddComponent<LanguageSelector>()->Key = captionKey;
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
    message->AddComponent<LanguageSelector>()->Key = "ContinueQuestion";
    text->SetFontSize(72);
    text->SetAlignment(Engine::UI::TextAlignment::MiddleCenter);
    text->SetRaycastTarget(false);
    Engine::UI::Button* go = AddButton(world, content, "Continue", {0, -20}, "ButtonVideo", "WatchAd");
    Engine::UI::Button* end = AddButton(world, content, "Restart", {0, -220}, "ButtonRed", "NoThanks");
    end->GetSceneObject()->AddComponent<Engine::UI::CanvasGroup>();

    popup = root->AddComponent<RewardedAdPopup>();
    popup->ContinueGameButton = go;
    popup->RestartGameButton = end;
    popup->Content = content;
  }
  if (!player) return;

  const RaceHandle race(player);
  const Engine::Handle<RewardedAdPopup> dialog(popup);
  auto onStack = std::make_shared<bool>(false);
  player->ContinueAvailable = [] {
    const Tolven::Ads::RewardedAdUnit* unit = Tolven::Ads::AdsManager::GetRewarded(kContinueUnit);
    return unit && unit->IsLoaded();
  };
  player->OnContinueOffered += [dialog, race, onStack](Engine::Delegate<> goOn) {
    if (!dialog) {
      if (race) race->EndGame();  // no dialog to ask in: the race must not wait forever
      return;
    }
    Qor::VoidCallback onContinue;
    onContinue += [race, goOn, onStack] {
      TakeBackEntry(onStack);
      if (race) goOn();
    };
    dialog->Show(onContinue);
    TakeBackEntry(onStack);  // a late entry of an earlier offer
    *onStack = true;
    Qor::BackManager::RegisterBack(DialogBack(dialog, onStack));
  };
  popup->OnEndGame += [race, onStack] {
    TakeBackEntry(onStack);
    if (race) race->EndGame();
  };
}

}  // namespace Content
