#pragma once
// The racing package's showroom: the garage's turntable with one car object per
// catalogue entry (created by the scene, inactive but the shown one), the spawn
// point they stand on, the shown car and the switching between cars. Switching
// shows the next car and raises OnCarShown, where the game's purchase buttons
// are set (the game decides there what is owned). The car chosen for racing is
// stored under "Racing-SelectedCar".
#include "platform/engine/component.h"
#include "platform/engine/delegate.h"

#include <cstdint>
#include <vector>

namespace Engine::Racing {

class CarController;
class ModificationHandler;

class Showroom : public Component {
 public:
  static constexpr const char* kSelectedCarKey = "Racing-SelectedCar";

  // --- set in the scene
  std::vector<SceneObject*> createdCars;    // one per catalogue entry, in its order
  SceneObject* carSpawnLocation = nullptr;  // where the shown car stands
  SceneObject* coinsMenu = nullptr;         // the main menu's cash panel
  int32_t carIndex = 0;

  Delegate<int32_t> OnCarShown;  // the index of the car now shown

  SceneObject* CurrentCar() const;  // none when there are no cars
  CarController* CurrentController() const;
  ModificationHandler* CurrentModifications() const;

  // Shows car `index` (wrapping round the list) and raises OnCarShown.
  void ShowCar(int32_t index);
  void NextCar() { ShowCar(carIndex + 1); }
  void PreviousCar() { ShowCar(carIndex - 1); }
  // Deactivates every active car, places them on the spawn point and activates the shown one.
  void PlaceShownCar();
  void SelectCurrentCar();
  static int32_t SelectedCar();  // of the run's store; 0 by default
  void OpenCashPanel();

 protected:
  void OnStart() override;
  void RemapReferences(const ReferenceMap& map) override {
    for (SceneObject*& car : createdCars)
      map.Remap(car);
    map.Remap(carSpawnLocation);
    map.Remap(coinsMenu);
  }
};

}  // namespace Engine::Racing
