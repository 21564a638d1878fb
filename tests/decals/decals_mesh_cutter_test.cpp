// Clipping against the projector box, on literal geometry. The box of every case is
// the unit projector at the origin: x and z in [-0.5, 0.5], y in [-1, 0].
#include "decal_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace DecalTesting;
using Qor::DecalSystem::ProjectionMode;
using Qor::DecalSystem::TangentsMode;
using Qor::DecalSystem::UVMode;

const Vec3 kUp(0, 1, 0);

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6f);
  EXPECT_NEAR(actual.y, expected.y, 1e-6f);
  EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

TEST(DecalsMeshCutter, TriangleInsideTheBoxIsUntouched) {
  DecalRig rig;
  rig.AddProjector();
  rig.Add({{-0.2f, -0.5f, -0.2f}, {-0.2f, -0.5f, 0.2f}, {0.2f, -0.5f, 0.2f}}, {kUp, kUp, kUp}, {0, 1, 2});
  rig.Cut();
  EXPECT_EQ(rig.mesh->Triangles(), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(rig.mesh->Vertices().size(), 3u);
}

TEST(DecalsMeshCutter, TriangleOutsideOnePlaneGoesWithItsVertices) {
  //  x: -0.5      0.5  0.6   0.9
  //      | inside  |    [outside]     the inside triangle comes second
  DecalRig rig;
  rig.AddProjector();
  rig.Add({{0.6f, -0.5f, 0},
           {0.6f, -0.5f, 0.2f},
           {0.9f, -0.5f, 0.2f},
           {-0.2f, -0.5f, -0.2f},
           {-0.2f, -0.5f, 0.2f},
           {0.2f, -0.5f, 0.2f}},
          std::vector<Vec3>(6, kUp), {0, 1, 2, 3, 4, 5});
  rig.Cut();
  EXPECT_EQ(rig.mesh->Triangles(), (std::vector<int32_t>{0, 1, 2}));
  ASSERT_EQ(rig.mesh->Vertices().size(), 3u);
  EXPECT_EQ(rig.mesh->Vertices()[0], Vec3(-0.2f, -0.5f, -0.2f));
  EXPECT_EQ(rig.projectors[0]->m_DecalsMeshUpperVertexIndex, 2);
}

TEST(DecalsMeshCutter, TriangleLyingInABoxFaceIsRemovedButItsVerticesStay) {
  // All three corners on the top face y = 0: none is inside, none is outside.
  DecalRig rig;
  rig.AddProjector();
  rig.Add({{-0.2f, 0, -0.2f}, {-0.2f, 0, 0.2f}, {0.2f, 0, 0.2f}}, {kUp, kUp, kUp}, {0, 1, 2});
  rig.Cut();
  EXPECT_TRUE(rig.mesh->Triangles().empty());
  EXPECT_EQ(rig.mesh->Vertices().size(), 3u);
}

TEST(DecalsMeshCutter, SharedCutEdgeGivesOneVertex) {
  //  z
  //  0.25  D(3) ------ C(2)      plane x = 0.5 cuts A-C, D-C and A-B;
  //         |  t0   /   |        A-C is shared by t0 = (A, D, C) and t1 = (A, C, B)
  //         |    /  t1  |
  // -0.25  A(0) ------ B(1)
  //        x=0         x=1
  DecalRig rig;
  rig.AddProjector();
  rig.Add({{0, -0.5f, -0.25f}, {1, -0.5f, -0.25f}, {1, -0.5f, 0.25f}, {0, -0.5f, 0.25f}},
          std::vector<Vec3>(4, kUp), {0, 3, 2, 0, 2, 1});
  rig.Cut();
  // new vertices in order of creation: A-C (4), D-C (5), A-B (6); B and C go: 4 -> 2, 5 -> 3, 6 -> 4
  EXPECT_EQ(rig.mesh->Triangles(), (std::vector<int32_t>{0, 1, 2, 0, 2, 4, 1, 3, 2}));
  ASSERT_EQ(rig.mesh->Vertices().size(), 5u);
  EXPECT_EQ(rig.mesh->Vertices()[2], Vec3(0.5f, -0.5f, 0));
  EXPECT_EQ(rig.mesh->Vertices()[3], Vec3(0.5f, -0.5f, 0.25f));
  EXPECT_EQ(rig.mesh->Vertices()[4], Vec3(0.5f, -0.5f, -0.25f));
}

TEST(DecalsMeshCutter, VertexOnThePlaneKeepsTheTriangleWhole) {
  //   B(0.2, 0.3) inside    A(0.5, 0) on the plane x = 0.5    C(0.8, -0.1) outside:
  //   only B-C is cut; C is replaced by the cut vertex
  DecalRig rig;
  rig.AddProjector();
  rig.Add({{0.5f, -0.5f, 0}, {0.2f, -0.5f, 0.3f}, {0.8f, -0.5f, -0.1f}}, {kUp, kUp, kUp}, {0, 1, 2});
  rig.Cut();
  EXPECT_EQ(rig.mesh->Triangles(), (std::vector<int32_t>{0, 1, 2}));
  ASSERT_EQ(rig.mesh->Vertices().size(), 3u);
  ExpectNear(rig.mesh->Vertices()[2], Vec3(0.5f, -0.5f, 0.1f));
}

TEST(DecalsMeshCutter, CutVertexInterpolatesTargetTangentsAndUVs) {
  // A inside, B outside, the cut halfway along A-B.
  DecalRig rig;
  rig.decals.SetCurrentProjectionMode(ProjectionMode::Advanced);
  rig.decals.SetCurrentTangentsMode(TangentsMode::Target);
  rig.decals.SetCurrentUVMode(UVMode::TargetUV);
  rig.AddProjector();
  std::vector<Vec3> vertices{{0, -0.5f, 0}, {1, -0.5f, 0}, {0, -0.5f, 0.2f}};
  std::vector<Vec4> tangents{{1, 0, 0, 1}, {0, 0, 1, -1}, {1, 0, 0, 1}};
  std::vector<Vec2> uvs{{0, 0}, {1, 1}, {0, 1}};
  std::vector<Vec3> normals{kUp, kUp, kUp};
  std::vector<int32_t> triangles{0, 1, 2};
  rig.mesh->Add(vertices, normals, tangents, uvs, nullptr, triangles, kIdentity, kIdentity);
  // the target's handedness survives adding
  EXPECT_EQ(rig.mesh->m_Tangents[1].w, -1.0f);
  rig.Cut();
  // e12 and e13 are not both cut (C is inside): e12 and e23 -> (i1, c12, i3) + (i3, c12, c23)
  ASSERT_EQ(rig.mesh->Vertices().size(), 4u);
  EXPECT_EQ(rig.mesh->m_Tangents[2], Vec4(0.5f, 0, 0.5f, 0));
  EXPECT_EQ(rig.mesh->m_UVs[2], Vec2(0.5f, 0.5f));
}

TEST(DecalsMeshCutter, RefusesAMissingMeshOrProjector) {
  DecalRig rig;
  ExpectError<Engine::ArgumentNullError>([&] { rig.cutter.CutDecalsPlanes(nullptr); },
                                         "The decals mesh argument is null!");
  ExpectError<Engine::NullReferenceError>([&] { rig.Cut(); },
                                          "The active decal projector of the decals mesh is null!");
}

}  // namespace
