/*
 * Runs the wheel buttons of the shop against two sources: the catalogue gives a set's price and
 * whether it is free to all, and the store says what the shown car has bought. Each frame a button
 * combines the two into `unlocked` and redraws itself. A press then either fits the set or buys it
 * through the car, and a successful purchase runs the press again to fit it. A shared callback
 * list clears the marks of the enabled buttons before one is set.
 */
#include "garage/modification_wheel.h"

#include "garage/shop_context.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/racing/car_catalogue.h"
#include "platform/racing/modification_handler.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include <fmt/core.h>

namespace {

void SetShown(Engine::SceneObject* o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

void SetText(Engine::UI::Label* label, const std::string& text) {
  if (label && label->Text() != text) label->SetText(text);
}

Engine::SceneObject* ParentOf(Engine::UI::Label* label) {
  // The price label's parent is the box shown or hidden with it; a null label gives null, which
  // SetShown ignores.
  return label ? label->GetSceneObject()->Parent() : nullptr;
}

}  // namespace

const Engine::Racing::WheelEntry* ModificationWheel::Entry() const {
  return Engine::Racing::CarCatalogue::Instance().Wheel(wheelIndex);
}

int32_t ModificationWheel::wheelPrice() const {
  const Engine::Racing::WheelEntry* entry = Entry();
  // An unknown set also yields 0, the same as a free one, so callers must check Entry first, as
  // OnClick does before it reaches Purchase.
  return entry ? entry->price : 0;
}

void ModificationWheel::OnEnable() {
  if (!priceLabel) priceLabel = GetSceneObject()->GetComponentInChildren<Engine::UI::Label>(true);
  if (!priceImage)
    if (Engine::SceneObject* lock = GetSceneObject()->Find("Lock"))
      priceImage = lock->GetComponent<Engine::UI::Image>();
  if (!selectedImage) selectedImage = GetSceneObject()->Find("Selected");
  // Gives OnClick a starting answer from the catalogue alone; the store is consulted from the
  // first OnUpdate with a car.
  if (const Engine::Racing::WheelEntry* entry = Entry()) unlocked = entry->unlocked;
  *deselectButtons += Qor::VoidCallback::Target::Bind(this, &ModificationWheel::DeselectButton);
  Qor::VoidCallback all = *deselectButtons;
  all();
}

void ModificationWheel::OnDisable() {
  *deselectButtons -= Qor::VoidCallback::Target::Bind(this, &ModificationWheel::DeselectButton);
}

void ModificationWheel::DeselectButton() {
  SetShown(selectedImage.Get(), false);
}

void ModificationWheel::OnUpdate() {
  const Engine::Racing::WheelEntry* entry = Entry();
  if (!entry) {
    // Without an entry there is no price to show nor a set to put on: never free.
    if (!reportedMissing)
      Engine::Log::Error(
          fmt::format("[ModificationWheel] the wheel catalogue has no set {}; the button is inert",
                      wheelIndex),
          this);
    // Never reset, so disabling and enabling the button does not log the error again.
    reportedMissing = true;
    return;
  }
  Engine::Racing::ModificationHandler* car = ShopContext::CurrentCar();
  if (!car) return;
  const std::string index = std::to_string(wheelIndex);
  const std::string key = car->CarName() + "OwnedWheel" + index;
  Engine::KeyValueStore& store = GetWorld().Store();

  // A set the catalogue gives away already has `unlocked` true and so gets no key; only a set that
  // is free by price is written to the store.
  if (entry->price <= 0 && !unlocked) {
    store.SetInt(key, 1);
    unlocked = true;
  }
  // Either source is enough. Reading both again also drops the previous car's answer after a
  // switch.
  unlocked = store.HasKey(key) || entry->unlocked;

  Engine::SceneObject* lock = priceImage ? priceImage->GetSceneObject() : nullptr;
  if (!unlocked) {
    SetShown(lock, true);
    SetText(priceLabel.Get(), std::to_string(entry->price));
    SetShown(ParentOf(priceLabel.Get()), true);
  } else {
    SetShown(lock, false);
    SetText(priceLabel.Get(), "UNLOCKED");
    // The whole price box goes once the set is owned; the locked branch brings it back when a car
    // without the set is shown.
    SetShown(ParentOf(priceLabel.Get()), false);
  }
  if (selectedImage) SetShown(selectedImage.Get(), std::to_string(car->WheelIndex()) == index);
}

void ModificationWheel::OnClick() {
  if (!Entry()) return;
  if (!unlocked) {
    Purchase();
    return;
  }
  Qor::VoidCallback all = *deselectButtons;
  // Clears this button's mark along with the others, so its own must be set afterwards.
  all();
  SetShown(selectedImage.Get(), true);
  if (Engine::Racing::ModificationHandler* car = ShopContext::CurrentCar()) {
    car->ChangeWheels(wheelIndex);
    ShopContext::Timeline(fmt::format("{} wears wheel set {}", car->CarName(), wheelIndex));
  }
}

void ModificationWheel::Purchase() {
  Engine::Racing::ModificationHandler* car = ShopContext::CurrentCar();
  if (!car) return;
  const int32_t cash = ShopContext::Cash();
  const int32_t price = wheelPrice();
  // Equal cash is enough: at a price of 300, a purse of 300 goes on to the purchase and 299 stops
  // here.
  if (cash < price) {
    ShopContext::Timeline(fmt::format("{} cannot buy wheel set {}: it costs {}, the cash is {}",
                                      car->CarName(), wheelIndex, price, cash));
    ShopContext::ShowNotEnoughMoney();
    return;
  }
  // The package refuses (and logs) what it cannot take; the set then stays locked.
  if (!car->BuyProperty(price, car->CarName() + "OwnedWheel" + std::to_string(wheelIndex))) return;
  // No cash is debited in this method, as the price and the key went to BuyProperty together. The
  // key must match the one OnUpdate reads, or the set would show as locked again a frame later.
  // The flag is set before OnClick so that the call fits the wheels instead of buying again.
  unlocked = true;
  ShopContext::Timeline(fmt::format("{} bought wheel set {} with cash; cash {}", car->CarName(), wheelIndex,
                                    ShopContext::Cash()));
  OnClick();
}

void ModificationWheel::RemapReferences(const ReferenceMap& map) {
  // Covers each handle the class holds; one added later must be remapped here too.
  map.Remap(priceLabel);
  map.Remap(priceImage);
  map.Remap(selectedImage);
}
