/*
 * Gives the shop tests a world in which a press can be judged by the store, the shown car and the
 * button's own pieces. The constructor installs the catalogue, then builds cars, cash panel and
 * dialog to match it. A test sets cash or stored keys, adds buttons, and runs frames with Step
 * around each press. Every Add function overwrites parts, so a test with several buttons copies
 * the pieces it still needs before adding the next.
 */
#pragma once
// A garage for the shop's buttons: the ad layer's world (one rewarded unit
// "rewarded", loads answered after 15 frames), a showroom of two cars (Car_1 red,
// Car_2 blue, both without stored state) over three wheel sets, an inactive
// "Cash Panel" as the showroom's cash panel, and a dialog whose title tells
// whether it opened. Buttons are built as the shop builds them: a "Lock" image,
// a "Selected" mark and a price label inside a "Price" container.
#include "ads/ads_fixture.h"
#include "app/back_manager.h"
#include "garage/modification_color.h"
#include "garage/modification_upgrade.h"
#include "garage/modification_wheel.h"
#include "platform/racing/car_catalogue.h"
#include "platform/racing/modification_handler.h"
#include "platform/racing/showroom.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "ui_animation/popups.h"
#include "ui_animation/ui_animator.h"

#include <string>

namespace Testing {

// Green is neither car's factory colour, so a car that turns green has been painted by a button.
inline const Engine::Color kRed(1, 0, 0, 1);
inline const Engine::Color kBlue(0, 0, 1, 1);
inline const Engine::Color kGreen(0, 1, 0, 1);

class ShopFixture : public AdsFixture {
 protected:
  using Car = Engine::Racing::ModificationHandler;

  // The unit is a reference and has to be bound here, before the body runs.
  ShopFixture() : unit(AddRewarded("rewarded", "unit/shop")) {
    Engine::Racing::CarCatalogue catalogue;
    catalogue.Cars = {{"Falcon", "Car_1", true, 0, 0, kRed, 0}, {"Heron", "Car_2", true, 0, 0, kBlue, 0}};
    // Set 1 is for sale at 300. Set 2 has a price of 500 but is given away, which separates the
    // flag from the price.
    catalogue.Wheels = {{0, true}, {300, false}, {500, true}};
    Engine::Racing::CarCatalogue::SetInstance(catalogue);

    // Stays open until the constructor returns, because components are added before the fields
    // they depend on are filled in.
    Engine::World::LifecycleBatch batch(W());
    Make("[BackManager]")->AddComponent<Qor::BackManager>();
    Engine::SceneObject* room = Make("Showroom");
    showroom = room->AddComponent<Engine::Racing::Showroom>();
    for (const auto& entry : catalogue.Cars) {
      Engine::SceneObject* car = Make(entry.objectName.c_str(), room);
      car->SetActive(false);  // the handler reads its state when the car first appears
      auto* mods = car->AddComponent<Car>();
      mods->DefaultBodyColor = entry.DefaultBodyColor;
      mods->WheelCount = static_cast<int32_t>(catalogue.Wheels.size());
      // Cars are added in catalogue order, so ShowCar(1) means Car_2.
      showroom->createdCars.push_back(car);
    }
    cashPanel = Make("Cash Panel");
    cashPanel->SetActive(false);
    showroom->coinsMenu = cashPanel;

    Engine::SceneObject* host = Make("Popups");
    Engine::SceneObject* dialog = Make("Dialog", host);
    dialog->SetActive(false);
    popups = host->AddComponent<Popups>();
    popups->UIContainer = dialog;
    auto* animator = host->AddComponent<UIAnimation::UIAnimator>();
    animator->rootElement = dialog;
    popups->uiAnimator = animator;
    popups->Title = Make("Title", dialog)->AddComponent<Engine::UI::Label>();
    list = Make("List");
  }

  Car* Shown() const { return showroom->CurrentModifications(); }
  int Cash() { return W().Store().GetInt("Currency", 0); }
  void SetCash(int cash) { W().Store().SetInt("Currency", cash); }
  // Reads the title rather than the container's active state, so a title left by an earlier press
  // still counts as opened.
  bool PopupOpened() const { return !popups->Title->Text().empty(); }
  bool Has(const std::string& key) { return W().Store().HasKey(key); }
  // For Car_1 and green this gives Car_1OwnedColorRGBA(0.000, 1.000, 0.000, 1.000).
  static std::string Owned(const char* car, const char* colour) {
    return std::string(car) + "OwnedColor" + colour;
  }

  struct Parts {
    Engine::UI::Image* lock = nullptr;
    Engine::SceneObject* selected = nullptr;
    Engine::SceneObject* price = nullptr;  // the label's container
    Engine::UI::Label* label = nullptr;
  };
  // The label sits inside the price container, so hiding the container hides the text too. Colour
  // and wheel buttons are not handed the lock or the mark and must find them among their children.
  Parts AddParts(Engine::SceneObject* button) {
    Parts p;
    p.lock = Make("Lock", button)->AddComponent<Engine::UI::Image>();
    p.selected = Make("Selected", button);
    p.price = Make("Price", button);
    p.label = Make("Text", p.price)->AddComponent<Engine::UI::Label>();
    return p;
  }

  ModificationColor* AddColor(const Engine::Color& c, int price, bool watchAd = false,
                              bool defaultSlot = false) {
    Engine::World::LifecycleBatch batch(W());
    Engine::SceneObject* o = Make("Paint", list);
    auto* b = o->AddComponent<ModificationColor>();
    parts = AddParts(o);
    b->pickedColor = c;
    b->colorPrice = price;
    b->WatchAdToBuy = watchAd;
    b->IsDefaultCarSlot = defaultSlot;
    b->PriceLabel = parts.price;
    b->priceLabelText = parts.label;
    b->WatchAdLabel = Make("Watch Ad", o);
    b->PreviewImage = o->AddComponent<Engine::UI::Image>();
    return b;
  }
  // No price is passed: the button takes it from the catalogue by its index, which is how set 1
  // comes to show 300.
  ModificationWheel* AddWheel(int index) {
    Engine::World::LifecycleBatch batch(W());
    Engine::SceneObject* o = Make("Wheel", list);
    auto* b = o->AddComponent<ModificationWheel>();
    parts = AddParts(o);
    b->wheelIndex = index;
    return b;
  }
  // Unlike the other two builders, this one makes the children before adding the component. The
  // limit mark is not assigned here either; the component has to pick it up itself.
  ModificationUpgrade* AddUpgrade(UpgradeClass c, int price, bool byAd = false) {
    Engine::World::LifecycleBatch batch(W());
    Engine::SceneObject* o = Make("Upgrade", list);
    Make("Limit-reached", o);
    parts = AddParts(o);
    Engine::SceneObject* levels = Make("Levels", o);
    auto* b = o->AddComponent<ModificationUpgrade>();
    b->upgradeClass = c;
    b->upgradePrice = price;
    b->BuyWithRewardedAd = byAd;
    b->priceLabel = parts.label;
    b->priceImage = parts.lock;
    b->upgradeLevel = Make("Level", levels)->AddComponent<Engine::UI::Label>();
    return b;
  }
  void LoadAd() {
    unit.LoadAd();
    // Two frames more than the 15 a load takes to be answered.
    Step(17);
  }

  Tolven::Ads::RewardedAdUnit& unit;
  Engine::Racing::Showroom* showroom = nullptr;
  Engine::SceneObject* cashPanel = nullptr;
  Popups* popups = nullptr;
  Engine::SceneObject* list = nullptr;
  Parts parts;  // of the button added last
};

}  // namespace Testing
