#include "content/garage_car.h"

#include "decals/decal_projector_group.h"
#include "decals/ds_decal_projector.h"
#include "decals/ds_decals.h"
#include "decals/scene_decals_builder.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/mesh/static_mesh_renderer.h"

#include <memory>

namespace Content {

namespace {

using Engine::Vec3;

// The body: a box of the car's size (length along x, height up from y = 0, width
// along z), each face a grid fine enough that a decal's edge cuts it cleanly.
std::shared_ptr<Engine::Mesh> BodyMesh() {
  constexpr int kSegments = 24;
  const Vec3 size(4.2f, 1.2f, 1.8f);
  const Vec3 low(-size.x * 0.5f, 0.0f, -size.z * 0.5f);
  auto mesh = std::make_shared<Engine::Mesh>("Car Body");
  std::vector<Vec3> vertices, normals;
  std::vector<int32_t> triangles;
  // One face: origin corner, two edge directions; u x v is the outward normal.
  auto face = [&](Vec3 origin, Vec3 u, Vec3 v) {
    const Vec3 n = glm::normalize(glm::cross(u, v));
    const int32_t first = static_cast<int32_t>(vertices.size());
    for (int j = 0; j <= kSegments; ++j)
      for (int i = 0; i <= kSegments; ++i) {
        vertices.push_back(origin + u * (float(i) / kSegments) + v * (float(j) / kSegments));
        normals.push_back(n);
      }
    auto at = [&](int i, int j) { return first + j * (kSegments + 1) + i; };
    // Counter-clockwise seen from outside, as the engine's meshes are wound.
    for (int j = 0; j < kSegments; ++j)
      for (int i = 0; i < kSegments; ++i)
        triangles.insert(triangles.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j),
                                           at(i + 1, j + 1), at(i + 1, j)});
  };
  const Vec3 x(size.x, 0, 0), y(0, size.y, 0), z(0, 0, size.z);
  face(low, x, z);      // bottom, facing -y
  face(low + y, z, x);  // roof, facing +y
  face(low, y, x);      // right side, facing -z
  face(low + z, x, y);  // left side, facing +z
  face(low, z, y);      // rear, facing -x
  face(low + x, y, z);  // front, facing +x
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateBounds();
  return mesh;
}

DS_DecalProjector* Projector(Engine::World& world, const char* name, Engine::SceneObject* parent,
                             Vec3 position, Vec3 eulerAngles, Vec3 scale, int uvRectangle) {
  Engine::SceneObject* node = world.CreateObject(name, parent);
  node->SetPosition(position);
  node->SetEulerAngles(eulerAngles);
  node->SetLocalScale(scale);
  auto* projector = node->AddComponent<DS_DecalProjector>();
  projector->uv1RectangleIndex = uvRectangle;
  projector->cullingAngle = 60.0f;  // the sides only, not the roof edge
  projector->meshOffset = 0.002f;   // clear of the paint
  return projector;
}

}  // namespace

Engine::SceneObject* BuildGarageCar(Engine::World& world, Engine::SceneObject* parent) {
  Engine::SceneObject* car = world.CreateObject("Garage Car", parent);
  Engine::SceneObject* body = world.CreateObject("Body", car);
  body->AddComponent<Engine::MeshHolder>()->SetSharedMesh(BodyMesh());
  body->AddComponent<Engine::StaticMeshRenderer>()->SetSharedMaterial(
      std::make_shared<Engine::Material>(Engine::Material{"Car Paint", "Standard", Engine::Color::White()}));

  Engine::SceneObject* decalsNode = world.CreateObject("Decals", car);
  auto* decals = decalsNode->AddComponent<DS_Decals>();
  decals->SetCurrentMaterial(std::make_shared<Engine::Material>(
      Engine::Material{"Car Decals", "Decal/Diffuse", Engine::Color::White()}));
  // The atlas: the number on its left half, the stripe on its right half.
  decals->uvRectangles = {
      Qor::DecalSystem::UVRectangle{"Number", {0.0f, 0.0f}, {0.5f, 1.0f}},
      Qor::DecalSystem::UVRectangle{"Stripe", {0.5f, 0.0f}, {1.0f, 1.0f}},
  };

  // The number on each door: boxes outside the sides, projecting into the body.
  Engine::SceneObject* doors = world.CreateObject("Door Numbers", decalsNode);
  doors->AddComponent<DS_DecalProjectorGroup>();
  Projector(world, "Left Door Number", doors, Vec3(0.0f, 0.6f, 1.05f), Vec3(90, 0, 0), Vec3(0.7f, 0.3f, 0.7f),
            0);
  Projector(world, "Right Door Number", doors, Vec3(0.0f, 0.6f, -1.05f), Vec3(-90, 0, 0),
            Vec3(0.7f, 0.3f, 0.7f), 0);
  // The stripe along the bonnet, projecting down onto the roof line.
  Projector(world, "Bonnet Stripe", decalsNode, Vec3(1.3f, 1.35f, 0.0f), Vec3(0, 0, 0),
            Vec3(1.4f, 0.3f, 0.4f), 1);

  Qor::DecalSystem::SceneDecalsBuilder builder(*decals);
  builder.Build({body});
  return car;
}

}  // namespace Content
