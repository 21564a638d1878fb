// The garage window's car buttons in the real main menu, pressed as the player
// presses them: the next car, a purchase at exactly its price, the unlock-by-advert
// button inside the buy button, select and customize.
#include "content/menu_fixture.h"

#include "app/back_manager.h"
#include "content/scenes.h"
#include "platform/racing/showroom.h"
#include "platform/sdk/mobile_ads.h"
#include "platform/ui/label.h"
#include "platform/ui/press.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kPurchase = "Menu Canvas/Garage Panel/Root/Window/Car Purchase/";

class CarPurchasePanel : public Testing::MenuFixture {
 protected:
  void SetUp() override {
    BootToMenu();
    if (HasFatalFailure()) return;
    Step(30);  // the ads have loaded
    Tap("Menu Canvas/Main Menu/Buttons/Garage");
    Step(30);  // the panel has arrived
  }
  Engine::SceneObject* Part(const std::string& name) { return W().FindObject(kPurchase + name); }
  std::string Text(const std::string& name) { return Part(name)->GetComponent<Engine::UI::Label>()->Text(); }
};

TEST_F(CarPurchasePanel, TheNextCarIsBoughtAtItsPriceSelectedAndCustomized) {
  EXPECT_EQ(Text("Car Name"), "Falcon GT");
  EXPECT_FALSE(Part("Buy")->ActiveSelf()) << "the first car is free: owned on sight";
  W().Store().SetInt("Currency", 15000);
  Tap(std::string(kPurchase) + "Next");
  EXPECT_EQ(Text("Car Name"), "Dune Runner");
  EXPECT_EQ(Text("Buy/Label"), "15000");
  EXPECT_EQ(Text("Buy/Watch Ad/Label"), "3");

  // the unlock button takes its own taps, though it sits inside the buy button
  Tap(std::string(kPurchase) + "Buy/Watch Ad");
  Step(2);
  ASSERT_TRUE(Engine::Sdk::MobileAds::AdNetwork::Current().EndShownAd(true));
  Step(5);
  EXPECT_EQ(Text("Buy/Watch Ad/Label"), "2");
  EXPECT_EQ(W().Store().GetInt("Currency", 0), 15000);

  Tap(std::string(kPurchase) + "Buy");
  EXPECT_EQ(W().Store().GetInt("Currency", 0), 0);
  EXPECT_EQ(W().Store().GetInt("Car_2Owned", 0), 1);
  EXPECT_FALSE(Part("Buy")->ActiveSelf());
  Tap(std::string(kPurchase) + "Select");
  EXPECT_EQ(W().Store().GetInt(Engine::Racing::Showroom::kSelectedCarKey, -1), 1);
  Tap(std::string(kPurchase) + "Customize");
  EXPECT_TRUE(W().FindObject("Menu Canvas/Shop Panel/Root")->ActiveSelf());
}

TEST_F(CarPurchasePanel, AShortPurseAsksAndItsOkOpensTheCashPanel) {
  W().Store().SetInt("Currency", 14999);
  Tap(std::string(kPurchase) + "Next");
  Tap(std::string(kPurchase) + "Buy");
  EXPECT_EQ(W().Store().GetInt("Currency", 0), 14999);
  Step(60);  // the dialog has opened
  EXPECT_FALSE(W().FindObject("Menu Canvas/Cash Panel")->ActiveSelf());
  Tap("Menu Canvas/Popups/Dialog/Window/Two Buttons/OK");
  Step(30);
  EXPECT_TRUE(W().FindObject("Menu Canvas/Cash Panel")->ActiveSelf());
  Tap("Menu Canvas/Cash Panel/Window/Watch Video");
  Step(2);
  ASSERT_TRUE(Engine::Sdk::MobileAds::AdNetwork::Current().EndShownAd(true));
  Step(5);
  EXPECT_EQ(W().Store().GetInt("Currency", 0), 16999) << "the cash panel's advert pays 2000";
}

}  // namespace
