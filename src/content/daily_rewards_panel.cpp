// The daily reward screen of the main menu and the engine behind it:
//   "Menu Canvas/Daily Rewards Button" opens "Menu Canvas/Daily Rewards/Screen",
//   whose "Claim", "Retry" and "Close" buttons claim today's reward, start the
//   engine again after a failure, and close it.
// The engine ("Daily Rewards Engine") outlives the menu; a second one, built when
// the menu loads again, removes itself.
#include "content/builders.h"
#include "content/ui_builders.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "rewards/daily_rewards.h"
#include "rewards/daily_rewards_screen.h"

namespace Content {

void BuildDailyRewardsPanel(Engine::World& world, Engine::SceneObject* canvas, const SceneData& menu) {
  const SceneData data = menu.At("DailyRewards");
  world.CreateObject("Daily Rewards Engine")->AddComponent<Qor::RewardingSystem::DailyRewards>();

  Engine::UI::Button* open =
      MakeButton(world, "Daily Rewards Button", canvas, data.Text("Button.Sprite"),
                 data.Vec2("Button.Position"), data.Vec2("Button.Size"), data.Text("Button.Caption"), 36);
  Engine::SceneObject* host = world.CreateObject("Daily Rewards", canvas);
  Stretch(host);
  Engine::SceneObject* screen =
      MakeImage(world, "Screen", host, data.Text("Screen.Sprite"), data.Color("Screen.Color"))
          ->GetSceneObject();
  Stretch(screen);
  auto* day = MakeLabel(world, screen, "", 56);
  day->GetSceneObject()->SetName("Day");
  Place(day->GetSceneObject(), {0, 160}, {900, 100});
  auto* status = MakeLabel(world, screen, "", 40);
  status->GetSceneObject()->SetName("Status");
  Place(status->GetSceneObject(), {0, 40}, {900, 80});

  auto* screenComponent = host->AddComponent<DailyRewardsScreen>();
  screenComponent->UIRoot = screen;
  screenComponent->OpenBttn = open;
  screenComponent->DayLabel = day;
  screenComponent->StatusLabel = status;
  screenComponent->ClaimBttn =
      MakeButton(world, "Claim", screen, data.Text("Button.Sprite"), {0, -120}, {360, 110}, "Claim", 44);
  screenComponent->RetryBttn =
      MakeButton(world, "Retry", screen, data.Text("Button.Sprite"), {0, -260}, {360, 110}, "Retry", 44);
  screenComponent->CloseBttn =
      MakeButton(world, "Close", screen, data.Text("Button.Sprite"), {820, 420}, {120, 120}, "X", 44);
}

}  // namespace Content
