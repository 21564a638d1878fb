// The baker thins each decal out between cutting and offsetting when the decals
// instance's minimizer mode is Always, with the instance's tolerances.
#include "decals/decal_baker.h"
#include "platform/mesh/mesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Qor::DecalSystem;
using Engine::Vec3;

// A flat 20 x 20 target facing up, under a box turned by 33 degrees: its decal is a
// turned rectangle, and only the rectangle's corners shape it.
TEST(DecalBakerMinimizer, AlwaysModeLeavesTheCutRectangleAsItsFourCorners) {
  const int n = 20;
  std::vector<Vec3> vertices, normals;
  std::vector<int32_t> triangles;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      vertices.emplace_back(-1.0f + 2.0f * i / (n - 1), 0.0f, -1.0f + 2.0f * j / (n - 1));
      normals.emplace_back(0, 1, 0);
    }
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      int32_t a = j * n + i, b = a + 1, c = a + n, d = c + 1;
      triangles.insert(triangles.end(), {a, c, d, a, d, b});
    }
  DecalBakeProjector projector;
  projector.position = Vec3(0.05f, 0.5f, -0.03f);
  projector.rotation = Vec3(0, 33, 0);
  projector.scale = Vec3(1.2f, 1, 0.9f);
  projector.meshOffset = 0.01f;  // applied after minimizing, to the corners left

  struct Case {
    const char* name;
    MeshMinimizerMode mode;
    bool minimized;
  };
  const Case cases[] = {{"never", MeshMinimizerMode::Never, false},
                        {"on optimize: not while baking", MeshMinimizerMode::OnOptimize, false},
                        {"always", MeshMinimizerMode::Always, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Mesh target("plane");
    target.SetVertices(vertices);
    target.SetNormals(normals);
    target.SetTriangles(triangles);
    DecalBaker baker;
    baker.Instance().SetCurrentMeshMinimizerMode(c.mode);
    DecalBakeResult result = baker.Bake(target, {projector}, false);
    if (c.minimized) {
      ASSERT_EQ(result.vertices.size(), 4u);
      EXPECT_EQ(result.triangles.size(), 6u);
      EXPECT_EQ(result.uvs.size(), 4u);
      for (const Vec3& v : result.vertices)
        EXPECT_FLOAT_EQ(v.y, 0.01f);
      EXPECT_GT(result.verticesRemoved, 100);
    } else {
      EXPECT_GT(result.vertices.size(), 100u);
      EXPECT_EQ(result.verticesRemoved, 0);
    }
  }
}

// A target vertex inside the box that no triangle uses is kept by the cut and
// reached the minimizer without edges, which then did pointer arithmetic on an
// unallocated scratch buffer (undefined behaviour, reported by the sanitizers).
TEST(DecalBakerMinimizer, AVertexWithoutTrianglesIsNoEdgeBucketOutOfNothing) {
  Engine::Mesh target("lone vertex");
  target.SetVertices({Vec3(0.1f, -0.5f, 0.1f), Vec3(0.2f, -0.5f, 0.1f)});
  target.SetNormals({Vec3(0, 1, 0), Vec3(0, 1, 0)});
  target.SetTriangles({});
  DecalBaker baker;
  baker.Instance().SetCurrentMeshMinimizerMode(MeshMinimizerMode::Always);
  const DecalBakeResult result = baker.Bake(target, {DecalBakeProjector{}}, false);
  EXPECT_TRUE(result.triangles.empty());
  EXPECT_EQ(result.normals.size(), result.vertices.size());
  EXPECT_EQ(result.uvs.size(), result.vertices.size());
}

}  // namespace
