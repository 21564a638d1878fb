#include "content/garage_scene.h"

#include "content/garage_car.h"
#include "platform/racing/car_catalogue.h"
#include "platform/racing/car_controller.h"
#include "platform/racing/modification_handler.h"
#include "platform/racing/showroom.h"

namespace Content {

Garage BuildShowroom(Engine::World& world, Engine::SceneObject* garageRoot) {
  using namespace Engine::Racing;
  const CarCatalogue& catalogue = CarCatalogue::Instance();
  Engine::SceneObject* node = world.CreateObject("Showroom", garageRoot);
  auto* showroom = node->AddComponent<Showroom>();
  showroom->carSpawnLocation = world.CreateObject("Car Spawn", node);
  for (const CarEntry& entry : catalogue.Cars) {
    Engine::SceneObject* car = world.CreateObject(entry.objectName, node);
    // Inactive until shown: the handler reads the car's stored state when the car
    // first appears, after its factory colour and wheels are set here.
    car->SetActive(false);
    auto* mods = car->AddComponent<ModificationHandler>();
    mods->DefaultBodyColor = entry.DefaultBodyColor;
    mods->DefaultWheel = entry.DefaultWheel;
    mods->WheelCount = static_cast<int32_t>(catalogue.Wheels.size());
    car->AddComponent<CarController>();
    BuildGarageCar(world, car);
    showroom->createdCars.push_back(car);
  }
  return {garageRoot, showroom};
}

}  // namespace Content
