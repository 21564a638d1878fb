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
