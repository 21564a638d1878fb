#pragma once
// One wheel button of the shop. The wheel set `wheelIndex` of the racing
// package's catalogue is owned by the shown car when car name + "OwnedWheel" +
// index is in the store, or else when the catalogue gives it away (its
// `unlocked`). Read again every frame. Pressing an owned set puts it on the car;
// pressing a locked one buys it for cash (wheels have no ad purchase). A button
// whose index the catalogue does not have says so once and stays inert.
// Main thread only.
#include "core/callbacks.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/world_local.h"

#include <cstdint>
#include <string>

namespace Engine::UI {
class Image;
class Label;
}  // namespace Engine::UI
namespace Engine::Racing {
struct WheelEntry;
}

class ModificationWheel : public Engine::Component {
 public:
  // --- set in the scene
  int32_t wheelIndex = 0;
  bool unlocked = false;                              // recomputed every frame
  Engine::Handle<Engine::UI::Label> priceLabel;       // the first label among the children when not set
  Engine::Handle<Engine::UI::Image> priceImage;       // the child "Lock" when not set
  Engine::Handle<Engine::SceneObject> selectedImage;  // the child "Selected" when not set

  // Every enabled wheel button's DeselectButton (the colours keep their own list).
  static inline Engine::WorldLocal<Qor::VoidCallback> deselectButtons;

  // The catalogue's price of the set (0 for a set the catalogue does not have).
  int32_t wheelPrice() const;

  void OnClick();
  void DeselectButton();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  const Engine::Racing::WheelEntry* Entry() const;
  void Purchase();

  bool reportedMissing = false;  // the unknown index is logged once
};
