// The daily gift chain of the main menu:
//   the menu's "Daily Gifts" button (given, with the chain's "Red Dot" put on it)
//   opens "Menu Canvas/Daily Gifts/Panel", which holds "Gift 0" ... "Gift N-1", each
//   with "Holder/Collect"; the first gift's countdown is "Gift 0/Holder/Timer". The
//   panel's "Close" goes back through the back stack, as the back key would. The
//   panel's own "No Ads Notice", over the cards, tells when a gift's ad is not loaded.
// The amounts, which gifts are free, the window and the ad unit come from the
// menu's scene data ("DailyGifts").
#include "content/builders.h"
#include "content/ui_builders.h"

#include "ads/no_ads_message.h"
#include "app/back_manager.h"
#include "localization/language_selector.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "rewards/daily_rewarded_gifts.h"

#include <fmt/core.h>

namespace Content {

namespace {

constexpr float kGiftWidth = 300;
constexpr float kGiftGap = 40;

GiftUIItem MakeGift(Engine::World& world, Engine::SceneObject* panel, const SceneData& gift, size_t i,
                    size_t count, const std::string& sprite) {
  GiftUIItem item;
  const std::string name = fmt::format("Gift {}", i);
  item.Root = world.CreateObject(name, panel);
  const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * (kGiftWidth + kGiftGap);
  Place(item.Root, {x, -20}, {kGiftWidth, 420});
  Engine::SceneObject* holder = world.CreateObject("Holder", item.Root);
  Place(holder, {0, 0}, {kGiftWidth, 420});
  item.Holder = holder->AddComponent<Engine::UI::CanvasGroup>();
  item.GlowEffect = MakeImage(world, "Glow", holder, "GiftGlow", Engine::Color::White())->GetSceneObject();
  item.imgIcon = MakeImage(world, "Icon", holder, gift.Text("Icon"), Engine::Color::White());
  item.GiftAmount = static_cast<int32_t>(gift.Number("Amount"));
  item.IsFree = i == 0 || gift.Text("Free") == "yes";
  MakeLabel(world, holder, fmt::format("{}", item.GiftAmount), 44)->GetSceneObject()->SetName("Amount");
  item.CollectBttn = MakeButton(world, "Collect", holder, sprite, {0, -150}, {240, 90}, "", 36);
  item.BttnLabel = item.CollectBttn->GetSceneObject()->GetComponentInChildren<Engine::UI::Label>();
  item.MessagePos = world.CreateObject("Message", holder);
  Place(item.MessagePos, {0, 120}, {10, 10});
  return item;
}

}  // namespace

void BuildDailyGiftChain(Engine::World& world, Engine::SceneObject* canvas, const SceneData& menu,
                         Engine::UI::Button* open) {
  Engine::World::LifecycleBatch batch(world);  // the chain sees its widgets when created
  const SceneData data = menu.At("DailyGifts");
  const std::string sprite = data.Text("Sprite");
  Engine::SceneObject* dot = nullptr;
  if (open) {
    dot = MakeImage(world, "Red Dot", open->GetSceneObject(), "RedDot", {1, 0, 0, 1})->GetSceneObject();
    Place(dot, data.Vec2("RedDot.Position"), data.Vec2("RedDot.Size"));
  } else {
    Engine::Log::Error(
        "[DailyRewardedGifts] the menu has no \"Daily Gifts\" button: the gifts cannot be opened");
  }

  Engine::SceneObject* host = world.CreateObject("Daily Gifts", canvas);
  Stretch(host);
  Engine::SceneObject* panel = world.CreateObject("Panel", host);
  Stretch(panel);
  auto* back = MakeImage(world, "Dimmer", panel, "", {0, 0, 0, 0.7f});
  Stretch(back->GetSceneObject());
  auto* background = MakeImage(world, "Background", panel, data.Text("Background"), Engine::Color::White());
  Place(background->GetSceneObject(), {0, 0}, {1500, 760});
  auto* title = MakeLabel(world, panel, "", 60);
  title->GetSceneObject()->SetName("Title");
  title->GetSceneObject()->AddComponent<LanguageSelector>()->Key =
      data.Text("TitleKey");  // follows the language
  Place(title->GetSceneObject(), {0, 320}, {900, 100});
  Engine::UI::Button* close = MakeButton(world, "Close", panel, sprite, {700, 320}, {110, 110}, "X", 44);
  close->onClick.AddListener([] { Qor::BackManager::PerformBack(); });

  auto* gifts = host->AddComponent<DailyRewardedGifts>();
  gifts->UIRoot = panel;
  gifts->OpenBttn = open;
  gifts->CloseBttn = close->GetSceneObject();
  gifts->BackBack = back;
  gifts->ScreenLabel = title->GetSceneObject();
  gifts->PanelBackground = background;
  gifts->RedDot = dot;
  gifts->ResetEveryNHours = static_cast<int32_t>(data.Number("ResetEveryNHours"));
  gifts->RewardedAdId = data.Text("RewardedAdId");
  gifts->NoAdsShowYPos = static_cast<float>(data.Number("NoAdsShowYPos"));
  const size_t count = data.Count("Gifts");
  for (size_t i = 0; i < count; ++i)
    gifts->UIItems.push_back(MakeGift(world, panel, data.Item("Gifts", i), i, count, sprite));
  if (!gifts->UIItems.empty()) {
    auto* timer = MakeLabel(world, gifts->UIItems[0].Holder->GetSceneObject(), "", 36);
    timer->GetSceneObject()->SetName("Timer");
    Place(timer->GetSceneObject(), {0, -150}, {240, 90});
    gifts->TimerTxt = timer;
  }
  gifts->NoAdsAvailableMessage = BuildNoAdsNotice(world, panel, menu);  // last: drawn over the cards
}

}  // namespace Content
