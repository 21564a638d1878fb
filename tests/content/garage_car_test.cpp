// The garage's shown car: its decals instance has its renderer filled when the scene is up.
#include "content/garage_car.h"

#include "common/world_fixture.h"
#include "decals/decal_projector_component.h"
#include "decals/ds_decals.h"
#include "platform/mesh/mesh.h"

#include <gtest/gtest.h>

namespace {

class GarageCar : public Testing::WorldFixture {};

TEST_F(GarageCar, TheCarsDecalsAreOnItsRendererWhenTheSceneIsUp) {
  W().RegisterScene("Garage", [](Engine::World& world, Engine::Scene&) { Content::BuildGarageCar(world); });
  W().LoadScene("Garage");
  Step();
  Engine::SceneObject* decalsNode = W().FindObject("Garage Car/Decals");
  ASSERT_NE(decalsNode, nullptr);
  auto* decals = decalsNode->GetComponent<DS_Decals>();
  ASSERT_NE(decals, nullptr);
  // one renderer child, found again when the instance was enabled, not a second one
  ASSERT_EQ(decals->DecalsMeshRenderers().size(), 1u);
  EXPECT_EQ(decalsNode->Find("Decals Mesh Renderer"), decals->DecalsMeshRenderers()[0]->GetSceneObject());
  size_t renderers = 0;
  for (Engine::SceneObject* child : decalsNode->Children())
    if (child->GetComponent<Qor::DecalSystem::DecalsMeshRenderer>()) ++renderers;
  EXPECT_EQ(renderers, 1u);

  const Engine::Mesh& shown = *decals->DecalsMeshRenderers()[0]->MeshHolder()->SharedMesh();
  EXPECT_GT(shown.Triangles().size(), 0u);
  EXPECT_EQ(shown.UV().size(), shown.Vertices().size());
  // Every decal reached the body: each one's vertices lie in its own box.
  for (auto* projector : decalsNode->GetComponentsInChildren<Qor::DecalSystem::DecalProjectorComponent>()) {
    SCOPED_TRACE(projector->GetSceneObject()->Name());
    const Engine::Bounds box = projector->WorldBounds();
    size_t inside = 0;
    for (const Engine::Vec3& v : shown.Vertices()) {
      const Engine::Vec3 world = decalsNode->TransformPoint(v);
      const Engine::Vec3 lo = box.Min() - Engine::Vec3(0.01f), hi = box.Max() + Engine::Vec3(0.01f);
      if (world.x >= lo.x && world.x <= hi.x && world.y >= lo.y && world.y <= hi.y && world.z >= lo.z &&
          world.z <= hi.z)
        ++inside;
    }
    EXPECT_GT(inside, 10u);
  }
}

}  // namespace
