// The race results over the race canvas, shown one second after the race ends.
// Object paths (under "<canvas>"):
//
//   Results Panel                    [GameOverPanel] stays active: its routine waits here
//     Content                        inactive until the results are shown
//       Title
//       Score/Value                  totalScore
//       Distance/{Value, Money}      totalDistance, totalDistanceMoney
//       Near Miss/{Value, Money}     totalNearMiss, totalNearMissMoney
//       Overspeed/{Value, Money}     totalOverspeed, totalOverspeedMoney
//       Opposite Direction/{Value, Money}   totalOppositeDirection, totalOppositeDirectionMoney
//       Sub Total/Value              subTotalMoney (the counting animations' own)
//       Total/Value                  totalMoney
//       Double Reward                [Button] the race's cash again for a rewarded advert
//
// The way back to the menu is the race scene's own "Race Over/Main Menu", shown
// over the results at the same moment and kept clear of the double-reward button.
#include "content/race_scene.h"

#include "content/ui_builders.h"
#include "garage/game_over_panel.h"
#include "localization/language_selector.h"
#include "platform/racing/car_controller.h"  // player_handler.h remaps a car it only declares
#include "platform/racing/player_handler.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "ui_animation/ui_press_effect.h"

namespace Content {

namespace {

using Engine::SceneObject;
using Engine::UI::Label;

constexpr float kRowHeight = 70;

Label* AddText(Engine::World& world, SceneObject* parent, const char* name, Engine::Vec2 at,
               Engine::Vec2 size, std::string text, Engine::UI::TextAlignment align) {
  SceneObject* o = world.CreateObject(name, parent);
  Place(o, at, size);
  auto* label = o->AddComponent<Label>();
  label->SetText(std::move(text));
  label->SetFontSize(44);
  label->SetAlignment(align);
  label->SetRaycastTarget(false);
  return label;
}

struct Row {
  Label* value = nullptr;
  Label* money = nullptr;
};

void Localize(Label* label, const char* key) {
  label->GetSceneObject()->AddComponent<LanguageSelector>()->Key = key;
}

// A statistic's row: its caption (the translation of `key`) on the left, its
// value, and (when `withMoney`) its cash on the right.
Row AddRow(Engine::World& world, SceneObject* content, const char* name, const char* key, float y,
           bool withMoney) {
  using Engine::UI::TextAlignment;
  SceneObject* row = world.CreateObject(name, content);
  Place(row, {0, y}, {1100, kRowHeight});
  Localize(AddText(world, row, "Caption", {-290, 0}, {520, kRowHeight}, "", TextAlignment::MiddleLeft), key);
  Row r;
  r.value = AddText(world, row, "Value", {100, 0}, {300, kRowHeight}, "0", TextAlignment::MiddleRight);
  if (withMoney)
    r.money = AddText(world, row, "Money", {400, 0}, {300, kRowHeight}, "0", TextAlignment::MiddleRight);
  return r;
}

}  // namespace

void BuildResultsPanel(Engine::World& world, SceneObject* canvas, Engine::Racing::PlayerHandler* player) {
  Engine::World::LifecycleBatch batch(world);  // the panel finds its button when created
  SceneObject* holder = world.CreateObject("Results Panel", canvas);
  Stretch(holder);
  SceneObject* content = world.CreateObject("Content", holder);
  Stretch(content);
  content->AddComponent<Engine::UI::Image>()->SetColor(
      Engine::Color(0, 0, 0, 0.8f));  // takes the race's taps
  Label* title =
      AddText(world, content, "Title", {0, 420}, {900, 120}, "", Engine::UI::TextAlignment::MiddleCenter);
  title->SetFontSize(72);
  Localize(title, "Results");

  auto* panel = holder->AddComponent<GameOverPanel>();
  panel->content = content;
  panel->totalScore = AddRow(world, content, "Score", "Score", 300, false).value;
  const Row distance = AddRow(world, content, "Distance", "Distance", 220, true);
  const Row nearMiss = AddRow(world, content, "Near Miss", "NearMiss", 150, true);
  const Row overspeed = AddRow(world, content, "Overspeed", "Overspeed", 80, true);
  const Row opposite = AddRow(world, content, "Opposite Direction", "OppositeDirection", 10, true);
  panel->totalDistance = distance.value;
  panel->totalDistanceMoney = distance.money;
  panel->totalNearMiss = nearMiss.value;
  panel->totalNearMissMoney = nearMiss.money;
  panel->totalOverspeed = overspeed.value;
  panel->totalOverspeedMoney = overspeed.money;
  panel->totalOppositeDirection = opposite.value;
  panel->totalOppositeDirectionMoney = opposite.money;
  panel->subTotalMoney = AddRow(world, content, "Sub Total", "SubTotal", -80, false).value;
  panel->subTotalMoney->SetText("");  // the counting animations' to write
  panel->totalMoney = AddRow(world, content, "Total", "Total", -150, false).value;

  Engine::UI::Button* doubleReward =
      MakeButton(world, "Double Reward", content, "ButtonVideo", {0, -290}, {420, 130}, "x2", 48);
  doubleReward->GetSceneObject()->AddComponent<UIAnimation::UIPressEffect>();
  panel->DoubleRewardBttn = doubleReward;
  content->SetActive(false);

  if (!player) return;
  Engine::Handle<GameOverPanel> results(panel);
  player->OnGameOver += [results](Engine::Racing::PlayerHandler* race) {
    if (GameOverPanel* p = results.Get()) p->StartRoutine(p->DisplayResults(race));
  };
}

}  // namespace Content
