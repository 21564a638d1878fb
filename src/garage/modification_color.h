#pragma once
// The paint list of the shop: ModificationColor is one colour button, ColorModsRoot
// the list above them.
//
// A button's ownership is the store's, per car: car name + "OwnedColor" + the
// colour's text (color_text.h) is present when that car owns the colour. It is
// read again every frame, so a purchase made by another button or for another car
// shows within one frame; colours that agree to three decimals share one key.
// A free colour (price 0 or less) becomes owned on its first frame. Pressing an
// owned colour paints the shown car; pressing a locked one buys it for cash, or
// through a rewarded ad when WatchAdToBuy. Main thread only.
#include "core/callbacks.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/world_local.h"
#include "platform/math/math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::UI {
class Image;
class Label;
}  // namespace Engine::UI

class ModificationColor : public Engine::Component {
 public:
  // --- set in the scene
  bool IsDefaultCarSlot = false;                   // stands for the shown car's factory colour
  Engine::Handle<Engine::UI::Image> PreviewImage;  // recoloured only for the default slot
  Engine::Color pickedColor = Engine::Color(1, 1, 1, 1);
  int32_t colorPrice = 0;  // cash; 0 or less is free
  bool unlocked = false;   // the shown car owns the colour (recomputed every frame)
  bool WatchAdToBuy = false;
  Engine::Handle<Engine::SceneObject> WatchAdLabel;
  Engine::Handle<Engine::SceneObject> PriceLabel;  // the price label's container
  Engine::Handle<Engine::UI::Label> priceLabelText;
  Engine::Handle<Engine::UI::Image> priceImage;       // the child "Lock" when not set
  Engine::Handle<Engine::SceneObject> selectedImage;  // the child "Selected" when not set

  // Every enabled colour button's DeselectButton; the run's, shared by all colour buttons.
  static inline Engine::WorldLocal<Qor::VoidCallback> deselectButtons;

  void OnClick();
  void DeselectButton();

  // The key of this colour for the shown car ("" without a car).
  static std::string OwnershipKey(const Engine::Color& color);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void Purchase();
  void CompletePurchase(const char* paidWith);
};

class ColorModsRoot : public Engine::Component {
 public:
  std::vector<Engine::Handle<ModificationColor>> ColorButtons;  // set in the scene

 protected:
  // A priced colour equal to the shown car's factory colour leaves the list: the
  // default slot already offers it. Nothing brings it back during the visit.
  void OnUpdate() override;
  void RemapReferences(const ReferenceMap& map) override;
};
