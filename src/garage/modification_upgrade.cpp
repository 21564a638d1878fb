/*
 * Sells upgrades for the shown car, where a button stands either for a levelled property or for an
 * item owned once. Each frame the button reads the car's state, derives `fullyUpgraded` from it
 * and redraws the price, the lock and the limit mark. A press checks the purse and pays, or shows
 * an advert, and both ways end in UnlockStep, which changes the car and records the result. Every
 * access to the car goes through Applier, which first moves the button to the car now shown.
 */
#include "garage/modification_upgrade.h"

#include "ads/ads_helper.h"
#include "analytics/analytics_man.h"
#include "garage/shop_context.h"
#include "platform/engine/scene_object.h"
#include "platform/racing/modification_handler.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include <fmt/core.h>

#include <algorithm>
#include <string>

namespace {

using Engine::Racing::ModificationHandler;

constexpr const char* kAdUnit = "rewarded";
constexpr const char* kAdPlacement = "car_upgrade";

void SetShown(Engine::SceneObject* o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

void SetText(Engine::UI::Label* label, const std::string& text) {
  if (label && label->Text() != text) label->SetText(text);
}

// The level of a levelled class; -1 for the items.
int LevelOf(const ModificationHandler& car, UpgradeClass c) {
  switch (c) {
    case UpgradeClass::Speed:
      return car.SpeedLevel();
    case UpgradeClass::Handling:
      return car.HandlingLevel();
    case UpgradeClass::Brake:
      return car.BrakeLevel();
    default:
      // -1 lies below every level, so an item would look unfinished in a level test; OnUpdate
      // therefore asks IsItem first.
      return -1;
  }
}

bool Owns(const ModificationHandler& car, UpgradeClass c) {
  switch (c) {
    case UpgradeClass::Siren:
      return car.HasSiren();
    case UpgradeClass::NOS:
      return car.HasNitro();
    case UpgradeClass::Turbo:
      return car.HasTurbo();
    default:
      // Levelled classes are never "owned"; their progress comes from LevelOf.
      return false;
  }
}

bool IsItem(UpgradeClass c) {
  return c == UpgradeClass::Siren || c == UpgradeClass::NOS || c == UpgradeClass::Turbo;
}

void GiveItem(ModificationHandler& car, UpgradeClass c) {
  switch (c) {
    case UpgradeClass::Siren:
      car.GiveSiren();
      break;
    case UpgradeClass::NOS:
      car.GiveNitro();
      break;
    case UpgradeClass::Turbo:
      car.GiveTurbo();
      break;
    default:
      break;
  }
}

}  // namespace

const char* UpgradeClassName(UpgradeClass c) {
  switch (c) {
    case UpgradeClass::Speed:
      return "Speed";
    case UpgradeClass::Handling:
      return "Handling";
    case UpgradeClass::Brake:
      return "Brake";
    case UpgradeClass::Siren:
      return "Siren";
    case UpgradeClass::NOS:
      return "NOS";
    case UpgradeClass::Turbo:
      return "Turbo";
  }
  // Reached only by a value outside the enum, since each enumerator returns above. A new
  // enumerator needs a case here and in the helpers above.
  return "?";
}

void ModificationUpgrade::OnCreate() {
  // Replaces whatever the scene has set. Without such a child the handle is null and the limit
  // mark is simply not drawn.
  limitReached = GetSceneObject()->Find("Limit-reached");
}

void ModificationUpgrade::OnEnable() {
  applier = ShopContext::CurrentCar();
}

ModificationHandler* ModificationUpgrade::Applier() {
  ModificationHandler* shown = ShopContext::CurrentCar();
  // Moves only when a car is shown. With none, the last car is kept, so a caller may still get a
  // car after the showroom has stopped reporting one.
  if (shown && shown != applier.Get()) applier = shown;
  return applier.Get();
}

void ModificationUpgrade::OnUpdate() {
  ModificationHandler* car = Applier();
  if (!car) return;
  Engine::SceneObject* levelHolder = upgradeLevel ? upgradeLevel->GetSceneObject()->Parent() : nullptr;

  // how far the car has come
  if (!IsItem(upgradeClass)) {
    // With levels 0 to 5, level 4 still offers a step and level 5 is finished. The branch also
    // undoes the finished look after a switch to a less upgraded car.
    if (LevelOf(*car, upgradeClass) < ModificationHandler::kMaxLevel) {
      fullyUpgraded = false;
      SetShown(limitReached.Get(), false);
      SetShown(levelHolder, true);
    } else {
      fullyUpgraded = true;
      // The level holder is hidden only in the frame that turns the limit mark on. A button
      // without that mark keeps its holder in view.
      if (limitReached && !limitReached->ActiveSelf()) {
        limitReached->SetActive(true);
        SetShown(levelHolder, false);
      }
    }
  } else {
    fullyUpgraded = Owns(*car, upgradeClass);
  }

  // the price or "UPGRADED"
  Engine::SceneObject* lock = priceImage ? priceImage->GetSceneObject() : nullptr;
  if (fullyUpgraded) {
    SetShown(lock, false);
    SetText(priceLabel.Get(), "UPGRADED");
    // This is where an item gets its limit mark, as the level branch above does not run for it.
    SetShown(limitReached.Get(), true);
  } else {
    SetShown(lock, true);
    SetText(priceLabel.Get(), std::to_string(upgradePrice));
    SetShown(limitReached.Get(), false);
  }
}

void ModificationUpgrade::OnClick() {
  ModificationHandler* car = Applier();
  if (!car) return;
  const int32_t cash = ShopContext::Cash();
  if (fullyUpgraded && IsItem(upgradeClass)) GiveItem(*car, upgradeClass);  // owned already: no change

  if (BuyWithRewardedAd) {
    // The reward may arrive after the shop has gone.
    Engine::Handle<ModificationUpgrade> self(this);
    Tolven::Ads::AdsHelper::ShowRewarded(
        kAdUnit, kAdPlacement,
        [self] {
          if (self) self->UnlockStep();
        },
        nullptr);
    return;
  }
  // A price below zero is free, never a payout.
  const int32_t price = std::max(upgradePrice, 0);
  if (cash < price) {
    // A finished button stays quiet here: a short purse matters only while there is something left
    // to buy.
    if (!fullyUpgraded) {
      ShopContext::Timeline(fmt::format("{} cannot buy a {} step: it costs {}, the cash is {}",
                                        car->CarName(), UpgradeClassName(upgradeClass), price, cash));
      ShopContext::ShowNotEnoughMoney();
    }
    return;
  }
  // Returns before any cash is taken. The flag is the one found by the last OnUpdate.
  if (fullyUpgraded) return;

  // buy the step
  const int32_t now = ShopContext::Cash();
  if (now < price) {
    ShopContext::ShowNotEnoughMoney();
    return;
  }
  // The debit comes before UnlockStep so that its timeline entry shows the remaining cash.
  ShopContext::SetCash(now - price);
  UnlockStep();
}

void ModificationUpgrade::UnlockStep() {
  ModificationHandler* car = Applier();
  if (!car) return;
  const int before = LevelOf(*car, upgradeClass);
  switch (upgradeClass) {
    case UpgradeClass::Speed:
    case UpgradeClass::Handling:
    case UpgradeClass::Brake: {
      // An advert's reward arrives without the `fullyUpgraded` test of OnClick, so the limit is
      // checked again here. With a maximum of 5, level 4 passes (4 > 4 is false) and level 5
      // returns.
      if (before > ModificationHandler::kMaxLevel - 1) return;
      if (upgradeClass == UpgradeClass::Speed) car->UpgradeSpeed();
      if (upgradeClass == UpgradeClass::Handling) car->UpgradeHandling();
      if (upgradeClass == UpgradeClass::Brake) car->UpgradeBrake();
      const char* kind = upgradeClass == UpgradeClass::Speed      ? "speed"
                         : upgradeClass == UpgradeClass::Handling ? "handling"
                                                                  : "brake";
      // Read again after the upgrade, so that the event and the timeline carry the new level and
      // not `before`.
      const int level = LevelOf(*car, upgradeClass);
      // The 0 is a fixed character, not padding: speed reaching level 3 logs
      // "bttn_upgrade_speed_level03".
      AnalyticsMan::LogEvent(fmt::format("bttn_upgrade_{}_level0{}", kind, level));
      ShopContext::Timeline(
          fmt::format("{} {} level {}; cash {}", car->CarName(), kind, level, ShopContext::Cash()));
      return;
    }
    default:
      // Keeps a repeated reward from giving the item, and reporting it, a second time.
      if (Owns(*car, upgradeClass)) return;
      GiveItem(*car, upgradeClass);
      ShopContext::Timeline(fmt::format("{} got the {}; cash {}", car->CarName(),
                                        UpgradeClassName(upgradeClass), ShopContext::Cash()));
      return;
  }
}

void ModificationUpgrade::RemapReferences(const ReferenceMap& map) {
  // The car handle is remapped along with the widgets; a handle field added to the class needs its
  // own line here.
  map.Remap(applier);
  map.Remap(priceLabel);
  map.Remap(upgradeLevel);
  map.Remap(priceImage);
  map.Remap(limitReached);
}
