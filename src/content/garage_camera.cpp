// The garage's camera: "Garage/Garage Camera" circles the showroom's car spawn
// point, where the shown car stands. It takes the player's fingers only while the
// Garage panel is up: one finger that comes down on the panel's backdrop or on
// its window, on no control, turns it; two fingers pinch it closer or farther.
// While the panel is closed it holds still where the player left it.
//
//   Garage
//     Garage Camera           [Camera, SimpleOrbitCamera]
//     Pillar                  [BoxCollider]   the garage's column beside the turntable
//     Showroom/Car Spawn
//       Car Body              [BoxCollider]   the shown car's bulk, for the camera's probe
//
// The probe keeps the camera 1.3 units clear of what lies between it and the car:
// zoomed in on a bumper the car body pushes it back, beside the pillar the pillar does.
#include "content/garage_scene.h"

#include "garage/simple_orbit_camera.h"
#include "platform/engine/camera.h"
#include "platform/physics/collider.h"
#include "platform/racing/showroom.h"
#include "platform/ui/touch_controls.h"

namespace Content {

namespace {

using Engine::Vec2;
using Engine::Vec3;
using Qor::Common::SimpleOrbitCamera;

constexpr const char* kCameraName = "Garage Camera";

// Where the camera first looks from: the car's front left, a little from above.
constexpr float kStartYaw = 150;  // degrees
constexpr float kStartPitch = 15;
constexpr float kStartDistance = 6;      // from the spawn point
constexpr Vec3 kLookOffset{0, 0.6f, 0};  // the car's middle rather than its wheels' contact point
constexpr float kFieldOfView = 60;

// The car's bulk on the turntable (its longest catalogue body, with mirrors) and the column.
constexpr Vec3 kCarBodyCenter{0, 0.7f, 0};
constexpr Vec3 kCarBodySize{2.0f, 1.4f, 4.4f};
constexpr Vec3 kPillarPosition{3.4f, 1.5f, -3.4f};
constexpr Vec3 kPillarSize{0.6f, 3.0f, 0.6f};

void Obstacle(Engine::World& world, const char* name, Engine::SceneObject* parent, const Vec3& at,
              const Vec3& size) {
  Engine::SceneObject* o = world.CreateObject(name, parent);
  o->SetLocalPosition(at);
  o->AddComponent<Engine::Physics::BoxCollider>()->SetSize(size);
}

// Lets the garage camera follow the fingers while the object it sits on is up.
class OrbitWhileShown : public Engine::Component {
 public:
  Engine::Handle<SimpleOrbitCamera> camera;

 protected:
  void OnEnable() override {
    if (camera) camera->SetEnabled(true);
  }
  void OnDisable() override {
    if (camera) camera->SetEnabled(false);
  }
  void RemapReferences(const ReferenceMap& map) override { map.Remap(camera); }
};

}  // namespace

void BuildGarageCamera(Engine::World& world, const Garage& garage) {
  Engine::SceneObject* spawn = garage.showroom ? garage.showroom->carSpawnLocation : nullptr;
  if (!garage.root || !spawn) return;
  Obstacle(world, "Car Body", spawn, kCarBodyCenter, kCarBodySize);
  Obstacle(world, "Pillar", garage.root, kPillarPosition, kPillarSize);

  // The camera reads its first angles from where it stands, so it stands there first.
  Engine::SceneObject* node = world.CreateObject(kCameraName, garage.root);
  const Engine::Quat rotation = Engine::Math::Euler(kStartPitch, kStartYaw, 0);
  node->SetRotation(rotation);
  node->SetPosition(rotation * Vec3(0, 0, -kStartDistance) + spawn->Position() + kLookOffset);
  node->AddComponent<Engine::Camera>()->SetFieldOfView(kFieldOfView);
  auto* orbit = node->AddComponent<SimpleOrbitCamera>();
  orbit->Target = spawn;
  orbit->ScreenOffset = kLookOffset;
  orbit->YMinLimit = 2;  // the floor is at 0: never from below
  orbit->YMaxLimit = 60;
  orbit->StartDistance = orbit->targetDistance = kStartDistance;
  orbit->MinDistance = 3.5f;
  orbit->MaxDistance = 9;
  orbit->MinFov = 35;
  orbit->MaxFov = kFieldOfView;
  orbit->targetFov = kFieldOfView;  // from the start: no dip while the zoom's correction finds its range
  orbit->SetEnabled(false);  // until the Garage panel is up
}

void BuildGarageOrbitPad(Engine::World&, Engine::SceneObject* panelRoot, const Garage& garage) {
  Engine::SceneObject* node = garage.root ? garage.root->Find(kCameraName) : nullptr;
  auto* orbit = node ? node->GetComponent<SimpleOrbitCamera>() : nullptr;
  if (!panelRoot || !orbit) return;
  // The backdrop's image is the pad's raycast target: what the window's controls do
  // not take comes down on the pad.
  auto* pad = panelRoot->AddComponent<Engine::UI::TouchPad>();
  pad->horizontalAxis = SimpleOrbitCamera::kTouchPadX;
  pad->verticalAxis = SimpleOrbitCamera::kTouchPadY;
  pad->pressedFingersOnly = true;
  panelRoot->AddComponent<OrbitWhileShown>()->camera = orbit;
}

}  // namespace Content
