// The Shop panel as the main menu builds it from "Shop-Scene" and the car
// catalogue: every documented button reachable by a tap once the panel is open,
// and the first frame's labels for the first car (Falcon GT, Car_1, factory red).
#include "content/menu_fixture.h"

#include "ads/no_ads_message.h"
#include "ads/rewarded_ad_button.h"
#include "app/back_manager.h"
#include "content/scenes.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/press.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kWindow = "Menu Canvas/Shop Panel/Root/Window/";

class ShopPanelTest : public Testing::MenuFixture {
 protected:
  void OpenShop() {
    BootToMenu();
    if (HasFatalFailure()) return;
    Tap("Menu Canvas/Main Menu/Buttons/Shop");
    Step(29);  // the panel has risen
  }
  Engine::SceneObject* At(const std::string& path) { return W().FindObject(kWindow + path); }
  std::string PriceOf(const std::string& button) {
    Engine::SceneObject* text = At(button + "/Price/Text");
    return text ? text->GetComponent<Engine::UI::Label>()->Text() : "(none)";
  }
};

TEST_F(ShopPanelTest, TheDocumentedButtonsAreThereAndShowTheFirstCarsState) {
  OpenShop();
  struct Row {
    const char* button;
    bool tappable;
    const char* price;  // "" where the label's container is hidden
  };
  const Row rows[] = {
      {"Paint/Factory", true, "UNLOCKED"},
      {"Paint/White", true, "UNLOCKED"},  // free: owned on its first frame
      {"Paint/Black", true, "500"},
      {"Paint/Red", false, "750"},  // Car_1's factory colour: left out of the list
      {"Paint/Blue", true, "1000"},
      {"Paint/Silver", true, "1500"},
      {"Paint/Lime", true, ""},  // by ad
      {"Paint/Purple", true, ""},
      {"Wheels/Wheel 0", true, "UNLOCKED"},
      {"Wheels/Wheel 1", true, "2500"},
      {"Wheels/Wheel 2", true, "5000"},
      {"Wheels/Wheel 3", true, "8000"},
      {"Upgrades/Speed", true, "1500"},
      {"Upgrades/Handling", true, "1200"},
      {"Upgrades/Brake", true, "1000"},
      {"Upgrades/Siren", true, "2000"},
      {"Upgrades/Nitro", true, "3000"},
      {"Upgrades/Turbo", true, "4000"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.button);
    const Engine::UI::PressResult where = Engine::UI::Locate(W(), std::string(kWindow) + r.button);
    EXPECT_EQ(static_cast<bool>(where), r.tappable) << where.Describe();
    if (!r.tappable) continue;
    if (*r.price)
      EXPECT_EQ(PriceOf(r.button), r.price);
    else
      EXPECT_FALSE(At(std::string(r.button) + "/Price")->ActiveSelf());
  }
  EXPECT_TRUE(At("Paint/Lime/Watch Ad")->ActiveSelf());
  EXPECT_EQ(W().Store().GetInt("Car_1OwnedColorRGBA(1.000, 1.000, 1.000, 1.000)", 0), 1);
  const Engine::Color factory = At("Paint/Factory")->GetComponent<Engine::UI::Image>()->GetColor();
  EXPECT_FLOAT_EQ(factory.r, 0.85f);
  EXPECT_FLOAT_EQ(factory.g, 0.1f);
  EXPECT_TRUE(At("Paint/Factory/Selected")->ActiveSelf()) << "the car wears its factory colour";
  EXPECT_TRUE(At("Wheels/Wheel 0/Selected")->ActiveSelf());
  EXPECT_FALSE(W().FindObject("Menu Canvas/Cash Panel")->ActiveSelf());
  // the cash panel's video button tells of a missing ad over the panel, not under it
  auto* video = W().FindObject("Menu Canvas/Cash Panel/Window/Watch Video")->GetComponent<RewardedAdButton>();
  ASSERT_NE(video, nullptr);
  ASSERT_TRUE(video->NoAdsNotification);
  EXPECT_EQ(video->NoAdsNotification->GetSceneObject()->Parent(), W().FindObject("Menu Canvas/Cash Panel"));
}

TEST_F(ShopPanelTest, TheBackKeyClosesTheCashPanelBeforeTheShop) {
  OpenShop();
  if (HasFatalFailure()) return;
  Tap(std::string(kWindow) + "Paint/Silver");  // 1500 with no cash: the dialog
  Step(60);
  Tap("Menu Canvas/Popups/Dialog/Window/Two Buttons/OK");
  Step(30);
  Engine::SceneObject* cash = W().FindObject("Menu Canvas/Cash Panel");
  Engine::SceneObject* shop = W().FindObject("Menu Canvas/Shop Panel/Root");
  ASSERT_TRUE(cash->ActiveSelf());
  ASSERT_TRUE(shop->ActiveSelf());
  auto back = [&] {
    W().input.PressKey(Engine::KeyCode::Escape);
    Step(30);
  };
  back();
  EXPECT_FALSE(cash->ActiveSelf());
  EXPECT_TRUE(shop->ActiveSelf()) << "one press closes the top panel only";
  back();
  EXPECT_FALSE(shop->ActiveSelf());

  // closed by its own button, the panel leaves no entry that would swallow a press
  Tap("Menu Canvas/Main Menu/Buttons/Shop");
  Step(30);
  Tap(std::string(kWindow) + "Paint/Silver");
  Step(60);
  Tap("Menu Canvas/Popups/Dialog/Window/Two Buttons/OK");
  Step(30);
  ASSERT_TRUE(cash->ActiveSelf());
  Tap("Menu Canvas/Cash Panel/Window/Close");
  EXPECT_FALSE(cash->ActiveSelf());
  back();
  EXPECT_FALSE(shop->ActiveSelf()) << "the first press after the close reaches the shop";
}

}  // namespace
