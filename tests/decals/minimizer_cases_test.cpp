// The minimizer on meshes small enough to follow by hand: which vertices go, which
// stay, and the exact index list left behind.
#include "decal_fixture.h"
#include "decals/decals_mesh_minimizer.h"
#include "decals/obsolete_vertex_finder.h"
#include "decals/obsolete_vertex_remover.h"
#include "decals/optimize_edges.h"
#include "decals/optimize_triangle_normals.h"
#include "minimizer_fixture.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Qor::DecalSystem;
using namespace MinimizerTesting;
using Engine::Vec3;

// 3 x 3 grid:      6 - 7 - 8
//                  | / | / |
//                  3 - 4 - 5
//                  | / | / |
//                  0 - 1 - 2
// Triangles (positions): (0 1 4)@0 (0 4 3)@3 (1 2 5)@6 (1 5 4)@9 (3 4 7)@12 (3 7 6)@15
// (4 5 8)@18 (4 8 7)@21. The centre has six triangles; the midpoints 1, 3, 5, 7 lie
// between two collinear border edges; the corners between two perpendicular ones.
struct GridMesh {
  explicit GridMesh(const Modes& modes = {}) : fixture(modes) { Grid(3, 3, vertices, triangles); }
  DecalsMesh& Mesh() { return *fixture.mesh; }
  std::vector<Vec3> vertices;
  std::vector<int32_t> triangles;
  MinimizerMesh fixture;
};

std::vector<Vec3> Positions(std::initializer_list<std::pair<float, float>> xy) {
  std::vector<Vec3> out;
  for (auto [x, y] : xy)
    out.emplace_back(x, y, 0.0f);
  return out;
}

TEST(DecalsMeshMinimizer, FlatGridKeepsOnlyItsCornersInTwoTriangles) {
  GridMesh g;
  DecalProjector& p = g.fixture.AddProjector(g.vertices, g.triangles);
  DecalsMeshMinimizer().MinimizeActiveProjectorOfDecalsMesh(&g.Mesh(), 1e-4f, 1e-4f);

  // centre, then the midpoints 7, 5, 3, 1 (reverse order of finding); corners stay
  EXPECT_EQ(g.Mesh().m_Vertices, Positions({{0, 0}, {2, 0}, {0, 2}, {2, 2}}));
  EXPECT_EQ(g.Mesh().m_Triangles, (std::vector<int32_t>{0, 3, 2, 1, 3, 0}));
  EXPECT_EQ(g.Mesh().m_Normals.size(), 4u);
  EXPECT_EQ(p.m_DecalsMeshUpperVertexIndex, 3);
  EXPECT_EQ(p.m_DecalsMeshUpperTriangleIndex, 5);
  EXPECT_FALSE(p.m_IsUV1ProjectionCalculated || p.m_IsUV2ProjectionCalculated ||
               p.m_IsTangentProjectionCalculated);
}

TEST(ObsoleteVertexRemover, CentreOfTheGridLeavesItsSixTrianglesAsFourOverItsRing) {
  GridMesh g;
  g.fixture.AddProjector(g.vertices, g.triangles);
  ObsoleteVertexRemover remover;
  bool success = false;
  remover.RemoveObsoleteInternalVertex(g.Mesh(), 4, {}, success);

  ASSERT_TRUE(success);
  // untouched (1 2 5) and (3 7 6), then the ring 8 7 3 0 1 5 clipped from its front
  EXPECT_EQ(g.Mesh().m_Triangles,
            (std::vector<int32_t>{1, 2, 5, 3, 7, 6, 8, 7, 3, 8, 3, 0, 8, 0, 1, 8, 1, 5}));
  EXPECT_EQ(g.Mesh().ActiveDecalProjector()->m_DecalsMeshUpperTriangleIndex, 17);
  EXPECT_EQ(g.Mesh().m_Vertices.size(), 9u);  // deleted later, by the minimizer
}

TEST(ObsoleteVertexFinder, MidpointsAreRemovableAndCornersAreNoCandidates) {
  GridMesh g;
  g.fixture.AddProjector(g.vertices, g.triangles);
  ObsoleteVertexFinder finder;
  for (int32_t midpoint : {1, 3, 5, 7})
    EXPECT_TRUE(finder.IsExternalVertexObsolete(g.Mesh(), midpoint)) << midpoint;
  // the centre's internal edges, with the positions of their two triangles
  std::vector<OptimizeEdge> centreEdges;
  for (auto [other, t1, t2] : std::vector<std::array<int32_t, 3>>{
           {0, 0, 3}, {1, 0, 9}, {3, 3, 12}, {5, 9, 18}, {7, 12, 21}, {8, 18, 21}}) {
    centreEdges.emplace_back(4, other, t1);
    centreEdges.back().triangle2Index = t2;
  }
  EXPECT_TRUE(finder.IsInternalVertexObsolete(g.Mesh(), 4, centreEdges));
  EXPECT_FALSE(finder.IsInternalVertexObsolete(g.Mesh(), 4, {}));  // no triangle found: kept
  g.Mesh().m_Vertices[4].z = 0.5f;
  EXPECT_FALSE(finder.IsInternalVertexObsolete(g.Mesh(), 4, centreEdges));
  g.Mesh().m_Vertices[4].z = 0.0f;

  // A corner is flat too: what keeps it is the border-edge test of the minimizer.
  OptimizeEdge bottom(0, 1, 0), left(0, 3, 3), bottomRight(1, 2, 6);
  EXPECT_FALSE(DecalsMeshMinimizer::AreEdgesParallelOrIsAtLeastOneAPoint(g.Mesh(), bottom, left));
  EXPECT_TRUE(DecalsMeshMinimizer::AreEdgesParallelOrIsAtLeastOneAPoint(g.Mesh(), bottom, bottomRight));
  EXPECT_TRUE(
      DecalsMeshMinimizer::AreEdgesParallelOrIsAtLeastOneAPoint(g.Mesh(), OptimizeEdge(4, 4, 0), left));
}

// The grid folded along its middle column by an angle: the centre's triangles then
// face two ways, and within the tolerance (1 - cos(angle) <= 1e-4) that still counts as flat.
TEST(DecalsMeshMinimizer, CentreStaysWhenItsTrianglesDoNotFaceTheSameWay) {
  struct Case {
    const char* name;
    float centreHeight;  // raises the centre out of the plane
    float foldAngle;     // radians, about the line x = 1
    bool centreRemoved;
  };
  const Case cases[] = {
      {"flat", 0.0f, 0.0f, true},
      {"centre raised", 0.5f, 0.0f, false},
      {"centre raised by a micrometre", 1e-6f, 0.0f, true},
      {"folded by 5e-5 rad: the fill moves the surface by less than 1e-4", 0.0f, 5e-5f, true},
      // Regression: the triangles face the same way within the tolerance, but the fill
      // over the ring would lift the surface at the centre by about 5e-3; the centre
      // used to go all the same.
      {"folded by 0.01 rad: facing within the tolerance, moved beyond it", 0.0f, 0.01f, false},
      {"folded by 0.02 rad: facing beyond the tolerance", 0.0f, 0.02f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridMesh g;
    for (Vec3& v : g.vertices)
      if (v.x > 1.5f) v = Vec3(1.0f + std::cos(c.foldAngle), v.y, std::sin(c.foldAngle));
    g.vertices[4].z = c.centreHeight;
    g.fixture.AddProjector(g.vertices, g.triangles);
    DecalsMeshMinimizer().MinimizeActiveProjectorOfDecalsMesh(&g.Mesh(), 1e-4f, 1e-4f);
    const auto& after = g.Mesh().m_Vertices;
    EXPECT_EQ(std::count(after.begin(), after.end(), g.vertices[4]), c.centreRemoved ? 0 : 1);
  }
}

// Bottom row 0 - 1|6 - 2 with 1 and 6 at the same place, top row 3 - 4 - 5; the left
// square uses 1, the right one 6, and a degenerate triangle (1 6 4) joins them, so
// each is the other's neighbour at distance 0. Both sit between collinear border edges.
TEST(DecalsMeshMinimizer, CoincidentVerticesWithOtherNormalsBlockEachOtherUnderTargetNormals) {
  struct Case {
    const char* name;
    NormalsMode normals;
    Vec3 twinNormal;
    size_t verticesLeft;
    int twinsLeft;
  };
  const Case cases[] = {
      {"target normals that differ", NormalsMode::Target, Vec3(0, 1, 0), 6, 2},
      {"target normals that agree", NormalsMode::Target, Vec3(0, 0, 1), 4, 0},
      {"normals not compared", NormalsMode::None, Vec3(0, 1, 0), 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Modes modes;
    modes.normals = c.normals;
    MinimizerMesh fixture(modes);
    std::vector<Vec3> vertices = Positions({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 0}});
    std::vector<VertexAttributes> attributes(7);
    attributes[6].normal = c.twinNormal;
    fixture.AddProjector(vertices, {0, 1, 4, 0, 4, 3, 6, 2, 5, 6, 5, 4, 1, 6, 4}, attributes);
    DecalsMeshMinimizer().MinimizeActiveProjectorOfDecalsMesh(fixture.mesh.get(), 1e-4f, 1e-4f);

    const auto& after = fixture.mesh->m_Vertices;
    EXPECT_EQ(after.size(), c.verticesLeft);
    EXPECT_EQ(std::count(after.begin(), after.end(), Vec3(1, 0, 0)), c.twinsLeft);
    EXPECT_EQ(std::count(after.begin(), after.end(), Vec3(1, 1, 0)),
              0);  // the top midpoint goes in every case
  }
}

// The grid with a third triangle (4 2 5) on the edge 4-5: 4 and 5 are no longer inner
// vertices, and neither lies between two border edges, so both stay though flat.
TEST(DecalsMeshMinimizer, EdgeOfThreeTrianglesKeepsItsVertices) {
  GridMesh g;
  g.triangles.insert(g.triangles.end(), {4, 2, 5});
  g.fixture.AddProjector(g.vertices, g.triangles);
  DecalsMeshMinimizer().MinimizeActiveProjectorOfDecalsMesh(&g.Mesh(), 1e-4f, 1e-4f);

  EXPECT_EQ(g.Mesh().m_Vertices, Positions({{0, 0}, {2, 0}, {1, 1}, {2, 1}, {0, 2}, {2, 2}}));
}

TEST(DecalsMeshMinimizer, LeavesEarlierProjectorsAlone) {
  GridMesh g;
  DecalProjector& first = g.fixture.AddProjector(g.vertices, g.triangles);
  DecalProjector& second = g.fixture.AddProjector(g.vertices, g.triangles);
  DecalsMeshMinimizer().MinimizeActiveProjectorOfDecalsMesh(&g.Mesh(), 1e-4f, 1e-4f);

  std::vector<Vec3> expectedVertices = g.vertices;
  for (Vec3 corner : Positions({{0, 0}, {2, 0}, {0, 2}, {2, 2}}))
    expectedVertices.push_back(corner);
  std::vector<int32_t> expectedTriangles = g.triangles;
  expectedTriangles.insert(expectedTriangles.end(), {9, 12, 11, 10, 12, 9});
  EXPECT_EQ(g.Mesh().m_Vertices, expectedVertices);
  EXPECT_EQ(g.Mesh().m_Triangles, expectedTriangles);
  EXPECT_EQ(first.m_DecalsMeshUpperVertexIndex, 8);
  EXPECT_EQ(first.m_DecalsMeshUpperTriangleIndex, 23);
  EXPECT_EQ(second.m_DecalsMeshLowerVertexIndex, 9);
  EXPECT_EQ(second.m_DecalsMeshUpperVertexIndex, 12);
  EXPECT_EQ(second.m_DecalsMeshUpperTriangleIndex, 29);
}

// A 0.01 bump in the centre tilts its triangles by about 0.01 and moves the surface
// by no more than about 0.02 when it goes: beyond 1e-4, within 0.05.
TEST(DecalsMeshMinimizer, InstanceFormUsesTheInstanceTolerancesAndLeavesThemShared) {
  for (float tolerance : {1e-4f, 0.05f}) {
    SCOPED_TRACE(tolerance);
    GridMesh g;
    g.vertices[4].z = 0.01f;
    g.fixture.AddProjector(g.vertices, g.triangles);
    g.fixture.decals.SetMeshMinimizerMaximumAbsoluteError(tolerance);
    g.fixture.decals.SetMeshMinimizerMaximumRelativeError(tolerance);
    DecalsMeshMinimizer().MinimizeActiveProjectorOfDecalsMesh(&g.Mesh());
    EXPECT_EQ(g.Mesh().m_Vertices.size(), tolerance > 0.01f ? 4u : 9u);
    EXPECT_EQ(DecalsMeshMinimizer::s_CurrentMaximumAbsoluteError, tolerance);
    EXPECT_EQ(DecalsMeshMinimizer::s_CurrentMaximumRelativeError, tolerance);
  }
}

TEST(DecalsMeshMinimizer, RefusesBadArgumentsBeforeChangingAnything) {
  struct Case {
    const char* name;
    bool withMesh;
    bool withProjector;
    bool instanceForm;
    float absolute, relative;
    std::function<void(DecalsMesh&)> damage;  // breaks the mesh's bookkeeping
    const char* kind;
    const char* message;
  };
  const Case cases[] = {
      {"no mesh", false, false, false, 0.1f, 0.1f, nullptr, "null",
       "Decals mesh argument is not allowed to be null."},
      {"no mesh, instance form", false, false, true, 0, 0, nullptr, "null",
       "Decals mesh argument is not allowed to be null."},
      {"no active projector", true, false, false, 0.1f, 0.1f, nullptr, "null",
       "Active decal projector of decals mesh is not allowed to be null."},
      {"no active projector comes before the tolerances", true, false, false, -1.0f, 2.0f, nullptr, "null",
       "Active decal projector of decals mesh is not allowed to be null."},
      {"negative absolute error", true, true, false, -0.1f, 0.1f, nullptr, "range",
       "The maximum absolute error has to be greater than zero."},
      {"relative error above one", true, true, false, 0.1f, 1.5f, nullptr, "range",
       "The maximum relative error has to be within [0.0f, 1.0f]."},
      {"negative relative error", true, true, false, 0.1f, -0.1f, nullptr, "range",
       "The maximum relative error has to be within [0.0f, 1.0f]."},
      {"both wrong: the absolute error is named", true, true, false, -1.0f, 2.0f, nullptr, "range",
       "The maximum absolute error has to be greater than zero."},
      {"absolute error not a number", true, true, false, NAN, 0.1f, nullptr, "range",
       "The maximum absolute error has to be greater than zero."},
      {"relative error not a number", true, true, false, 0.1f, NAN, nullptr, "range",
       "The maximum relative error has to be within [0.0f, 1.0f]."},
      {"index outside the projector's vertices", true, true, false, 0.1f, 0.1f,
       [](DecalsMesh& m) { m.m_Triangles[4] = 9; }, "argument",
       "The triangles of the active decal projector use vertices outside its vertex range."},
      {"negative index", true, true, false, 0.1f, 0.1f, [](DecalsMesh& m) { m.m_Triangles[0] = -1; },
       "argument", "The triangles of the active decal projector use vertices outside its vertex range."},
      {"triangle range short of the list's end", true, true, false, 0.1f, 0.1f,
       [](DecalsMesh& m) { m.ActiveDecalProjector()->m_DecalsMeshUpperTriangleIndex -= 3; }, "argument",
       "The ranges of the active decal projector do not match the lists of the decals mesh."},
      {"vertex range past the list", true, true, false, 0.1f, 0.1f,
       [](DecalsMesh& m) { m.ActiveDecalProjector()->m_DecalsMeshUpperVertexIndex += 1; }, "argument",
       "The ranges of the active decal projector do not match the lists of the decals mesh."},
      {"target normals shorter than the vertices", true, true, false, 0.1f, 0.1f,
       [](DecalsMesh& m) { m.m_Normals.pop_back(); }, "argument",
       "The ranges of the active decal projector do not match the lists of the decals mesh."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridMesh g;
    if (c.withProjector) g.fixture.AddProjector(g.vertices, g.triangles);
    if (c.damage) c.damage(g.Mesh());
    const std::vector<Vec3> verticesBefore = g.Mesh().m_Vertices;
    const std::vector<int32_t> trianglesBefore = g.Mesh().m_Triangles;
    DecalsMesh* mesh = c.withMesh ? &g.Mesh() : nullptr;
    DecalsMeshMinimizer minimizer;
    auto run = [&] {
      if (c.instanceForm)
        minimizer.MinimizeActiveProjectorOfDecalsMesh(mesh);
      else
        minimizer.MinimizeActiveProjectorOfDecalsMesh(mesh, c.absolute, c.relative);
    };
    try {
      run();
      ADD_FAILURE() << "no error";
    } catch (const Engine::ArgumentNullError& e) {
      EXPECT_STREQ(c.kind, "null");
      EXPECT_STREQ(e.what(), c.message);
    } catch (const Engine::ArgumentOutOfRangeError& e) {
      EXPECT_STREQ(c.kind, "range");
      EXPECT_STREQ(e.what(), c.message);
    } catch (const Engine::ArgumentError& e) {
      EXPECT_STREQ(c.kind, "argument");
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(g.Mesh().m_Vertices, verticesBefore);
    EXPECT_EQ(g.Mesh().m_Triangles, trianglesBefore);
  }
}

TEST(DecalsMeshMinimizer, AcceptsAnAbsoluteErrorOfZero) {
  GridMesh g;
  g.fixture.AddProjector(g.vertices, g.triangles);
  DecalsMeshMinimizer().MinimizeActiveProjectorOfDecalsMesh(&g.Mesh(), 0.0f, 0.0f);
  EXPECT_EQ(g.Mesh().m_Vertices.size(), 4u);  // the grid is exactly flat
}

// Fans around vertex 0 at the origin, built by hand; neighbours on the unit circle.
TEST(ObsoleteVertexRemover, BrokenFansAreKeptOrRaiseTheFanErrors) {
  struct Case {
    const char* name;
    bool internal;
    std::vector<int32_t> triangles;
    const char* error;  // nullptr: no error, the vertex is kept
  };
  const Case cases[] = {
      // (0 1 2) (0 2 3) (0 4 3) (0 4 1): the third is wound against the others
      {"a triangle wound against the fan",
       true,
       {0, 1, 2, 0, 2, 3, 0, 4, 3, 0, 4, 1},
       "The last triangle doesn't match the previous ones."},
      // ring 5 1, then 2, 3; the last (0 3 4) ends at 4 instead of 5
      {"a fan that does not return to its start",
       true,
       {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 5, 1},
       "The last triangle doesn't match to the first one."},
      // ring 5 1 2, then nothing follows 2
      {"a gap in the fan", true, {0, 1, 2, 0, 3, 4, 0, 4, 5, 0, 5, 1}, nullptr},
      {"one triangle cannot close", true, {0, 1, 2}, nullptr},
      {"no triangle", true, {1, 2, 3}, nullptr},
      {"border chain with a gap", false, {0, 1, 2, 0, 3, 4}, nullptr},
      // (0 0 1) puts the vertex into its own ring
      {"a triangle naming the vertex twice", false, {0, 1, 2, 0, 0, 1}, nullptr},
  };
  const std::vector<Vec3> vertices = {
      Vec3(0), Vec3(1, 0, 0), Vec3(0.5f, 0.8f, 0), Vec3(-0.5f, 0.8f, 0), Vec3(-1, 0, 0), Vec3(0, -1, 0)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MinimizerMesh fixture;
    fixture.AddProjector(vertices, c.triangles);
    ObsoleteVertexRemover remover;
    bool success = true;
    auto remove = [&] {
      if (c.internal)
        remover.RemoveObsoleteInternalVertex(*fixture.mesh, 0, {}, success);
      else
        remover.RemoveObsoleteExternalVertex(*fixture.mesh, 0, success);
    };
    if (c.error) {
      try {
        remove();
        ADD_FAILURE() << "no error";
      } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), c.error);
      }
    } else {
      remove();
      EXPECT_FALSE(success);
    }
    EXPECT_EQ(fixture.mesh->m_Triangles, c.triangles);
  }
}

// Vertex 0 at (0 1) inside the dented ring 1 (2 0), 2 (0 2), 3 (-2 0), 4 (0 0.5):
//
//           2
//         / 0 \ (the ring's top)
//       3 __4__ 1
//
// Its fan (0 2 3) (0 3 4) (0 4 1) (0 1 2) gives the ring 1 2 3 4. The first ear that
// faces up, (1 2 3), covers 4: taking it would cover the dent (1 3 4) twice and leave
// 4 on no triangle of its own. The ear rule skips it for (2 3 4), then (1 2 4).
TEST(ObsoleteVertexRemover, EarsHoldingAnotherRingVertexAreSkipped) {
  MinimizerMesh fixture;
  fixture.AddProjector({Vec3(0, 1, 0), Vec3(2, 0, 0), Vec3(0, 2, 0), Vec3(-2, 0, 0), Vec3(0, 0.5f, 0)},
                       {0, 2, 3, 0, 3, 4, 0, 4, 1, 0, 1, 2});
  ObsoleteVertexRemover remover;
  bool success = false;
  remover.RemoveObsoleteInternalVertex(*fixture.mesh, 0, {}, success);
  ASSERT_TRUE(success);
  EXPECT_EQ(fixture.mesh->m_Triangles, (std::vector<int32_t>{2, 3, 4, 1, 2, 4}));
}

// Regression: flat decals cut by a turned box have straight cut borders; filling
// holes with ears whose edges run through other border vertices used to break the
// fans of later removals, so most such runs raised "The last triangle doesn't match
// the previous ones." and left holes or doubly covered parts.
TEST(DecalsMeshMinimizer, FlatClippedDecalsKeepTheirAreaAndRaiseNothing) {
  for (float turn : {0.0f, 10.0f, 33.0f, 45.0f, 71.0f}) {  // degrees about the box's axis
    SCOPED_TRACE(turn);
    for (int n : {9, 24, 41}) {
      SCOPED_TRACE(n);
      std::vector<Vec3> vertices, normals;
      std::vector<int32_t> triangles;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          vertices.emplace_back(-1.0f + 2.0f * i / (n - 1), -0.5f, -1.0f + 2.0f * j / (n - 1));
          normals.emplace_back(0, 1, 0);
        }
      for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
          int32_t a = j * n + i, b = a + 1, c = a + n, d = c + 1;
          triangles.insert(triangles.end(), {a, c, d, a, d, b});
        }
      DecalTesting::DecalRig rig;
      rig.AddProjector(Vec3(0.05f, 0, -0.03f), Engine::Math::AngleAxis(turn, Vec3(0, 1, 0)),
                       Vec3(1.2f, 1, 0.9f));
      rig.Add(vertices, normals, triangles);
      rig.Cut();
      auto area = [&] {  // signed and unsigned, seen along y: a fold or an overlap shows as a difference
        double up = 0, total = 0;
        const auto& t = rig.mesh->m_Triangles;
        const auto& p = rig.mesh->m_Vertices;
        for (size_t k = 0; k < t.size(); k += 3) {
          double y = glm::cross(p[t[k + 1]] - p[t[k]], p[t[k + 2]] - p[t[k]]).y / 2;  // > 0: facing down
          up += y;
          total += std::fabs(y);
        }
        return std::pair{up, total};
      };
      const auto [before, beforeTotal] = area();
      const size_t verticesBefore = rig.mesh->m_Vertices.size();
      DecalsMeshMinimizer().MinimizeActiveProjectorOfDecalsMesh(rig.mesh.get(), 1e-4f, 1e-4f);
      const auto [after, afterTotal] = area();
      EXPECT_NEAR(after, before, 1e-5);
      EXPECT_NEAR(afterTotal, after, 1e-5);
      EXPECT_LT(rig.mesh->m_Vertices.size(), verticesBefore / 4);
      rig.mesh->ClearAll();
    }
  }
}

// A corrupt position in a large ring: its direction and its triangles normalise to
// zero, so it passes for a point between straight border edges; but how far a
// removal next to it would move the surface cannot be told, so neither it nor the
// centre goes, and the run leaves a fan whose indices name only vertices that exist.
TEST(DecalsMeshMinimizer, NotANumberInALargeRingBreaksNothing) {
  std::vector<Vec3> vertices{Vec3(0)};
  std::vector<int32_t> triangles;
  const int n = 80;
  for (int i = 0; i < n; ++i) {
    float angle = 6.2831853f * static_cast<float>(i) / n, radius = i % 4 == 0 ? 0.5f : 1.0f;
    vertices.emplace_back(radius * std::cos(angle), radius * std::sin(angle), 0.0f);
    triangles.insert(triangles.end(), {0, 1 + i, 1 + (i + 1) % n});
  }
  vertices[7] = Vec3(NAN, 0.0f, 0.0f);
  MinimizerMesh fixture;
  fixture.AddProjector(vertices, triangles);
  DecalsMeshMinimizer().MinimizeActiveProjectorOfDecalsMesh(fixture.mesh.get(), 1e-4f, 1e-4f);

  const auto& after = fixture.mesh->m_Vertices;
  EXPECT_EQ(std::count(after.begin(), after.end(), Vec3(0)), 1);  // the centre stayed
  EXPECT_GE(fixture.mesh->m_Triangles.size(), 3u * (n - 10));
  for (int32_t index : fixture.mesh->m_Triangles) {
    EXPECT_GE(index, 0);
    EXPECT_LT(index, static_cast<int32_t>(after.size()));
  }
}

TEST(ObsoleteVertexRemover, InnerTriangleIndexIsThePositionInTheTriangle) {
  MinimizerMesh fixture;
  fixture.AddProjector(Positions({{0, 0}, {1, 0}, {0, 1}, {1, 1}}), {0, 1, 2, 2, 1, 3});
  EXPECT_EQ(ObsoleteVertexRemover::InnerTriangleIndexOfVertexIndex(*fixture.mesh, 3, 2), 0);
  EXPECT_EQ(ObsoleteVertexRemover::InnerTriangleIndexOfVertexIndex(*fixture.mesh, 3, 1), 1);
  EXPECT_EQ(ObsoleteVertexRemover::InnerTriangleIndexOfVertexIndex(*fixture.mesh, 3, 3), 2);
  EXPECT_EQ(ObsoleteVertexRemover::SuccessorInnerTriangleVertexIndex(2), 0);
  try {
    ObsoleteVertexRemover::InnerTriangleIndexOfVertexIndex(*fixture.mesh, 3, 0);
    ADD_FAILURE() << "no error";
  } catch (const Engine::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "The vertex index argument is not in the provided triangle.");
  }
  EXPECT_THROW(ObsoleteVertexRemover::InnerTriangleIndexOfVertexIndex(*fixture.mesh, 6, 0),
               Engine::ArgumentOutOfRangeError);
}

TEST(OptimizeEdges, KeysAreOrderedVertexPairsAndRecordsKeepTheTriangles) {
  OptimizeEdge e(7, 3, 12);
  EXPECT_EQ(e.vertex1Index, 3);
  EXPECT_EQ(e.vertex2Index, 7);
  EXPECT_EQ(e.triangle1Index, 12);
  EXPECT_EQ(e.triangle2Index, -1);
  EXPECT_EQ(e.CompareTo(OptimizeEdge(3, 7, 99)), 0);
  EXPECT_LT(OptimizeEdge(3, 7, 0), OptimizeEdge(3, 8, 0));
  EXPECT_LT(OptimizeEdge(2, 9, 0), OptimizeEdge(3, 7, 0));

  OptimizeEdges edges;
  edges.AddEdge(OptimizeEdge(5, 6, 3));
  edges.AddEdge(e);
  edges.AddEdge(OptimizeEdge(3, 4, 0));
  EXPECT_THROW(edges.AddEdge(OptimizeEdge(3, 7, 30)), Engine::ArgumentError);
  OptimizeEdge shared = edges[OptimizeEdge(7, 3, -5)];
  shared.triangle2Index = 15;
  edges.Set(shared, shared);
  EXPECT_EQ(edges[OptimizeEdge(3, 7, 0)].triangle2Index, 15);
  EXPECT_TRUE(edges.RemoveEdge(OptimizeEdge(4, 3, 0)));
  EXPECT_FALSE(edges.HasEdge(OptimizeEdge(3, 4, 0)));
  EXPECT_THROW(edges[OptimizeEdge(3, 4, 0)], Engine::ArgumentError);
  std::vector<OptimizeEdge> list = edges.OptimizedEdgeList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].vertex1Index, 3);
  EXPECT_EQ(list[1].vertex1Index, 5);

  OptimizeTriangleNormals normals;
  normals.AddTriangleNormal(6, Vec3(0, 0, 1));
  EXPECT_THROW(normals.AddTriangleNormal(6, Vec3(1, 0, 0)), Engine::ArgumentError);
  EXPECT_EQ(normals[6], Vec3(0, 0, 1));
  EXPECT_TRUE(normals.RemoveTriangleNormal(6));
  EXPECT_EQ(normals.Count(), 0);
}

}  // namespace
