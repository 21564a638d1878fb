#pragma once
// The garage's shown car: a body mesh and the car's decals on it. The decals are a
// DS_Decals instance under the car with its projectors (a racing number on each
// door, gathered in a group, and a bonnet stripe); they are baked onto the body
// while the scene is built, so the instance's renderer children are there, and
// filled, from the scene's first frame:
//
//   Garage Car
//     Body                    [MeshHolder, StaticMeshRenderer]
//     Decals                  [DS_Decals]
//       Door Numbers          [DS_DecalProjectorGroup]
//         Left Door Number    [DS_DecalProjector]
//         Right Door Number   [DS_DecalProjector]
//       Bonnet Stripe         [DS_DecalProjector]
//       Decals Mesh Renderer  [DS_DecalsMeshRenderer, MeshHolder, StaticMeshRenderer]
#include "platform/engine/world.h"

namespace Content {

// Builds the car under parent (a root object without one) and returns its root.
Engine::SceneObject* BuildGarageCar(Engine::World& world, Engine::SceneObject* parent = nullptr);

}  // namespace Content
