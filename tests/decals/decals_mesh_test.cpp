// The decals mesh: adding targets, projector bookkeeping, projected UVs and the
// lazy lists, on literal geometry inside the unit box at the origin (x, z in
// [-0.5, 0.5], y in [-1, 0], projecting down).
#include "decal_fixture.h"

#include "platform/mesh/mesh.h"
#include "platform/mesh/terrain.h"

#include <gtest/gtest.h>

namespace {

using namespace DecalTesting;
using Qor::DecalSystem::ProjectionMode;
using Qor::DecalSystem::TangentsMode;
using Qor::DecalSystem::UV2Mode;
using Qor::DecalSystem::UVMode;

const Vec3 kUp(0, 1, 0);
// A triangle well inside the box, facing the projector.
const std::vector<Vec3> kTriangle{{-0.2f, -0.5f, -0.2f}, {-0.2f, -0.5f, 0.2f}, {0.2f, -0.5f, 0.2f}};
const std::vector<Vec3> kUpNormals{kUp, kUp, kUp};
const std::vector<int32_t> kOneTriangle{0, 1, 2};

TEST(DecalsMesh, MirroredTargetSwapsTheFirstTwoIndices) {
  DecalRig rig;
  rig.AddProjector();
  const Mat4 mirror = Engine::Math::TRS(Vec3(0), kNoRotation, Vec3(-1, 1, 1));
  rig.Add({{0.2f, -0.5f, -0.2f}, {0.2f, -0.5f, 0.2f}, {-0.2f, -0.5f, 0.2f}}, kUpNormals, kOneTriangle,
          mirror);
  EXPECT_EQ(rig.mesh->Triangles(), (std::vector<int32_t>{1, 0, 2}));
  EXPECT_EQ(rig.mesh->Vertices()[0], Vec3(-0.2f, -0.5f, -0.2f));
}

TEST(DecalsMesh, CullingAngleKeepsFacesTurnedTowardsTheProjector) {
  // Three triangles: facing the projector, standing on edge, facing away.
  std::vector<Vec3> vertices, normals;
  const Vec3 facings[3] = {kUp, Vec3(1, 0, 0), -kUp};
  for (const Vec3& n : facings)
    for (const Vec3& v : kTriangle) {
      vertices.push_back(v);
      normals.push_back(n);
    }
  struct Case {
    const char* name;
    float angle;
    std::vector<int32_t> triangles;
  } cases[] = {
      {"60 degrees: only faces turned towards it", 60, {0, 1, 2}},
      {"90 degrees: also faces on edge (dot 0)", 90, {0, 1, 2, 3, 4, 5}},
      {"180 degrees: every face", 180, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecalRig rig;
    rig.AddProjector(Vec3(0), kNoRotation, Vec3(1), c.angle);
    rig.Add(vertices, normals, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(rig.mesh->Triangles(), c.triangles);
    EXPECT_EQ(rig.mesh->Vertices().size(), c.triangles.size());
  }
}

TEST(DecalsMesh, MeshWithoutNormalsLendsRecalculatedOnes) {
  DecalRig rig;
  rig.AddProjector(Vec3(0), kNoRotation, Vec3(1), 90);
  Engine::Mesh target("target");
  target.SetVertices(kTriangle);
  target.SetTriangles(kOneTriangle);  // counter-clockwise seen from above: the normal is +y
  rig.mesh->Add(&target, kIdentity, kIdentity);
  ASSERT_EQ(rig.mesh->Normals().size(), 3u);
  EXPECT_EQ(rig.mesh->Normals()[0], kUp);
  EXPECT_TRUE(target.Normals().empty());
}

TEST(DecalsMesh, ProjectorOriginMapsToTheRectangleCentre) {
  DecalRig rig;
  rig.decals.uvRectangles[0] = {"r", {0.2f, 0.4f}, {0.6f, 1.0f}};
  rig.AddProjector();
  rig.Add({{0, 0, 0}, {-0.2f, -0.5f, 0.2f}, {0.2f, -0.5f, 0.2f}}, kUpNormals, kOneTriangle);
  rig.Cut();
  const std::vector<Vec2>& uvs = rig.mesh->UVs();
  ASSERT_EQ(uvs.size(), 3u);
  EXPECT_NEAR(uvs[0].x, 0.4f, 1e-6f);
  EXPECT_NEAR(uvs[0].y, 0.7f, 1e-6f);
  EXPECT_TRUE(rig.projectors[0]->m_IsUV1ProjectionCalculated);
}

TEST(DecalsMesh, RemovingTheMiddleProjectorShiftsTheLaterOne) {
  // vertices: p1 0-2, p2 3-6 (two triangles), p3 7-9
  DecalRig rig;
  auto& p1 = rig.AddProjector();
  rig.Add(kTriangle, kUpNormals, kOneTriangle);
  auto& p2 = rig.AddProjector();
  rig.Add({{-0.2f, -0.5f, -0.2f}, {-0.2f, -0.5f, 0.2f}, {0.2f, -0.5f, 0.2f}, {0.2f, -0.5f, -0.2f}},
          std::vector<Vec3>(4, kUp), {0, 1, 2, 0, 2, 3});
  auto& p3 = rig.AddProjector();
  rig.Add(kTriangle, kUpNormals, kOneTriangle);
  EXPECT_FALSE(p1.IsActiveProjector());

  rig.mesh->RemoveProjector(&p2);
  EXPECT_EQ(rig.mesh->Triangles(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(p3.m_DecalsMeshLowerVertexIndex, 3);
  EXPECT_EQ(p3.m_DecalsMeshUpperVertexIndex, 5);
  EXPECT_EQ(p3.m_DecalsMeshLowerTriangleIndex, 3);
  EXPECT_EQ(p3.m_DecalsMeshUpperTriangleIndex, 5);
  EXPECT_EQ(p2.DecalsMesh(), nullptr);
  EXPECT_TRUE(p3.IsActiveProjector());

  // Removing the active one leaves no projector active; the link holds while one is left.
  rig.mesh->RemoveProjector(&p3);
  EXPECT_FALSE(p1.IsActiveProjector());
  EXPECT_EQ(rig.mesh->Vertices().size(), 3u);
  EXPECT_TRUE(rig.decals.IsLinkedWithADecalsMesh());
  rig.mesh->RemoveProjector(&p1);
  EXPECT_FALSE(rig.decals.IsLinkedWithADecalsMesh());
}

TEST(DecalsMesh, LightmapUV2sAreRefusedOnlyWhilePlaying) {
  DecalRig rig;
  rig.decals.SetCurrentProjectionMode(ProjectionMode::LightmappedDiffuse);
  rig.AddProjector();
  rig.Add(kTriangle, kUpNormals, kOneTriangle);
  EXPECT_NO_THROW(rig.mesh->UV2s());
  PlayingScope playing;
  ExpectError<Engine::InvalidOperationError>(
      [&] { rig.mesh->UV2s(); },
      "The lightmap for the UV2s can not be recalculated if the application is playing!");
}

TEST(DecalsMesh, ProjectedTangentsFollowTheImageU) {
  // A flat face under an unrotated projector: u runs along +x, the tangent too.
  DecalRig rig;
  rig.decals.SetCurrentProjectionMode(ProjectionMode::BumpedDiffuse);
  rig.AddProjector();
  rig.Add(kTriangle, kUpNormals, kOneTriangle);
  const std::vector<Vec4>& tangents = rig.mesh->Tangents();
  ASSERT_EQ(tangents.size(), 3u);
  EXPECT_EQ(tangents[0], Vec4(1, 0, 0, -1));
}

// Target tangents used to be written with w = 0, which leaves a bumped decal
// without its bitangent's sign; the handedness is kept.
TEST(DecalsMesh, TargetTangentsKeepTheirHandedness) {
  DecalRig rig;
  rig.decals.SetCurrentProjectionMode(ProjectionMode::Advanced);
  rig.decals.SetCurrentTangentsMode(TangentsMode::Target);
  rig.AddProjector();
  const std::vector<Vec4> tangents = {Vec4(1, 0, 0, -1), Vec4(2, 0, 0, 1), Vec4(0, 0, 3, -1)};
  rig.mesh->Add(kTriangle, kUpNormals, tangents, nullptr, nullptr, kOneTriangle, kIdentity, kIdentity);
  EXPECT_EQ(rig.mesh->Tangents(),
            (std::vector<Vec4>{Vec4(1, 0, 0, -1), Vec4(1, 0, 0, 1), Vec4(0, 0, 1, -1)}));
}

// Add used to leave out what the box would delete, so the decals mesh after Add
// held 0 vertices for a triangle outside the box instead of its 3. Plain Add keeps
// it; the filter is for callers who cut right away, and then the cut is the same.
TEST(DecalsMesh, PlainAddKeepsGeometryOutsideTheBoxAndTheFilterCutsTheSame) {
  const std::vector<Vec3> outside = {Vec3(2, -0.5f, 2), Vec3(3, -0.5f, 2), Vec3(2, -0.5f, 3)};
  const std::vector<Vec3> both = {Vec3(2, -0.5f, 2),        Vec3(3, -0.5f, 2),
                                  Vec3(2, -0.5f, 3),        Vec3(-0.3f, -0.5f, -0.3f),
                                  Vec3(0.9f, -0.5f, -0.3f), Vec3(-0.3f, -0.5f, 0.2f)};
  const std::vector<Vec3> up(6, Vec3(0, 1, 0));
  const std::vector<int32_t> two = {0, 2, 1, 3, 5, 4};

  DecalRig plain;
  plain.AddProjector();
  plain.Add(outside, std::vector<Vec3>(3, Vec3(0, 1, 0)), {0, 2, 1});
  EXPECT_EQ(plain.mesh->Vertices(), outside);
  EXPECT_EQ(plain.mesh->Triangles(), (std::vector<int32_t>{0, 2, 1}));

  DecalRig unfiltered, filtered;
  filtered.mesh->SetPrefiltersAddedGeometry(true);
  for (DecalRig* rig : {&unfiltered, &filtered}) {
    rig->AddProjector();
    rig->Add(both, up, two);
  }
  EXPECT_EQ(unfiltered.mesh->Vertices().size(), 6u);
  EXPECT_EQ(filtered.mesh->Vertices().size(), 3u);
  unfiltered.Cut();
  filtered.Cut();
  EXPECT_EQ(unfiltered.mesh->Vertices(), filtered.mesh->Vertices());
  EXPECT_EQ(unfiltered.mesh->Normals(), filtered.mesh->Normals());
  EXPECT_EQ(unfiltered.mesh->Triangles(), filtered.mesh->Triangles());
  EXPECT_EQ(unfiltered.mesh->UVs(), filtered.mesh->UVs());
}

TEST(DecalsMesh, VertexColoursBlendTheProjectorColourIntoTheTargets) {
  // tint * (projector colour * (1 - blending) + target * blending)
  DecalRig rig;
  rig.decals.SetUseVertexColors(true);
  rig.decals.SetVertexColorTint(Color(1, 0.5f, 1, 1));
  auto& p = rig.AddProjector();
  p.vertexColor = Color(1, 0, 0, 1);
  p.SetVertexColorBlending(0.25f);
  std::vector<Color> colors{Color(0, 0, 1, 1), Color(0, 1, 0, 1), Color(1, 1, 1, 0)};
  std::vector<int32_t> triangles = kOneTriangle;
  rig.mesh->Add(kTriangle, kUpNormals, nullptr, colors, nullptr, nullptr, triangles, kIdentity, kIdentity);
  EXPECT_EQ(rig.mesh->VertexColors()[0], Color(0.75f, 0, 0.25f, 1));
  EXPECT_EQ(rig.mesh->VertexColors()[1], Color(0.75f, 0.125f, 0, 1));
  EXPECT_EQ(rig.mesh->TargetVertexColors()[2], Color(1, 1, 1, 0));

  // a new blending is applied to the stored target colours
  p.SetVertexColorBlending(1.0f);
  rig.mesh->UpdateVertexColors(&p);
  EXPECT_EQ(rig.mesh->VertexColors()[0], Color(0, 0, 1, 1));
}

TEST(DecalsMesh, SmoothingBendsNormalsTowardsTheProjectorsUp) {
  DecalRig rig;
  rig.AddProjector();
  rig.Add(kTriangle, {Vec3(1, 0, 0), kUp, Vec3(0, 0, -1)}, kOneTriangle);
  rig.mesh->SmoothActiveProjectorNormals(0.5f);
  const float h = 0.70710677f;
  EXPECT_NEAR(rig.mesh->Normals()[0].x, h, 1e-6f);
  EXPECT_NEAR(rig.mesh->Normals()[0].y, h, 1e-6f);
  EXPECT_EQ(rig.mesh->Normals()[1], kUp);
  rig.mesh->SmoothActiveProjectorNormals(1.0f);
  EXPECT_EQ(rig.mesh->Normals()[2], kUp);
}

TEST(DecalsMesh, WrappedUVsShiftByDepthAlongTheNormal) {
  // A vertex at depth 0.5 below the box top, on a face whose normal leans towards +x
  // (m.x = 0.196): the wrapped u is q.x - q.y * m.x = 0.25 + 0.5 * 0.196; the plain
  // projection keeps q.x = 0.25. A steeper lean is clamped to the box edge.
  auto uOf = [&](UVMode mode, Vec3 normal) {
    DecalRig rig;
    rig.decals.SetCurrentProjectionMode(ProjectionMode::Advanced);
    rig.decals.SetCurrentUVMode(mode);
    rig.AddProjector();
    rig.Add({{0.25f, -0.5f, 0}, {0.1f, -0.5f, 0.2f}, {0.1f, -0.5f, -0.2f}}, {normal, normal, normal},
            kOneTriangle);
    return rig.mesh->UVs()[0].x;
  };
  const Vec3 leaning = glm::normalize(Vec3(0.2f, 1, 0));
  EXPECT_NEAR(uOf(UVMode::Project, leaning), 0.75f, 1e-6f);
  EXPECT_NEAR(uOf(UVMode::ProjectWrapped, leaning), 0.75f + 0.5f * leaning.x, 1e-6f);
  EXPECT_EQ(uOf(UVMode::ProjectWrapped, glm::normalize(Vec3(1, 1, 0))), 1.0f);
}

TEST(DecalsMesh, ProjectedUVsFollowTheRemainingProjectors) {
  // After the first projector goes, the second's UVs are recomputed where its vertices now are.
  DecalRig rig;
  rig.decals.uvRectangles.push_back({"second", {0.5f, 0.5f}, {1, 1}});
  auto& first = rig.AddProjector();
  rig.Add(kTriangle, kUpNormals, kOneTriangle);
  auto& second = rig.AddProjector();
  second.uv1RectangleIndex = 1;
  rig.Add(kTriangle, kUpNormals, kOneTriangle);
  const Vec2 before = rig.mesh->UVs()[3];
  rig.mesh->RemoveProjector(&first);
  const std::vector<Vec2>& uvs = rig.mesh->UVs();
  ASSERT_EQ(uvs.size(), 3u);
  EXPECT_EQ(uvs[0], before);
  EXPECT_NEAR(uvs[0].x, 0.5f + 0.3f * 0.5f, 1e-6f);
}

class TerrainSampling : public ::testing::Test {
 protected:
  // 9 x 9 samples over 8 x 8 units (one unit per sample), flat at height 0; the box
  // covers x and z in [2, 6].
  TerrainSampling() {
    terrain.terrainData = std::make_shared<Engine::TerrainData>(9, Vec3(8, 1, 8));
    rig.AddProjector(Vec3(4, 0.5f, 4), kNoRotation, Vec3(4, 1, 4), 90);
  }
  DecalRig rig;
  Engine::Terrain terrain;
};

TEST_F(TerrainSampling, DensityZeroTakesTheCornersOnly) {
  rig.mesh->Add(&terrain, 0.0f, kIdentity);
  // columns x = 2, 6 and rows z = 2, 6: v(c, r) = 2c + r
  ASSERT_EQ(rig.mesh->Vertices().size(), 4u);
  EXPECT_EQ(rig.mesh->Vertices()[1], Vec3(2, 0, 6));
  EXPECT_EQ(rig.mesh->Vertices()[2], Vec3(6, 0, 2));
  EXPECT_EQ(rig.mesh->Triangles(), (std::vector<int32_t>{0, 1, 3, 0, 3, 2}));
  EXPECT_EQ(rig.mesh->Normals()[0], kUp);
}

TEST_F(TerrainSampling, DensityOneTakesEverySample) {
  rig.mesh->Add(&terrain, 1.0f, kIdentity);
  EXPECT_EQ(rig.mesh->Vertices().size(), 25u);
  EXPECT_EQ(rig.mesh->Triangles().size(), 3u * 32u);
  // the full-resolution form samples the same grid
  DecalRig full;
  full.AddProjector(Vec3(4, 0.5f, 4), kNoRotation, Vec3(4, 1, 4), 90);
  full.mesh->Add(&terrain, kIdentity);
  EXPECT_EQ(full.mesh->Vertices(), rig.mesh->Vertices());
  EXPECT_EQ(full.mesh->Triangles(), rig.mesh->Triangles());
}

TEST_F(TerrainSampling, FacesTurnedAwayAreCulled) {
  // A step of one unit between columns 3 and 4: the samples of columns 3 and 4 tilt
  // by 26.6 degrees, beyond a 20 degree culling angle. Of columns 2 to 6 only the
  // cells between columns 5 and 6 keep all their corners.
  std::vector<float> heights(81, 0.0f);
  for (int z = 0; z < 9; ++z)
    for (int x = 4; x < 9; ++x)
      heights[size_t(z * 9 + x)] = 1.0f;
  terrain.terrainData->SetHeights(heights);
  DecalRig steep;
  steep.AddProjector(Vec3(4, 2, 4), kNoRotation, Vec3(4, 3, 4), 20);
  steep.mesh->Add(&terrain, kIdentity);
  EXPECT_EQ(steep.mesh->Vertices().size(), 15u);
  EXPECT_EQ(steep.mesh->Triangles().size(), 3u * 8u);
  // column 5 (vertices 5 to 9 after the removal) with column 6 (10 to 14)
  EXPECT_EQ(std::vector<int32_t>(steep.mesh->Triangles().begin(), steep.mesh->Triangles().begin() + 6),
            (std::vector<int32_t>{5, 6, 11, 5, 11, 10}));
  for (int32_t index : steep.mesh->Triangles())
    EXPECT_LT(static_cast<size_t>(index), steep.mesh->Vertices().size());
}

}  // namespace
