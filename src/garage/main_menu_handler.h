#pragma once
// The game's side of the garage showroom: whether the shown car is owned, and its
// purchase with cash or its unlock by a number of watched rewarded adverts.
//
// The racing package's Showroom owns the car objects, the spawn point and the
// switching; this handler listens to its OnCarShown and sets the purchase buttons
// for the car shown. SpawnCar places the shown car through the showroom, so the
// two never disagree about which car stands on the turntable.
//
// Keys: <car object name> + "Owned" (1 = owned; the name, so two cars of one name
// share it), "a_<index>_w" (adverts watched towards car <index>), "Currency".
// Main thread only.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

#include <cstdint>
#include <string>

namespace Engine::UI {
class Button;
class Label;
}  // namespace Engine::UI
namespace Engine::Racing {
class CarController;
class Showroom;
struct CarEntry;
}  // namespace Engine::Racing

class MainMenuHandler : public Engine::Component {
 public:
  static constexpr const char* kRewardedUnit = "rewarded";

  // --- set in the scene
  Engine::Handle<Engine::Racing::Showroom> showroom;  // its createdCars and carSpawnLocation
  Engine::Handle<Engine::SceneObject> coinsMenu;      // the cash panel a short purse opens (unset: the showroom's)
  Engine::Handle<Engine::SceneObject> buyCarButton;   // its first child with a label shows the price
  Engine::Handle<Engine::SceneObject> selectCarButton;
  Engine::Handle<Engine::SceneObject> modCarPanel;
  Engine::Handle<Engine::UI::Button> WatchAdBuyBttn;
  Engine::Handle<Engine::UI::Label> WatchAdAmountTxt;
  Engine::Handle<Engine::UI::Label> vehicleNameText;

  // --- the shown car (the showroom's carIndex as of its last OnCarShown)
  int32_t carIndex = 0;
  Engine::Handle<Engine::Racing::CarController> currentCar;

  // Sets the buttons for the car at carIndex and shows it on the spawn point.
  void SpawnCar();
  void BuyCar();
  void WatchAdToUnlock();

  static std::string OwnedKey(const std::string& carObjectName) { return carObjectName + "Owned"; }
  static std::string AdsWatchedKey(int32_t index);  // "a_{0}_w"

 protected:
  void OnCreate() override;  // listens to the showroom before it shows its first car
  void OnEnable() override;  // sets the buttons for the car shown now
  void OnDestroy() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void CarShown(int32_t index);
  // Steps 1-3 of SpawnCar: ownership on sight and the buttons. False when carIndex names no car.
  bool SetPurchaseButtons();
  void ShowCarDetails();  // currentCar and the name label
  void AdWatched();
  const Engine::Racing::CarEntry* ShownEntry() const;
  std::string ShownObjectName() const;

  bool listening = false;  // our target sits on showroom->OnCarShown
};
