// The engine mesh and terrain data the decal system reads.
#include "platform/errors.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/terrain.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vec3;

TEST(Mesh, RecalculatedNormalsWeighTrianglesByArea) {
  // Vertex 0 is shared by a large triangle facing +y and a small one facing +z; its
  // normal leans towards the large one (area 2 against 0.005).
  //   large: (0,0,0) (0,0,2) (2,0,0)     small: (0,0,0) (0.1,0,0) (0,0.1,0)
  Engine::Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}});
  mesh.SetTriangles({0, 1, 2, 0, 3, 4});
  mesh.RecalculateNormals();
  const auto& n = mesh.Normals();
  ASSERT_EQ(n.size(), 5u);
  EXPECT_EQ(n[1], Vec3(0, 1, 0));
  EXPECT_EQ(n[3], Vec3(0, 0, 1));
  EXPECT_NEAR(n[0].y / n[0].z, 2.0f / 0.005f, 1e-2f);
}

TEST(Mesh, BadIndicesAreRefusedAndNormalsKept) {
  Engine::Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  mesh.SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
  mesh.SetTriangles({0, 1, 3});
  EXPECT_THROW(mesh.RecalculateNormals(), Engine::ArgumentOutOfRangeError);
  EXPECT_EQ(mesh.Normals().size(), 3u);
  EXPECT_THROW(mesh.GetTriangles(1), Engine::ArgumentOutOfRangeError);
}

TEST(Mesh, SubMeshesJoinInOrderAndBoundsFollowTheVertices) {
  Engine::Mesh mesh;
  mesh.SetVertices({{-1, 0, 2}, {3, -4, 0}, {0, 5, 1}});
  mesh.SetTriangles({0, 1, 2}, 1);
  mesh.SetTriangles({2, 1, 0}, 0);
  EXPECT_EQ(mesh.SubMeshCount(), 2);
  EXPECT_EQ(mesh.Triangles(), (std::vector<int32_t>{2, 1, 0, 0, 1, 2}));
  mesh.RecalculateBounds();
  EXPECT_EQ(mesh.GetBounds().Min(), Vec3(-1, -4, 0));
  EXPECT_EQ(mesh.GetBounds().Max(), Vec3(3, 5, 2));
}

TEST(TerrainData, HeightsAndInterpolatedNormals) {
  // 3 x 3 samples over 2 x 2 units, height range 4: a ramp rising along x.
  Engine::TerrainData data(3, Vec3(2, 4, 2));
  data.SetHeights({0, 0.25f, 0.5f, 0, 0.25f, 0.5f, 0, 0.25f, 0.5f});
  EXPECT_EQ(data.HeightmapScale(), Vec3(1, 4, 1));
  EXPECT_EQ(data.GetHeight(2, 1), 2.0f);
  EXPECT_EQ(data.GetHeight(7, -3), 2.0f);  // clamped onto the heightmap
  // Slope 1 along x everywhere: the normal is (-1, 1, 0) normalised, between samples too.
  Vec3 n = data.GetInterpolatedNormal(0.3f, 0.8f);
  EXPECT_NEAR(n.x, -0.70710677f, 1e-6f);
  EXPECT_NEAR(n.y, 0.70710677f, 1e-6f);
  EXPECT_NEAR(n.z, 0.0f, 1e-6f);
  EXPECT_THROW(data.SetHeights({0, 1}), Engine::ArgumentError);
  EXPECT_THROW(Engine::TerrainData(1, Vec3(1)), Engine::ArgumentOutOfRangeError);
}

}  // namespace

// --- the mesh components the decal renderers use

#include "common/world_fixture.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/mesh/static_mesh_renderer.h"
#include "platform/mesh/deformed_mesh_renderer.h"

namespace {

class MeshComponents : public Testing::WorldFixture {};

TEST_F(MeshComponents, AnInstanceMeshIsTheHoldersOwnAndAnOwnMaterialTheRenderers) {
  Engine::SceneObject* node = Make("Node");
  auto shared = std::make_shared<Engine::Mesh>("Asset");
  shared->SetVertices({{1, 2, 3}});
  auto* holder = node->AddComponent<Engine::MeshHolder>();
  holder->SetSharedMesh(shared);
  std::shared_ptr<Engine::Mesh> own = holder->InstanceMesh();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->Name(), "Asset Instance");
  EXPECT_EQ(holder->SharedMesh(), own);
  EXPECT_EQ(holder->InstanceMesh(), own);  // made once
  own->Clear();
  EXPECT_EQ(shared->Vertices().size(), 1u);  // the asset is untouched

  auto material = std::make_shared<Engine::Material>(Engine::Material{"Paint"});
  auto* renderer = node->AddComponent<Engine::StaticMeshRenderer>();
  renderer->SetSharedMaterial(material);
  std::shared_ptr<Engine::Material> mine = renderer->OwnMaterial();
  EXPECT_NE(mine, material);
  EXPECT_EQ(mine->name, "Paint (Instance)");
  mine->color = Engine::Color::Black();
  EXPECT_EQ(material->color, Engine::Color::White());
  // world bounds follow the node
  own->SetVertices({{-1, 0, -1}, {1, 0, 1}});
  own->RecalculateBounds();
  node->SetPosition(Vec3(10, 0, 0));
  EXPECT_EQ(renderer->WorldBounds().Min(), Vec3(9, 0, -1));
}

TEST_F(MeshComponents, SkinnedVerticesFollowTheBonesWithTheQualitysInfluences) {
  // One vertex at x = 1 weighted (0.75, 0.25) to two bones at the origin.
  Engine::SceneObject* node = Make("Skinned");
  Engine::SceneObject* a = Make("A");
  Engine::SceneObject* b = Make("B");
  auto mesh = std::make_shared<Engine::Mesh>("Skin");
  mesh->SetVertices({{1, 0, 0}});
  mesh->SetBoneWeights({Engine::BoneWeight{0.75f, 0.25f, 0, 0, 0, 1, 0, 0}});
  mesh->SetBindposes({Engine::Mat4(1.0f), Engine::Mat4(1.0f)});
  auto* renderer = node->AddComponent<Engine::DeformedMeshRenderer>();
  renderer->SetSharedMesh(mesh);
  renderer->bones = {a, b};
  // bind pose: where the mesh puts it
  EXPECT_EQ(renderer->SkinnedVertices().at(0), Vec3(1, 0, 0));
  // bone B up by 4: a quarter of that with four (or two) influences, nothing with one
  b->SetPosition(Vec3(0, 4, 0));
  struct Case {
    Engine::SkinningQuality quality;
    Engine::BoneInfluenceLimit setting;
    float y;
  } cases[] = {
      {Engine::SkinningQuality::FourBones, Engine::BoneInfluenceLimit::OneBone, 1.0f},
      {Engine::SkinningQuality::TwoBones, Engine::BoneInfluenceLimit::OneBone, 1.0f},
      {Engine::SkinningQuality::OneBone, Engine::BoneInfluenceLimit::FourBones, 0.0f},
      {Engine::SkinningQuality::Auto, Engine::BoneInfluenceLimit::OneBone, 0.0f},
      {Engine::SkinningQuality::Auto, Engine::BoneInfluenceLimit::FourBones, 1.0f},
  };
  for (const Case& c : cases) {
    renderer->quality = c.quality;
    W().device.skinWeights = c.setting;
    EXPECT_FLOAT_EQ(renderer->SkinnedVertices().at(0).y, c.y) << static_cast<int>(c.quality);
  }
  // Counts that do not match are refused, not read past.
  renderer->bones.pop_back();
  EXPECT_THROW(renderer->SkinnedVertices(), Engine::InvalidOperationError);
}

}  // namespace
