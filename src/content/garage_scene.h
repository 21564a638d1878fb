#pragma once
// The garage in the main menu scene: the showroom of the racing package under the
// scene's "Garage" object, with one car object per catalogue entry (named by the
// catalogue's objectName, inactive but the shown one), and the builders that fill
// the garage's screens around it, one file each:
//
//   Garage                      [GarageUIManager]
//     Showroom                  [Showroom]
//       Car Spawn               the turntable's spot
//       Car_1 .. Car_N          [ModificationHandler, CarController] with the body and decals
//
// The panels take the garage so they reach the shown car through the showroom.
#include "platform/engine/world.h"

namespace Engine::Racing {
class Showroom;
}

namespace Content {

struct Garage {
  Engine::SceneObject* root = nullptr;  // "Garage"
  Engine::Racing::Showroom* showroom = nullptr;
};

// garage_showroom.cpp: the showroom and its cars, from the run's car catalogue.
Garage BuildShowroom(Engine::World& world, Engine::SceneObject* garageRoot);

// garage_camera.cpp: the garage's orbit camera around the shown car, and the
// touch pad on the Garage panel's backdrop (`panelRoot`) that drives it while
// the panel is up.
void BuildGarageCamera(Engine::World& world, const Garage& garage);
void BuildGarageOrbitPad(Engine::World& world, Engine::SceneObject* panelRoot, const Garage& garage);

// color_picker_panel.cpp: the custom-colour picker in the garage window; a
// colour the player picks repaints the shown car.
void BuildColorPickerPanel(Engine::World& world, Engine::SceneObject* window, const Garage& garage);

// car_purchase_panel.cpp: the showroom's car switching, buy, unlock-by-advert and
// select buttons in the garage window.
void BuildCarPurchase(Engine::World& world, Engine::SceneObject* window, const Garage& garage);

}  // namespace Content
