// The decals instance's modes and presets, the projectors' matrices and bounds, and
// the decals node's place in the scene.
#include "decal_fixture.h"

#include "common/world_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace DecalTesting;
using namespace Qor::DecalSystem;

TEST(DecalsInstance, ProjectionModesApplyTheirPresets) {
  struct Case {
    ProjectionMode mode;
    UVMode uv;
    UV2Mode uv2;
    NormalsMode normals;
    TangentsMode tangents;
  } cases[] = {
      {ProjectionMode::Diffuse, UVMode::Project, UV2Mode::None, NormalsMode::Target, TangentsMode::None},
      {ProjectionMode::BumpedDiffuse, UVMode::Project, UV2Mode::None, NormalsMode::Target,
       TangentsMode::Project},
      {ProjectionMode::LightmappedDiffuse, UVMode::Project, UV2Mode::Lightmapping, NormalsMode::Target,
       TangentsMode::None},
      {ProjectionMode::LightmappedBumpedDiffuse, UVMode::Project, UV2Mode::Lightmapping, NormalsMode::Target,
       TangentsMode::Project},
      {ProjectionMode::BumpOfTarget, UVMode::Project, UV2Mode::TargetUV, NormalsMode::Target,
       TangentsMode::Target},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    DS_Decals decals;
    // Advanced first, with modes the preset must overwrite.
    decals.SetCurrentProjectionMode(ProjectionMode::Advanced);
    decals.SetCurrentUVMode(UVMode::TargetUV2);
    decals.SetCurrentUV2Mode(UV2Mode::ProjectWrapped);
    decals.SetCurrentNormalsMode(NormalsMode::None);
    decals.SetCurrentTangentsMode(TangentsMode::Target);
    decals.SetCurrentProjectionMode(c.mode);
    EXPECT_EQ(decals.CurrentUVMode(), c.uv);
    EXPECT_EQ(decals.CurrentUV2Mode(), c.uv2);
    EXPECT_EQ(decals.CurrentNormalsMode(), c.normals);
    EXPECT_EQ(decals.CurrentTangentsMode(), c.tangents);
  }
  // Advanced keeps whatever was set.
  DS_Decals decals;
  decals.SetCurrentProjectionMode(ProjectionMode::BumpOfTarget);
  decals.SetCurrentProjectionMode(ProjectionMode::Advanced);
  EXPECT_EQ(decals.CurrentTangentsMode(), TangentsMode::Target);
}

TEST(DecalsInstance, RectanglesComeFromTheAtlasInUse) {
  DS_Decals decals;
  decals.uvRectangles = {UVRectangle{"own", {0, 0}, {1, 1}}};
  EXPECT_EQ(decals.CurrentUvRectangles()->at(0).name, "own");
  decals.SetCurrentTextureAtlasType(TextureAtlasType::Reference);
  EXPECT_EQ(decals.CurrentUvRectangles(), nullptr);
  auto atlas = std::make_shared<TextureAtlas::TextureAtlasAsset>();
  atlas->uv2Rectangles = {UVRectangle{"atlas", {0, 0}, {0.5f, 0.5f}}};
  decals.SetCurrentTextureAtlasAsset(atlas);
  EXPECT_TRUE(decals.CurrentUvRectangles()->empty());
  EXPECT_EQ(decals.CurrentUv2Rectangles()->at(0).name, "atlas");
}

TEST(DecalProjector, MatricesAndWorldBounds) {
  // A box 2 wide, 4 deep and 6 long, turned 90 degrees about y: its x runs along -z.
  DecalProjector p(Vec3(10, 5, 0), Engine::Math::Euler(0, 90, 0), Vec3(2, 4, 6), 90, 0, 0, 0);
  Vec3 corner = Engine::Math::MultiplyPoint3x4(p.ProjectorToWorldMatrix(), Vec3(0.5f, -1, 0.5f));
  EXPECT_NEAR(corner.x, 13, 1e-5f);
  EXPECT_NEAR(corner.y, 1, 1e-5f);
  EXPECT_NEAR(corner.z, -1, 1e-5f);
  Vec3 back = Engine::Math::MultiplyPoint3x4(p.WorldToProjectorMatrix(), corner);
  EXPECT_NEAR(back.x, 0.5f, 1e-5f);
  EXPECT_NEAR(back.y, -1.0f, 1e-5f);
  Engine::Bounds bounds = p.WorldBounds();
  EXPECT_NEAR(bounds.Min().x, 7, 1e-5f);
  EXPECT_NEAR(bounds.Max().x, 13, 1e-5f);
  EXPECT_NEAR(bounds.Min().y, 1, 1e-5f);  // from the top at y = 5 down by the depth
  EXPECT_NEAR(bounds.Max().y, 5, 1e-5f);
  EXPECT_NEAR(bounds.Min().z, -1, 1e-5f);
  EXPECT_NEAR(bounds.Max().z, 1, 1e-5f);
}

TEST(DecalProjector, BlendingIsCheckedOnEveryChange) {
  DecalProjector p(Vec3(0), kNoRotation, Vec3(1), 90, 0, 0, 0, Color(1, 0, 0, 1), 0.25f);
  EXPECT_EQ(p.VertexColorBlending(), 0.25f);
  EXPECT_THROW(p.SetVertexColorBlending(-0.1f), Engine::ArgumentOutOfRangeError);
  EXPECT_EQ(p.VertexColorBlending(), 0.25f);
}

class DecalsOnANode : public Testing::WorldFixture {};

TEST_F(DecalsOnANode, GeometryIsStoredInTheNodesSpace) {
  // The decals node is moved up by 2 and scaled by 2: a world point (0, -0.5, 0)
  // lies at (0, -1.25, 0) in decals space.
  Engine::SceneObject* node = Make("Decals");
  node->SetLocalPosition(Vec3(0, 2, 0));
  node->SetLocalScale(Vec3(2));
  auto* decals = node->AddComponent<DS_Decals>();
  decals->uvRectangles.push_back({});
  DecalProjector p(Vec3(0), kNoRotation, Vec3(1), 90, 0, 0, 0);
  DecalsMesh mesh(decals);
  mesh.AddProjector(&p);
  std::vector<Vec3> vertices{{-0.2f, -0.5f, -0.2f}, {-0.2f, -0.5f, 0.2f}, {0.2f, -0.5f, 0.2f}};
  std::vector<Vec3> normals(3, Vec3(0, 1, 0));
  std::vector<int32_t> triangles{0, 1, 2};
  mesh.Add(vertices, normals, nullptr, nullptr, nullptr, triangles, kIdentity, kIdentity);
  DecalsMeshCutter cutter;
  cutter.CutDecalsPlanes(&mesh);
  ASSERT_EQ(mesh.Vertices().size(), 3u);
  EXPECT_NEAR(mesh.Vertices()[0].y, -1.25f, 1e-6f);
  EXPECT_NEAR(mesh.Vertices()[0].x, -0.1f, 1e-6f);
  // UVs still follow the world-space box: x = -0.2 maps to u = 0.3.
  EXPECT_NEAR(mesh.UVs()[0].x, 0.3f, 1e-6f);

  // The offset is in world units: 0.5 world up is 0.25 in decals space.
  p.meshOffset = 0.5f;
  mesh.OffsetActiveProjectorVertices();
  EXPECT_NEAR(mesh.Vertices()[0].y, -1.0f, 1e-6f);
  EXPECT_FALSE(p.m_IsUV1ProjectionCalculated);
}

}  // namespace
