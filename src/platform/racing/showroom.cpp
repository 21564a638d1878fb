/*
 * Keeps one car of a list on show. OnStart takes the stored index, and each switch goes through
 * ShowCar, which wraps the index, swaps the active object and then raises OnCarShown. Browsing
 * leaves the store untouched until SelectCurrentCar writes the index.
 */
#include "platform/racing/showroom.h"

#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/racing/car_controller.h"
#include "platform/racing/modification_handler.h"

namespace Engine::Racing {

void Showroom::OnStart() {
  ShowCar(SelectedCar());
}

SceneObject* Showroom::CurrentCar() const {
  // carIndex is a public field and may lie outside the list; the lookups below then return null
  // too.
  if (carIndex < 0 || static_cast<size_t>(carIndex) >= createdCars.size()) return nullptr;
  return createdCars[static_cast<size_t>(carIndex)];
}
CarController* Showroom::CurrentController() const {
  SceneObject* car = CurrentCar();
  return car ? car->GetComponent<CarController>() : nullptr;
}
ModificationHandler* Showroom::CurrentModifications() const {
  SceneObject* car = CurrentCar();
  return car ? car->GetComponent<ModificationHandler>() : nullptr;
}

void Showroom::ShowCar(int32_t index) {
  if (createdCars.empty()) {
    Log::Error("[Racing] Showroom: no cars to show", this);
    return;
  }
  const auto count = static_cast<int32_t>(createdCars.size());
  // A C++ remainder keeps its sign, hence the added count: with 5 cars, -1 gives -1, then 4, while
  // 5 wraps to 0.
  carIndex = ((index % count) + count) % count;
  PlaceShownCar();
  OnCarShown(carIndex);
}

void Showroom::PlaceShownCar() {
  for (SceneObject* car : createdCars) {
    if (!car || !car->ActiveSelf()) continue;
    car->SetActive(false);
    if (carSpawnLocation) {
      car->SetPosition(carSpawnLocation->Position());
      car->SetRotation(carSpawnLocation->Rotation());
    }
  }
  // Placed before it is activated, so it does not come up at its old position.
  if (SceneObject* shown = CurrentCar()) {
    if (carSpawnLocation) {
      shown->SetPosition(carSpawnLocation->Position());
      shown->SetRotation(carSpawnLocation->Rotation());
    }
    shown->SetActive(true);
  }
}

void Showroom::SelectCurrentCar() {
  GetWorld().Store().SetInt(kSelectedCarKey, carIndex);
}

int32_t Showroom::SelectedCar() {
  return World::Current().Store().GetInt(kSelectedCarKey, 0);
}

void Showroom::OpenCashPanel() {
  if (coinsMenu) coinsMenu->SetActive(true);
}

}  // namespace Engine::Racing
