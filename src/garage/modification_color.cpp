/*
 * Drives the paint buttons of the shop by polling. While a car is shown, a button builds a store
 * key from that car and its colour each frame, reads ownership back and redraws the lock, the
 * price and the selection mark from it. A press acts on the ownership last found: it either paints
 * the car or starts a purchase, and a completed purchase writes the key and presses the button
 * again to paint. The enabled buttons share one callback list, through which a press clears their
 * marks. The list component hides colours that repeat the factory paint.
 */
#include "garage/modification_color.h"

#include "ads/ads_helper.h"
#include "ads/ads_manager.h"
#include "ads/rewarded_ad_unit.h"
#include "garage/color_text.h"
#include "garage/shop_context.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/racing/modification_handler.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

constexpr const char* kAdUnit = "rewarded";
constexpr const char* kAdPlacement = "buy_color";

// Touches the object only when its state differs, because OnUpdate calls this every frame. A null
// object is ignored.
void SetShown(Engine::SceneObject* o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

void SetText(Engine::UI::Label* label, const std::string& text) {
  if (label && label->Text() != text) label->SetText(text);
}

}  // namespace

std::string ModificationColor::OwnershipKey(const Engine::Color& color) {
  // OnUpdate and CompletePurchase build the same key by hand; all three must change together, or
  // bought colours would read as locked.
  Engine::Racing::ModificationHandler* car = ShopContext::CurrentCar();
  return car ? car->CarName() + "OwnedColor" + ColorText(color) : std::string();
}

void ModificationColor::OnEnable() {
  // A handle set in the scene wins. The child is looked up only for an empty one, and a missing
  // child leaves it null, which the later code allows for.
  if (!priceImage)
    if (Engine::SceneObject* lock = GetSceneObject()->Find("Lock"))
      priceImage = lock->GetComponent<Engine::UI::Image>();
  if (!selectedImage) selectedImage = GetSceneObject()->Find("Selected");
  *deselectButtons += Qor::VoidCallback::Target::Bind(this, &ModificationColor::DeselectButton);
  // Every mark goes; the frame's step puts back the one the car wears.
  Qor::VoidCallback all = *deselectButtons;
  all();
}

void ModificationColor::OnDisable() {
  *deselectButtons -= Qor::VoidCallback::Target::Bind(this, &ModificationColor::DeselectButton);
}

void ModificationColor::DeselectButton() {
  SetShown(selectedImage.Get(), false);
}

void ModificationColor::OnUpdate() {
  Engine::Racing::ModificationHandler* car = ShopContext::CurrentCar();
  if (!car) return;  // no car shown: nothing to own or wear
  // The default slot takes the shown car's factory colour before it keys anything:
  // keyed with the colour it held before (white at first, the previous car's after
  // a switch), its free first frame would give the car that colour for nothing.
  if (IsDefaultCarSlot) {
    pickedColor = car->DefaultBodyColor;
    if (PreviewImage) PreviewImage->SetColor(pickedColor);
  }
  const std::string text = ColorText(pickedColor);
  const std::string key = car->CarName() + "OwnedColor" + text;
  Engine::KeyValueStore& store = GetWorld().Store();

  // ownership, from the store
  if (colorPrice <= 0 && !unlocked) {
    store.SetInt(key, 1);
    unlocked = true;
  }
  // The presence of the key decides, not its value. After a car switch `unlocked` still holds the
  // previous car's answer, so a free colour may skip the write above for one frame, read false
  // here and get its key on the next.
  unlocked = store.HasKey(key);

  // the price or "UNLOCKED"
  Engine::SceneObject* lock = priceImage ? priceImage->GetSceneObject() : nullptr;
  if (unlocked) {
    SetShown(lock, false);
    SetText(priceLabelText.Get(), "UNLOCKED");
    SetShown(WatchAdLabel.Get(), false);
    SetShown(PriceLabel.Get(), false);
  } else {
    SetShown(WatchAdLabel.Get(), WatchAdToBuy);
    SetShown(PriceLabel.Get(), !WatchAdToBuy);
    if (!WatchAdToBuy) {
      SetShown(lock, true);
      SetText(priceLabelText.Get(), std::to_string(colorPrice));
    }
  }

  // The mark follows the colour the car reports, whatever a press has set. Both sides are compared
  // as text, the form the keys use.
  if (selectedImage) SetShown(selectedImage.Get(), ColorText(car->BodyColor()) == text);
}

void ModificationColor::OnClick() {
  if (!unlocked) {
    Purchase();
    return;
  }
  Qor::VoidCallback all = *deselectButtons;
  // This button's own target is in the list too, so the marks are cleared before its own is set;
  // the other way round, the press would hide it again.
  all();
  SetShown(selectedImage.Get(), true);
  if (Engine::Racing::ModificationHandler* car = ShopContext::CurrentCar()) {
    car->ChangeChassisColor(pickedColor);
    ShopContext::Timeline(fmt::format("{} wears colour {}", car->CarName(), ColorText(pickedColor)));
  }
}

void ModificationColor::Purchase() {
  Engine::Racing::ModificationHandler* car = ShopContext::CurrentCar();
  if (!car) return;
  const int32_t cash = ShopContext::Cash();
  if (!WatchAdToBuy) {
    // A price below zero is free, never a payout.
    const int32_t price = std::max(colorPrice, 0);
    if (cash >= price) {
      // Cash is taken first so that the timeline entry in CompletePurchase reports what is left.
      // At a price of 500, a purse of 500 buys and ends at 0, while 499 is refused.
      ShopContext::SetCash(cash - price);
      CompletePurchase("cash");
    } else {
      ShopContext::Timeline(fmt::format("{} cannot buy colour {}: it costs {}, the cash is {}",
                                        car->CarName(), ColorText(pickedColor), price, cash));
      ShopContext::ShowNotEnoughMoney();
    }
    return;
  }
  Tolven::Ads::RewardedAdUnit* unit = Tolven::Ads::AdsManager::GetRewarded(kAdUnit);
  if (!unit || !unit->IsLoaded()) return;  // no ad to watch: the press does nothing
  // The reward may arrive after the shop has gone.
  Engine::Handle<ModificationColor> self(this);
  Tolven::Ads::AdsHelper::ShowRewarded(
      kAdUnit, kAdPlacement,
      [self] {
        if (self) self->CompletePurchase("a rewarded ad");
      },
      nullptr);
}

void ModificationColor::CompletePurchase(const char* paidWith) {
  // Looked up again because a reward comes back later, when another car or none may be shown.
  // Without a car nothing is written.
  Engine::Racing::ModificationHandler* car = ShopContext::CurrentCar();
  if (!car) return;
  GetWorld().Store().SetInt(car->CarName() + "OwnedColor" + ColorText(pickedColor), 1);
  // Must be set before the OnClick below, which would otherwise find the colour locked and start a
  // second purchase.
  unlocked = true;
  ShopContext::Timeline(fmt::format("{} bought colour {} with {}; cash {}", car->CarName(),
                                    ColorText(pickedColor), paidWith, ShopContext::Cash()));
  OnClick();
}

void ModificationColor::RemapReferences(const ReferenceMap& map) {
  map.Remap(PreviewImage);
  map.Remap(WatchAdLabel);
  map.Remap(PriceLabel);
  map.Remap(priceLabelText);
  map.Remap(priceImage);
  map.Remap(selectedImage);
}

// --- the list ---------------------------------------------------------------------

void ColorModsRoot::OnUpdate() {
  Engine::Racing::ModificationHandler* car = ShopContext::CurrentCar();
  if (!car) return;
  const std::string factory = ColorText(car->DefaultBodyColor);
  for (const Engine::Handle<ModificationColor>& button : ColorButtons) {
    // The default slot holds the factory colour itself, so without this test it would be hidden as
    // its own duplicate.
    if (!button || button->IsDefaultCarSlot) continue;
    Engine::SceneObject* o = button->GetSceneObject();
    if (o->ActiveSelf() && ColorText(button->pickedColor) == factory) o->SetActive(false);
  }
}

void ColorModsRoot::RemapReferences(const ReferenceMap& map) {
  // Taken by reference, so that the remapped handle lands in the vector and not in a copy.
  for (Engine::Handle<ModificationColor>& button : ColorButtons)
    map.Remap(button);
}
