#pragma once
// A decals instance that sits at the origin (not on a node), its decals mesh and a
// cutter, with one projector at a time: enough to add, cut and read a decal.
#include "decals/decal_projector.h"
#include "decals/decals_mesh.h"
#include "decals/decals_mesh_cutter.h"
#include "decals/ds_decals.h"
#include "platform/engine/world.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <memory>
#include <vector>

namespace DecalTesting {

using Engine::Color;
using Engine::Mat4;
using Engine::Quat;
using Engine::Vec2;
using Engine::Vec3;
using Engine::Vec4;

inline const Mat4 kIdentity(1.0f);
inline const Quat kNoRotation(1, 0, 0, 0);

struct DecalRig {
  std::vector<std::unique_ptr<Qor::DecalSystem::DecalProjector>> projectors;  // outlive the mesh
  DS_Decals decals;
  std::unique_ptr<Qor::DecalSystem::DecalsMesh> mesh;
  Qor::DecalSystem::DecalsMeshCutter cutter;

  DecalRig() {
    decals.uvRectangles.push_back({});
    decals.uv2Rectangles.push_back({});
    mesh = std::make_unique<Qor::DecalSystem::DecalsMesh>(&decals);
  }
  // The unit box at the origin: x, z in [-0.5, 0.5], y in [-1, 0], projecting down.
  Qor::DecalSystem::DecalProjector& AddProjector(Vec3 position = Vec3(0), Quat rotation = kNoRotation,
                                                 Vec3 scale = Vec3(1), float cullingAngle = 180.0f) {
    projectors.push_back(std::make_unique<Qor::DecalSystem::DecalProjector>(position, rotation, scale,
                                                                            cullingAngle, 0.0f, 0, 0));
    mesh->AddProjector(projectors.back().get());
    return *projectors.back();
  }
  void Add(const std::vector<Vec3>& vertices, const std::vector<Vec3>& normals,
           const std::vector<int32_t>& triangles, const Mat4& meshToWorld = kIdentity) {
    mesh->Add(vertices, normals, nullptr, nullptr, nullptr, triangles, glm::inverse(meshToWorld),
              meshToWorld);
  }
  void Cut() { cutter.CutDecalsPlanes(mesh.get()); }
};

// Runs action and expects an error of exactly kind E (not merely a base of it) with message.
template <class E>
void ExpectError(const std::function<void()>& action, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "no error; expected: " << message;
  } catch (const std::exception& e) {
    EXPECT_TRUE(typeid(e) == typeid(E)) << "wrong kind " << typeid(e).name() << " for: " << e.what();
    EXPECT_EQ(std::string(e.what()), message);
  }
}

// The application plays while one of these lives: the current World's, or one made
// for the scope when there is none.
struct PlayingScope {
  std::unique_ptr<Engine::World> own;
  PlayingScope() {
    if (!Engine::World::HasCurrent()) own = std::make_unique<Engine::World>();
    Engine::World::Current().SetApplicationPlaying(true);
  }
  ~PlayingScope() { Engine::World::Current().SetApplicationPlaying(false); }
};

}  // namespace DecalTesting
