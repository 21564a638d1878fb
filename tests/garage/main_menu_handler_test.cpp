// The showroom's purchases: ownership on sight, cash purchases at and below the
// price, the unlock by a count of watched adverts, and the keys cars share.
#include "garage_fixture.h"

#include "garage/main_menu_handler.h"
#include "localization/translator.h"
#include "platform/racing/car_controller.h"
#include "platform/racing/showroom.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "ui_animation/popups.h"
#include "ui_animation/ui_animator.h"

#include <gtest/gtest.h>

namespace {

using Engine::SceneObject;
using Engine::Racing::Showroom;

// "Showroom" with one car object per catalogue entry on a spawn point at (3, 0, 7);
// "Purchase" with the handler and its buttons; "Popups", a dialog that opens at once.
class ShowroomPurchase : public Testing::GarageFixture {
 protected:
  // Sets the catalogue and loads the adverts before the handler exists, so the rewarded unit is
  // ready when the first car is shown. With `withAds` false no unit is added at all. `cars` is
  // copied into the catalogue, because BuildObjects still needs the list afterwards.
  void Build(std::vector<Engine::Racing::CarEntry> cars, bool withAds = true) {
    UseCatalogue(cars);
    if (withAds) LoadAds();
    {
      // The inner scope closes the batch once all references are wired, and before the step that
      // starts the showroom.
      Engine::World::LifecycleBatch batch(W());
      BuildObjects(cars);
    }
    Step();  // the showroom starts and shows the selected car, car 0
  }

  // createdCars is filled in catalogue order, so one index names both a car's entry and its
  // object. Object names may repeat, which the twin test relies on.
  void BuildObjects(const std::vector<Engine::Racing::CarEntry>& cars) {
    SceneObject* room = Make("Showroom");
    showroom = room->AddComponent<Showroom>();
    showroom->carSpawnLocation = Make("Car Spawn", room);
    showroom->carSpawnLocation->SetPosition({3, 0, 7});
    for (const auto& car : cars) {
      SceneObject* o = Make(car.objectName.c_str(), room);
      o->AddComponent<Engine::Racing::CarController>();
      o->SetActive(false);
      showroom->createdCars.push_back(o);
    }
    SceneObject* purchase = Make("Purchase");
    // The price label and the advert button are children of this object, so hiding it for an owned
    // car hides them too.
    buy = Make("Buy", purchase);
    buy->AddComponent<Engine::UI::Button>();
    // The handler is not given this label; the tests expect the price to turn up in it as the
    // child of the buy button.
    price = Make("Label", buy)->AddComponent<Engine::UI::Label>();
    watchAd = Make("Watch Ad", buy)->AddComponent<Engine::UI::Button>();
    remaining = Make("Label", watchAd->GetSceneObject())->AddComponent<Engine::UI::Label>();
    select = Make("Select", purchase);
    customize = Make("Customize", purchase);
    coins = Make("Coins Menu", purchase);
    coins->SetActive(false);
    handler = purchase->AddComponent<MainMenuHandler>();
    handler->showroom = showroom;
    handler->buyCarButton = buy;
    handler->selectCarButton = select;
    handler->modCarPanel = customize;
    handler->coinsMenu = coins;
    handler->WatchAdBuyBttn = watchAd;
    handler->WatchAdAmountTxt = remaining;
    handler->vehicleNameText = Make("Name", purchase)->AddComponent<Engine::UI::Label>();
    BuildPopups();
  }

  // The Popups component sits on the active host while its dialog starts inactive, so the dialog's
  // active flag tells a test whether a popup has been opened.
  void BuildPopups() {
    SceneObject* host = Make("Popups");
    SceneObject* dialog = Make("Dialog", host);
    dialog->SetActive(false);
    popups = host->AddComponent<Popups>();
    popups->UIContainer = dialog;
    popups->Title = Make("Title", dialog)->AddComponent<Engine::UI::Label>();
    popups->Message = Make("Message", dialog)->AddComponent<Engine::UI::Label>();
    popups->TwoBttnsGroup = Make("Two", dialog);
    popups->OkBttnText = Make("OK", dialog)->AddComponent<Engine::UI::Label>();
    popups->CancelBttnText = Make("Cancel", dialog)->AddComponent<Engine::UI::Label>();
    auto* animator = host->AddComponent<UIAnimation::UIAnimator>();
    animator->rootElement = dialog;
    popups->uiAnimator = animator;
  }

  // The extra frame lets the handler follow the change of car before a test reads its buttons and
  // texts.
  void Show(int index) {
    showroom->ShowCar(index);
    Step();
  }
  // Ownership is the stored number 1 under the object name plus "Owned"; a missing key reads as 0,
  // not owned.
  bool Owned(const std::string& objectName) { return W().Store().GetInt(objectName + "Owned", 0) == 1; }
  // This and ShowsPurchaseButtons are not opposites: a mix, such as buy and select both active,
  // makes both false. Tests therefore ask for the one they expect instead of negating the other.
  bool ShowsOwnedButtons() const {
    return !buy->ActiveSelf() && select->ActiveSelf() && customize->ActiveSelf();
  }
  bool ShowsPurchaseButtons() const {
    return buy->ActiveSelf() && !select->ActiveSelf() && !customize->ActiveSelf();
  }

  Showroom* showroom = nullptr;
  MainMenuHandler* handler = nullptr;
  SceneObject *buy = nullptr, *select = nullptr, *customize = nullptr, *coins = nullptr;
  Engine::UI::Label *price = nullptr, *remaining = nullptr;
  Engine::UI::Button* watchAd = nullptr;
  Popups* popups = nullptr;
};

TEST_F(ShowroomPurchase, FreeAndCatalogueUnlockedCarsAreOwnedOnSightWithoutAnEvent) {
  Build({Car("Free", "Car_1", 0, 0), Car("Below", "Car_2", -5, 2), Car("Given", "Car_3", 9000, 4, true),
         Car("Priced", "Car_4", 1500, 3)});
  // A starting balance exposes a free car that goes through a cash purchase: paying the price of
  // -5 would turn 100 into 105.
  W().Store().SetInt("Currency", 100);
  struct Case {
    const char* name;
    int index;
    bool owned;
    const char* price;
  } cases[] = {
      {"price 0 is free", 0, true, ""},
      {"a negative price is free too", 1, true, ""},
      {"unlocked in the catalogue despite a price", 2, true, ""},
      {"a priced car waits for its purchase", 3, false, "1500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.index);
    const std::string object = showroom->createdCars[static_cast<size_t>(c.index)]->Name();
    EXPECT_EQ(Owned(object), c.owned);
    EXPECT_EQ(c.owned ? ShowsOwnedButtons() : ShowsPurchaseButtons(), true);
    EXPECT_EQ(price->Text(), c.price);
    // the shown car stands on the spawn point, the only one active
    EXPECT_TRUE(showroom->createdCars[static_cast<size_t>(c.index)]->ActiveSelf());
    EXPECT_EQ(showroom->createdCars[static_cast<size_t>(c.index)]->Position(), Engine::Vec3(3, 0, 7));
    EXPECT_EQ(handler->currentCar.Get(), showroom->CurrentController());
  }
  // The loop ended on the priced car, so this is its full count of 3 adverts, none watched yet.
  EXPECT_EQ(remaining->Text(), "3");
  EXPECT_TRUE(watchAd->Interactable()) << "the rewarded unit is loaded";
  EXPECT_EQ(Cash(), 100);
  EXPECT_TRUE(CarNamesOf("buy_bttn_car").empty());
}

TEST_F(ShowroomPurchase, CashAtThePriceBuysAndOneShortOpensThePopupAndSpendsNothing) {
  struct Case {
    const char* name;
    int cash;
    bool bought;
    int cashAfter;
  } cases[] = {
      {"exactly the price leaves 0", 1500, true, 0},
      {"more than the price", 2000, true, 500},
      {"one short", 1499, false, 1499},
  };
  Build({Car("Free", "Car_1", 0, 0), Car("Priced", "Car_2", 1500, 3)});
  // The rows share one world. The refused purchase comes last, so both bought rows see a dialog
  // that has not been opened yet.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before may have bought the car. Ownership and cash are reset before Show, which
    // brings the buttons back in line with the store.
    W().Store().DeleteKey("Car_2Owned");
    W().Store().SetInt("Currency", c.cash);
    Show(1);
    // Events pile up over the rows, so each row compares with the count just before its own
    // purchase.
    const size_t before = CarNamesOf("buy_bttn_car").size();
    handler->BuyCar();
    EXPECT_EQ(Cash(), c.cashAfter);
    EXPECT_EQ(Owned("Car_2"), c.bought);
    EXPECT_EQ(CarNamesOf("buy_bttn_car").size(), before + (c.bought ? 1 : 0));
    EXPECT_EQ(c.bought ? ShowsOwnedButtons() : ShowsPurchaseButtons(), true);
    EXPECT_EQ(popups->UIContainer->ActiveSelf(), !c.bought);
    if (c.bought) continue;
    EXPECT_EQ(popups->Title->Text(), Translator::Get("NotEnoughMoney", false));
    EXPECT_EQ(popups->Message->Text(), Translator::Get("NotEnoughMoneyMsg", false));
    EXPECT_EQ(popups->OkBttnText->Text(), Translator::Get("ok", false));
    EXPECT_EQ(popups->CancelBttnText->Text(), Translator::Get("no", false));
    EXPECT_FALSE(popups->CancelOnClick) << "no cancel action";
    popups->OkOnClick();  // the dialog's submit
    EXPECT_TRUE(coins->ActiveSelf()) << "the cash panel opens";
    EXPECT_TRUE(log.Contains("test"));
  }
  // One event for each of the two bought rows; the refused one adds none.
  EXPECT_EQ(CarNamesOf("buy_bttn_car"), (std::vector<std::string>{"Car_2", "Car_2"}));
}

TEST_F(ShowroomPurchase, ThreeWatchedAdvertsUnlockACarAndAClosedOneCountsNothing) {
  Build({Car("Free", "Car_1", 0, 0), Car("Priced", "Car_2", 15000, 3)});
  Show(1);
  EXPECT_EQ(remaining->Text(), "3");
  // ad, watched to the end?  -> remaining, owned
  const struct {
    bool watched;
    const char* remaining;
    // The car needs 3 watched adverts. The first leaves 2, the closed one changes nothing, the
    // third leaves 1 and the fourth completes the count. The label still reads "1" then: once the
    // car is owned its text is not brought down to 0.
    bool owned;
  } ads[] = {{true, "2", false}, {false, "2", false}, {true, "1", false}, {true, "1", true}};
  int count = 0;
  for (const auto& ad : ads) {
    SCOPED_TRACE(++count);
    Step(60);  // the unit has reloaded after the last ad (1 s, then a 0.5 s load)
    handler->WatchAdToUnlock();
    EndAd(ad.watched);
    EXPECT_EQ(remaining->Text(), ad.remaining);
    EXPECT_EQ(Owned("Car_2"), ad.owned);
  }
  // The count is stored under the car's index, here 1, and holds the three watched adverts without
  // the closed one.
  EXPECT_EQ(W().Store().GetInt("a_1_w", 0), 3);
  EXPECT_TRUE(ShowsOwnedButtons());
  EXPECT_EQ(price->Text(), "");
  EXPECT_EQ(CarNamesOf("buy_bttn_car_ad").size(), 4u) << "every request is logged, watched or not";
  EXPECT_EQ(Cash(), 0);
}

// Without LoadAds there is no unit to show. The request is still logged, while the stored count
// and the label stay as they were.
TEST_F(ShowroomPurchase, AnUnlockRequestWithoutALoadedAdvertChangesNothingButItsEvent) {
  Build({Car("Priced", "Car_1", 500, 2)}, /*withAds=*/false);
  Show(0);
  EXPECT_FALSE(watchAd->Interactable());
  handler->WatchAdToUnlock();
  Step(10);
  EXPECT_FALSE(Network().EndShownAd(true)) << "nothing was shown";
  EXPECT_EQ(W().Store().GetInt("a_0_w", 0), 0);
  EXPECT_EQ(remaining->Text(), "2");
  EXPECT_EQ(CarNamesOf("buy_bttn_car_ad"), (std::vector<std::string>{"Car_1"}));
}

TEST_F(ShowroomPurchase, TwoCarsOfOneObjectNameShareTheirOwnershipButNotTheirAdvertCount) {
  Build({Car("Free", "Car_1", 0, 0), Car("Twin A", "Twin", 800, 3), Car("Twin B", "Twin", 900, 3)});
  // Two adverts already watched for index 1. Were the count keyed by object name, the car at index
  // 2 would show 1 remaining instead of 3.
  W().Store().SetInt("a_1_w", 2);
  Show(2);
  EXPECT_EQ(remaining->Text(), "3") << "the advert count is keyed by the index";
  // Exactly the price of the car at index 1. Its twin costs 900, so the final balance of 0 also
  // shows that the second car became owned without a charge.
  W().Store().SetInt("Currency", 800);
  Show(1);
  handler->BuyCar();
  Show(2);
  EXPECT_TRUE(ShowsOwnedButtons()) << "bought as its twin";
  // Shared ownership does not merge the entries: the name shown is still the vehicle name of the
  // entry at index 2.
  EXPECT_EQ(handler->vehicleNameText->Text(), "Twin B");
  EXPECT_EQ(Cash(), 0);
}

}  // namespace
