// The shared value types and geometry helpers of the decal system.
#include "decals/cut_edges.h"
#include "decals/decal_types.h"
#include "decals/float_extension.h"
#include "decals/geometry_utilities.h"
#include "decals/matrix_extension.h"
#include "decals/removed_indices.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qor::DecalSystem;
using Engine::Vec3;

TEST(CutEdge, OrdersByUnorderedVertexPair) {
  EXPECT_EQ(CutEdge(3, 7).CompareTo(CutEdge(7, 3)), 0);
  EXPECT_LT(CutEdge(3, 7).CompareTo(CutEdge(3, 8)), 0);
  EXPECT_GT(CutEdge(3, 7).CompareTo(CutEdge(2, 9)), 0);
  EXPECT_LT(CutEdge(9, 2), CutEdge(7, 3));
}

TEST(CutEdge, ModifiedIndexIsTheReplacedEndpoint) {
  CutEdge insideA(4, 9);
  insideA.newVertex2Index = 20;  // B was outside
  EXPECT_EQ(insideA.ModifiedIndex(), 20);
  CutEdge insideB(4, 9);
  insideB.newVertex1Index = 21;  // A was outside
  EXPECT_EQ(insideB.ModifiedIndex(), 21);
}

TEST(CutEdges, LooksUpEitherDirectionAndRefusesDuplicates) {
  CutEdges edges;
  CutEdge e(5, 2);
  e.newVertex2Index = 40;
  edges.AddEdge(e);
  EXPECT_TRUE(edges.HasEdge(CutEdge(2, 5)));
  EXPECT_EQ(edges[CutEdge(2, 5)].ModifiedIndex(), 40);
  EXPECT_THROW(edges.AddEdge(CutEdge(2, 5)), Engine::ArgumentError);
  EXPECT_THROW((void)edges[CutEdge(1, 5)], Engine::ArgumentError);

  // Many edges force the table to grow; Clear() empties it for the next plane.
  for (int i = 0; i < 1000; ++i)
    edges.Set(CutEdge(i, i + 1000), CutEdge(i, -i));
  EXPECT_EQ(edges.Count(), 1001);
  EXPECT_EQ(edges[CutEdge(1500, 500)].vertex2Index, -500);
  edges.Clear();
  EXPECT_EQ(edges.Count(), 0);
  EXPECT_FALSE(edges.HasEdge(CutEdge(2, 5)));
  edges.AddEdge(CutEdge(2, 5));
  EXPECT_EQ(edges.Count(), 1);
}

std::vector<int> Entries(const RemovedIndices& r) {
  std::vector<int> out;
  for (int i = 0; i < r.Count(); ++i)
    out.push_back(r.Entry(i));
  return out;
}

TEST(RemovedIndices, AscendingRemovalsRenumberTheRest) {
  RemovedIndices r;
  r.AddRemovedIndex(2);
  r.AddRemovedIndex(4);
  EXPECT_EQ(Entries(r), (std::vector<int>{0, 1, -1, 2, -1}));
  EXPECT_EQ(r.GreatestUnremovedValue(), 2);
  EXPECT_EQ(r.AdjustedIndex(5), 3);
  EXPECT_EQ(r.AdjustedIndex(3), 2);
  EXPECT_TRUE(r.IsRemovedIndex(4));
  EXPECT_FALSE(r.IsRemovedIndex(9));
  EXPECT_FALSE(r.IsRemovedIndex(1));

  r.Clear();
  EXPECT_EQ(r.Count(), 0);
  EXPECT_EQ(r.AdjustedIndex(7), 7);
}

// A range is the same as its indices one by one, in order or out of it.
TEST(RemovedIndices, ARangeIsItsIndicesOneByOne) {
  struct Case {
    std::vector<std::pair<int, int>> ranges;  // first, count
  };
  const Case cases[] = {{{{0, 3}}}, {{{4, 2}, {7, 1}}}, {{{5, 3}, {2, 2}}}, {{{3, 0}, {6, 4}, {6, 1}}}};
  for (const Case& c : cases) {
    RemovedIndices ranged, single;
    for (auto [first, count] : c.ranges) {
      ranged.AddRemovedRange(first, count);
      for (int i = 0; i < count; ++i)
        single.AddRemovedIndex(first + i);
    }
    EXPECT_EQ(Entries(ranged), Entries(single));
    EXPECT_EQ(ranged.GreatestUnremovedValue(), single.GreatestUnremovedValue());
    EXPECT_EQ(ranged.AdjustedIndex(20), single.AdjustedIndex(20));
  }
  RemovedIndices r;
  EXPECT_THROW(r.AddRemovedRange(-2, 3), Engine::ArgumentOutOfRangeError);
}

TEST(RemovedIndices, AnEarlierIndexMovesEveryLaterEntryDown) {
  RemovedIndices r;
  r.AddRemovedIndex(3);  // [0, 1, 2, -1]
  r.AddRemovedIndex(6);  // [0, 1, 2, -1, 3, 4, -1]
  r.AddRemovedIndex(1);  // out of order
  EXPECT_EQ(Entries(r), (std::vector<int>{0, -1, 1, -1, 2, 3, -1}));
  EXPECT_EQ(r.GreatestUnremovedValue(), 3);
  EXPECT_EQ(r.AdjustedIndex(7), 4);
  EXPECT_THROW(r.AddRemovedIndex(-1), Engine::ArgumentOutOfRangeError);
}

TEST(FloatExtension, AbsoluteOrRelativeTolerance) {
  struct Case {
    const char* name;
    float a, b, abs, rel;
    bool expected;
  } cases[] = {
      {"relative", 100, 100.5f, 0, 0.01f, true},
      {"absolute", 0, 0.5f, 1, 0, true},
      {"neither", 1, 2, 0.5f, 0.1f, false},
      {"exact zero tolerance", 3, 3, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FloatExtension::Approximately(c.a, c.b, c.abs, c.rel), c.expected);
  }
}

TEST(Float3Extension, MirrorAtPlaneKeepsVectorsInThePlane) {
  EXPECT_EQ(Float3Extension::MirrorAtPlane(Vec3(1, 2, 3), Vec3(0, 2, 0)), Vec3(1, -2, 3));
  EXPECT_EQ(Float3Extension::MirrorAtPlane(Vec3(1, 0, 3), Vec3(0, 1, 0)), Vec3(1, 0, 3));
}

TEST(MatrixExtension, DeterminantSignShowsMirroring) {
  Engine::Mat4 trs = Engine::Math::TRS(Vec3(1, 2, 3), Engine::Math::Euler(10, 20, 30), Vec3(2, 3, 4));
  EXPECT_NEAR(MatrixExtension::Determinant(trs), 24.0f, 1e-4f);
  Engine::Mat4 mirrored = Engine::Math::TRS(Vec3(0), Engine::Quat(1, 0, 0, 0), Vec3(-1, 1, 1));
  EXPECT_FLOAT_EQ(MatrixExtension::Determinant(mirrored), -1.0f);
}

TEST(MatrixExtension, LerpClampsTheFactor) {
  Engine::Mat4 a(1.0f), b(3.0f);
  EXPECT_EQ(MatrixExtension::Lerp(a, b, 0.5f)[0][0], 2.0f);
  EXPECT_EQ(MatrixExtension::Lerp(a, b, 7.0f)[1][1], 3.0f);
  EXPECT_EQ(MatrixExtension::Lerp(a, b, -1.0f)[2][2], 1.0f);
}

TEST(ProjectorRotationUtility, LocalMinusYPointsAlongTheProjection) {
  Vec3 direction = glm::normalize(Vec3(1, -2, 0.5f));
  Engine::Quat q = ProjectorRotationUtility::ProjectorRotation(direction, Vec3(0, 0, 1));
  Vec3 minusY = q * Vec3(0, -1, 0);
  EXPECT_NEAR(minusY.x, direction.x, 1e-5f);
  EXPECT_NEAR(minusY.y, direction.y, 1e-5f);
  EXPECT_NEAR(minusY.z, direction.z, 1e-5f);
}

TEST(GeometryUtilities, TriangleNormalIsZeroForCollinearCorners) {
  EXPECT_EQ(GeometryUtilities::TriangleNormal(Vec3(0, 0, 0), Vec3(1, 1, 1), Vec3(3, 3, 3)), Vec3(0));
  EXPECT_EQ(GeometryUtilities::TriangleNormal(Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(1, 0, 0)), Vec3(0));
  // Counter-clockwise seen from +z in a left-handed frame points to -z.
  EXPECT_EQ(GeometryUtilities::TriangleNormal(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)), Vec3(0, 0, 1));
}

TEST(GeometryUtilities, FactorOfPointOnLineUsesTheLongestAxisAndTiesFallLater) {
  EXPECT_FLOAT_EQ(GeometryUtilities::FactorOfPointOnLine(Vec3(1, 9, 9), Vec3(0, 0, 0), Vec3(4, 1, 1)), 0.25f);
  // dx == dy > dz: the tie falls to z, whose extent is zero -> not a finite factor.
  float tie = GeometryUtilities::FactorOfPointOnLine(Vec3(1, 1, 1), Vec3(0, 0, 0), Vec3(2, 2, 0));
  EXPECT_FALSE(std::isfinite(tie));
}

TEST(GeometryUtilities, LineIntersectionCases) {
  // Sketches in the xy plane (z = 0 unless noted):
  //   crossing:   (0,0)->(2,2) and (0,2)->(2,0) meet at (1,1)
  //   short:      (0,0)->(1,0) and (2,-1)->(2,1): the lines meet at x = 2, past segment 1
  //   skew:       (0,0,0)->(1,0,0) and (0,1,1)->(0,2,1): not coplanar
  //   overlap:    (0,0)->(4,0) and (1,0)->(6,0): collinear, segment 2 starts inside
  //   covering:   (1,0)->(2,0) and (0,0)->(4,0): segment 2 covers segment 1
  //   apart:      (0,0)->(1,0) and (2,0)->(3,0): collinear, disjoint
  //   point on:   (1,0)->(1,0) and (0,0)->(2,0): segment 1 is a point on segment 2
  //   parallel:   (0,0)->(1,0) and (0,1)->(1,1): apart, so no intersection (used to report
  //               one: the collinear factor tests ran on lines that are not the same line)
  //   one-sided:  (0,0)->(1,2) and (2,0)->(1,0.5): the lines meet at t = 0.4 on segment 1,
  //               beyond the end of segment 2; only segment 1's parameter is tested
  struct Case {
    const char* name;
    Vec3 s1, e1, s2, e2;
    bool hit, unique;
    Vec3 point;
  } cases[] = {
      {"crossing", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, true, true, {1, 1, 0}},
      {"past the end of segment 1", {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {2, 1, 0}, false, false, {0, 0, 0}},
      {"skew", {0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 2, 1}, false, false, {0, 0, 0}},
      {"collinear overlap", {0, 0, 0}, {4, 0, 0}, {1, 0, 0}, {6, 0, 0}, true, false, {1, 0, 0}},
      {"segment 2 covers segment 1", {1, 0, 0}, {2, 0, 0}, {0, 0, 0}, {4, 0, 0}, true, false, {1, 0, 0}},
      {"collinear apart", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, false, false, {0, 0, 0}},
      {"point on segment", {1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {2, 0, 0}, true, true, {1, 0, 0}},
      {"parallel", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, false, false, {0, 0, 0}},
      {"one-sided", {0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {1, 0.5f, 0}, true, true, {0.4f, 0.8f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3 point(7.0f);
    bool unique = true;
    EXPECT_EQ(GeometryUtilities::LineIntersection(c.s1, c.e1, c.s2, c.e2, point, unique), c.hit);
    EXPECT_EQ(unique, c.unique);
    if (c.hit) {
      EXPECT_EQ(point, c.point);
    }
  }
}

TEST(GeometryUtilities, PointOnLineAndConvexQuadrangle) {
  EXPECT_TRUE(GeometryUtilities::IsPointOnLine(Vec3(1, 1, 1), Vec3(0, 0, 0), Vec3(2, 2, 2)));
  EXPECT_FALSE(GeometryUtilities::IsPointOnLine(Vec3(3, 3, 3), Vec3(0, 0, 0), Vec3(2, 2, 2)));
  EXPECT_FALSE(GeometryUtilities::IsPointOnLine(Vec3(1, 1.1f, 1), Vec3(0, 0, 0), Vec3(2, 2, 2)));
  EXPECT_TRUE(
      GeometryUtilities::IsQuadrangleConvex(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0, 1, 0)));
  // A dart: the third corner folds into the triangle of the other three.
  EXPECT_FALSE(
      GeometryUtilities::IsQuadrangleConvex(Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(1, 0.5f, 0), Vec3(1, 2, 0)));
}

TEST(UVRectangle, DefaultsAndSignedSize) {
  UVRectangle r;
  EXPECT_EQ(r.ToString(), "UVRectangle");
  EXPECT_EQ(r.Size(), Engine::Vec2(1, 1));
  UVRectangle flipped{"flipped", {0.5f, 0.75f}, {0.25f, 1.0f}};
  UVRectangle copy = flipped;
  EXPECT_EQ(copy.Size(), Engine::Vec2(-0.25f, 0.25f));
  EXPECT_EQ(copy.ToString(), "flipped");
}

}  // namespace
