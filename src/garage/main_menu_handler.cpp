/*
 * Runs the buy, select and unlock-by-advert controls for the car on show in the garage. The
 * showroom's OnCarShown event brings an index to CarShown, which sets the buttons from the stored
 * ownership flag and then the name. BuyCar and AdWatched each write that flag and go through
 * SpawnCar, which refreshes the buttons and has the showroom place the car again. One index picks
 * both the catalogue entry and the showroom object, so the two lists must be in the same order.
 */
#include "garage/main_menu_handler.h"

#include "ads/ads_helper.h"
#include "ads/ads_manager.h"
#include "analytics/analytics_man.h"
#include "localization/translator.h"
#include "platform/engine/event_kinds.h"
#include "platform/engine/event_stream.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/racing/car_catalogue.h"
#include "platform/racing/car_controller.h"
#include "platform/racing/showroom.h"
#include "platform/text/number_format.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "ui_animation/popups.h"

#include <fmt/format.h>

#include <limits>

namespace {

using Engine::Racing::CarEntry;
using Engine::Racing::Showroom;

// The race results pay into this same key; a change here has to be made there too.
constexpr const char* kCashKey = "Currency";

void SetActive(const Engine::Handle<Engine::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

bool RewardedLoaded() {
  const Tolven::Ads::RewardedAdUnit* unit =
      Tolven::Ads::AdsManager::GetRewarded(MainMenuHandler::kRewardedUnit);
  return unit && unit->IsLoaded();
}

std::string Whole(double value) {
  return Engine::Text::FormatFixed(value, 0);
}

}  // namespace

// Advert counts are kept by catalogue position, index 3 giving "a_3_w", while ownership goes by
// object name. Reordering the cars would hand saved counts to different cars.
std::string MainMenuHandler::AdsWatchedKey(int32_t index) {
  return fmt::format("a_{}_w", index);
}

void MainMenuHandler::OnCreate() {
  if (!showroom) {
    Engine::Log::Error("[MainMenuHandler]: No showroom set; the purchase buttons stay as built.", this);
    return;
  }
  showroom->OnCarShown += Engine::Delegate<int32_t>::Target::Bind(this, &MainMenuHandler::CarShown);
  // Stays false when no showroom was set, so OnDestroy removes only a listener that was added.
  listening = true;
}

void MainMenuHandler::OnEnable() {
  // The showroom may have shown its car before this handler existed (it sits in a
  // window that opens later), and an advert may have loaded since the buttons were
  // last set: take the shown car up again whenever the window opens.
  if (Showroom* s = showroom.Get())
    if (Engine::SceneObject* shown = s->CurrentCar(); shown && shown->ActiveSelf()) CarShown(s->carIndex);
}

void MainMenuHandler::OnDestroy() {
  // The listener is removed through a target bound to the same object and method as in OnCreate.
  // Left in place, it would point at a destroyed handler.
  if (listening)
    if (Showroom* s = showroom.Get())
      s->OnCarShown -= Engine::Delegate<int32_t>::Target::Bind(this, &MainMenuHandler::CarShown);
  listening = false;
}

void MainMenuHandler::RemapReferences(const ReferenceMap& map) {
  map.Remap(showroom);
  map.Remap(coinsMenu);
  map.Remap(buyCarButton);
  map.Remap(selectCarButton);
  map.Remap(modCarPanel);
  map.Remap(WatchAdBuyBttn);
  map.Remap(WatchAdAmountTxt);
  map.Remap(vehicleNameText);
  map.Remap(currentCar);
}

// The showroom has placed the car already; only the buttons and the name follow it.
void MainMenuHandler::CarShown(int32_t index) {
  carIndex = index;
  // If the index matches no car, the name and currentCar keep their former values.
  if (SetPurchaseButtons()) ShowCarDetails();
}

const CarEntry* MainMenuHandler::ShownEntry() const {
  return Engine::Racing::CarCatalogue::Instance().Car(carIndex);
}

// An empty result stands for no car: no showroom, an index outside the list or an empty slot.
// SetPurchaseButtons, BuyCar and AdWatched stop on it.
std::string MainMenuHandler::ShownObjectName() const {
  const Showroom* s = showroom.Get();
  if (!s || carIndex < 0 || static_cast<size_t>(carIndex) >= s->createdCars.size()) return {};
  const Engine::SceneObject* car = s->createdCars[static_cast<size_t>(carIndex)];
  return car ? car->Name() : std::string();
}

void MainMenuHandler::SpawnCar() {
  if (!SetPurchaseButtons()) return;
  // Needs no null test: SetPurchaseButtons succeeds only with a name from ShownObjectName, and
  // that takes a live showroom.
  Showroom* s = showroom.Get();
  s->carIndex = carIndex;
  s->PlaceShownCar();
  ShowCarDetails();
}

// The result tells whether the car was found, not whether it is owned. On false the buttons keep
// their former state.
bool MainMenuHandler::SetPurchaseButtons() {
  const CarEntry* car = ShownEntry();
  const std::string name = ShownObjectName();
  if (!car || name.empty()) {
    // A catalogue and a showroom that disagree: say so rather than price the wrong car.
    Engine::Log::Error(
        fmt::format("[MainMenuHandler]::SpawnCar: No car {} in both the catalogue and the showroom.",
                    carIndex),
        this);
    return false;
  }
  Engine::KeyValueStore& store = GetWorld().Store();
  const std::string owned = OwnedKey(name);
  // Free and unlocked cars get the ownership flag when they are shown, so the code below has a
  // single test. The flag stays in the store, so such a car remains owned even if it is given a
  // price later.
  if (car->price <= 0 || car->unlocked) store.SetInt(owned, 1);

  Engine::UI::Label* price =
      buyCarButton ? buyCarButton->GetComponentInChildren<Engine::UI::Label>(true) : nullptr;
  // A missing key reads as 0, and only the exact value 1 counts as owned.
  if (store.GetInt(owned, 0) == 1) {
    if (price) price->SetText("");
    SetActive(buyCarButton, false);
    SetActive(selectCarButton, true);
    SetActive(modCarPanel, true);
    return true;
  }
  SetActive(selectCarButton, false);
  SetActive(buyCarButton, true);
  // Tested at this moment only; an advert that loads later enables the button the next time this
  // method runs, for example when the window reopens.
  if (WatchAdBuyBttn) WatchAdBuyBttn->SetInteractable(RewardedLoaded());
  SetActive(modCarPanel, false);
  if (price) price->SetText(Whole(car->price));
  if (WatchAdAmountTxt) {
    // The label shows the adverts still to go: a RewardedPrice of 5 with 2 watched gives 3. The
    // subtraction is done in double, so a damaged count cannot overflow it.
    const int32_t watched = store.GetInt(AdsWatchedKey(carIndex), 0);
    WatchAdAmountTxt->SetText(Whole(static_cast<double>(car->RewardedPrice) - watched));
  }
  return true;
}

// Runs after the showroom has placed the car, so that CurrentController answers for the car now on
// show.
void MainMenuHandler::ShowCarDetails() {
  currentCar = showroom ? showroom->CurrentController() : nullptr;
  if (const CarEntry* car = ShownEntry(); car && vehicleNameText) vehicleNameText->SetText(car->vehicleName);
}

void MainMenuHandler::BuyCar() {
  const CarEntry* car = ShownEntry();
  const std::string name = ShownObjectName();
  if (!car || name.empty()) return;
  Engine::KeyValueStore& store = GetWorld().Store();
  const int32_t cash = store.GetInt(kCashKey, 0);
  // Exact cash is enough: a purse of 500 buys a car priced 500 and is left with 0.
  if (cash < car->price) {
    Engine::EventStream::Emit(
        Engine::EventKind::Shop,
        fmt::format("{} costs {}, the purse holds {}: not bought", name, car->price, cash));
    Popups* popups = Popups::Instance();
    if (!popups) {
      Engine::Log::Warning("[MainMenuHandler]::BuyCar: No Popups in the scene to say the cash is short.",
                           this);
      return;
    }
    Qor::VoidCallback onSubmit;
    // Unset in the scene: the showroom's cash panel, the one the whole menu shares.
    Engine::Handle<Engine::SceneObject> cashPanel = coinsMenu;
    if (!cashPanel && showroom) cashPanel = showroom->coinsMenu;
    // The popup's button is pressed after this method has returned, so the panel is captured as a
    // handle and tested again then.
    onSubmit += [menu = cashPanel] {
      Engine::Log::Info("test");
      if (menu) menu->SetActive(true);
    };
    popups->ShowPopup(Translator::Get("NotEnoughMoney", false), Translator::Get("NotEnoughMoneyMsg", false),
                      onSubmit, nullptr, Translator::Get("ok", false), Translator::Get("no", false));
    return;
  }
  store.SetInt(kCashKey, cash - car->price);  // cash >= price > 0: no overflow
  // Must be stored before SpawnCar, which reads the flag to swap the buy button for the select
  // button.
  store.SetInt(OwnedKey(name), 1);
  Engine::EventStream::Emit(Engine::EventKind::Shop, fmt::format("{} bought for {} cash, {} left", name,
                                                                 car->price, cash - car->price));
  SpawnCar();
  AnalyticsMan::LogEvent("buy_bttn_car", "car_name", name);
}

void MainMenuHandler::WatchAdToUnlock() {
  const std::string name = ShownObjectName();
  Qor::VoidCallback onEarnedReward;
  // The handler may be gone when the advert reports back; the callback then does nothing.
  onEarnedReward += [self = Engine::Handle<MainMenuHandler>(this)] {
    if (MainMenuHandler* handler = self.Get()) handler->AdWatched();
  };
  Tolven::Ads::AdsHelper::ShowRewarded(kRewardedUnit, "buy_car", onEarnedReward, nullptr);
  // Logged with the request, so it counts clicks and not earned rewards.
  AnalyticsMan::LogEvent("buy_bttn_car_ad", "car_name", name);
}

// The car shown when the reward arrives is the one it counts towards.
void MainMenuHandler::AdWatched() {
  const CarEntry* car = ShownEntry();
  const std::string name = ShownObjectName();
  if (!car || name.empty()) return;
  Engine::KeyValueStore& store = GetWorld().Store();
  const std::string key = AdsWatchedKey(carIndex);
  const int32_t stored = store.GetInt(key, 0);
  // A damaged counter at the top of the int range stays there instead of wrapping.
  const int32_t count = stored == std::numeric_limits<int32_t>::max() ? stored : stored + 1;
  // Saved after each advert, so progress is kept when the player turns to another car in between.
  store.SetInt(key, count);
  // With a RewardedPrice of 3, counts 1 and 2 end here, showing 2 and 1 left, and count 3 goes on
  // to unlock. A price of 1 or less unlocks with the first advert.
  if (count < car->RewardedPrice) {
    if (WatchAdAmountTxt) WatchAdAmountTxt->SetText(Whole(static_cast<double>(car->RewardedPrice) - count));
    Engine::EventStream::Emit(Engine::EventKind::Shop,
                              fmt::format("{}: advert {} of {} watched", name, count, car->RewardedPrice));
    return;
  }
  // The same flag a cash purchase sets, so both ways end in the same state; the purse is not
  // touched here.
  store.SetInt(OwnedKey(name), 1);
  Engine::EventStream::Emit(Engine::EventKind::Shop, fmt::format("{} unlocked by its advert {} of {}", name,
                                                                 count, car->RewardedPrice));
  SpawnCar();
}
