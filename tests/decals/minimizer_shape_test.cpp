// The minimizer on curved and damaged meshes: what it leaves must still be the
// surface it was given, within the tolerance, whatever order the removals took.
#include "decals/decals_mesh_minimizer.h"
#include "minimizer_fixture.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace Qor::DecalSystem;
using namespace MinimizerTesting;
using Engine::Vec3;

constexpr double kPi = 3.14159265358979323846;

enum class Surface { Dome, Cylinder };

// n x n vertices over the unit square, as the benchmark lays them out: a dome
// z = 0.25 (1 - 2 r^2) about the centre, or a quarter cylinder of radius 2 / pi bent
// about the y axis (curved in x, straight in y). Squares split (a b d) (a d c),
// counter-clockwise seen from above.
struct CurvedGrid {
  std::vector<Vec3> vertices;
  std::vector<int32_t> triangles;
};

CurvedGrid MakeGrid(Surface surface, int n) {
  CurvedGrid g;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const double u = double(i) / (n - 1), v = double(j) / (n - 1);
      double x = u, y = v, z = 0;
      if (surface == Surface::Cylinder) {
        const double r = 2.0 / kPi, angle = u * kPi / 2;
        x = r * std::sin(angle);
        z = r * (1 - std::cos(angle));
      } else {
        const double dx = u - 0.5, dy = v - 0.5;
        z = 0.25 * (1 - 2 * (dx * dx + dy * dy));
      }
      g.vertices.emplace_back(float(x), float(y), float(z));
    }
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      const int32_t a = j * n + i, b = a + 1, c = a + n, d = c + 1;
      g.triangles.insert(g.triangles.end(), {a, b, d, a, d, c});
    }
  return g;
}

// The outward normal of the surface at p (the side the triangles face).
Vec3 SurfaceNormal(Surface surface, const Vec3& p) {
  if (surface == Surface::Cylinder) return Vec3(-p.x, 0, float(2.0 / kPi) - p.z);
  return Vec3(p.x - 0.5f, p.y - 0.5f, 1);
}

double PointTriangleDistance(const Vec3& pf, const Vec3& af, const Vec3& bf, const Vec3& cf) {
  // in double, by the region of the closest point (the usual construction)
  using D3 = glm::dvec3;
  const D3 p(pf), a(af), b(bf), c(cf);
  const D3 ab = b - a, ac = c - a, ap = p - a;
  const double d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return glm::length(p - a);
  const D3 bp = p - b;
  const double d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return glm::length(p - b);
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return glm::length(p - (a + ab * (d1 / (d1 - d3))));
  const D3 cp = p - c;
  const double d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return glm::length(p - c);
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return glm::length(p - (a + ac * (d2 / (d2 - d6))));
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
    return glm::length(p - (b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)))));
  const double denominator = 1 / (va + vb + vc);
  return glm::length(p - (a + ab * (vb * denominator) + ac * (vc * denominator)));
}

// Triangles bucketed by the box of their x and y (both surfaces are height fields
// over them, and so is any result that keeps their shape): a point's distance is
// taken to the triangles whose box, grown by kReach, holds it. Farther ones count
// as kReach away, far beyond any tolerance tested.
constexpr double kReach = 0.02;
class MeshDistance {
 public:
  MeshDistance(const std::vector<Vec3>& vertices, const std::vector<int32_t>& triangles)
      : vertices(vertices), triangles(triangles), buckets(kCells * kCells) {
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
      float lowX = 1e30f, lowY = 1e30f, highX = -1e30f, highY = -1e30f;
      for (int k = 0; k < 3; ++k) {
        const Vec3& p = vertices[triangles[t + k]];
        lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
        lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
      }
      for (int j = Cell(lowY - kReach); j <= Cell(highY + kReach); ++j)
        for (int i = Cell(lowX - kReach); i <= Cell(highX + kReach); ++i)
          buckets[j * kCells + i].push_back(static_cast<int32_t>(t));
    }
  }
  double operator()(const Vec3& p) const {
    double best = kReach;
    for (int32_t t : buckets[Cell(p.y) * kCells + Cell(p.x)])
      best = std::min(best, PointTriangleDistance(p, vertices[triangles[t]], vertices[triangles[t + 1]],
                                                  vertices[triangles[t + 2]]));
    return best;
  }

 private:
  static constexpr int kCells = 64;
  static int Cell(double coordinate) {
    return std::clamp(static_cast<int>(std::floor(coordinate * kCells)), 0, kCells - 1);
  }
  const std::vector<Vec3>& vertices;
  const std::vector<int32_t>& triangles;
  std::vector<std::vector<int32_t>> buckets;
};

// Both ways: every original vertex to the result, and points spread over every
// result triangle (edge midpoints, centre) to the original.
double Deviation(const CurvedGrid& original, const std::vector<Vec3>& vertices,
                 const std::vector<int32_t>& triangles) {
  const MeshDistance toResult(vertices, triangles), toOriginal(original.vertices, original.triangles);
  double worst = 0;
  for (const Vec3& p : original.vertices)
    worst = std::max(worst, toResult(p));
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const Vec3 a = vertices[triangles[t]], b = vertices[triangles[t + 1]], c = vertices[triangles[t + 2]];
    for (const Vec3& p : {(a + b) * 0.5f, (b + c) * 0.5f, (c + a) * 0.5f, (a + b + c) / 3.0f})
      worst = std::max(worst, toOriginal(p));
  }
  return worst;
}

// Regression: every candidate used to be judged on the original mesh and then all
// were removed without a second look, so a curved grid was flattened (the dome to
// half its height, deviation 0.125 against a tolerance of 1e-4) with folded
// triangles and vertices left on no triangle.
TEST(DecalsMeshMinimizerShape, CurvedGridsKeepTheirShapeWithinTheTolerance) {
  struct Case {
    const char* name;
    Surface surface;
    int n;
    float tolerance;
  };
  const Case cases[] = {
      {"dome 201 x 201, 1e-4", Surface::Dome, 201, 1e-4f},
      {"dome 101 x 101, 1e-3", Surface::Dome, 101, 1e-3f},
      {"cylinder 201 x 201, 1e-4", Surface::Cylinder, 201, 1e-4f},
      {"cylinder 101 x 101, 1e-3", Surface::Cylinder, 101, 1e-3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CurvedGrid grid = MakeGrid(c.surface, c.n);
    Modes modes;
    modes.normals = NormalsMode::None;
    MinimizerMesh fixture(modes);
    fixture.AddProjector(grid.vertices, grid.triangles);
    DecalsMeshMinimizer().MinimizeActiveProjectorOfDecalsMesh(fixture.mesh.get(), c.tolerance, c.tolerance);
    const std::vector<Vec3>& vertices = fixture.mesh->m_Vertices;
    const std::vector<int32_t>& triangles = fixture.mesh->m_Triangles;

    // it still thins the mesh out
    EXPECT_LT(vertices.size(), grid.vertices.size() * 3 / 4);
    // within the tolerance of the original surface (the float positions round at ~1e-7)
    EXPECT_LE(Deviation(grid, vertices, triangles), c.tolerance + 1e-6);
    int folded = 0;
    std::vector<int> uses(vertices.size(), 0);
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
      const Vec3 a = vertices[triangles[t]], b = vertices[triangles[t + 1]], e = vertices[triangles[t + 2]];
      // a triangle thinner than the tolerance (corners in a line within it) faces nowhere
      const Vec3 n = glm::cross(b - a, e - a);
      const float longest = std::max({glm::length(b - a), glm::length(e - b), glm::length(a - e)});
      const bool fold = glm::length(n) > c.tolerance * longest &&
                        glm::dot(n, SurfaceNormal(c.surface, (a + b + e) / 3.0f)) < 0.0f;
      folded += fold;
      for (int k = 0; k < 3; ++k)
        ++uses[triangles[t + k]];
    }
    EXPECT_EQ(folded, 0);  // a border fill may leave a backward sliver thinner than the tolerance
    EXPECT_EQ(std::count(uses.begin(), uses.end(), 0), 0) << "vertices on no triangle";
  }
}

// Regression: a triangle naming a vertex twice (a, a, b) put b's own fan out of step
// ("The last triangle doesn't match the previous ones.") and stopped the run. Its
// vertices now stay, and the rest of the mesh is minimized around them.
TEST(DecalsMeshMinimizerShape, DegenerateTriangleStopsNothingAndKeepsItsVertices) {
  struct Case {
    const char* name;
    int32_t a, b;     // grid vertices of the degenerate triangle (a, a, b)
    size_t position;  // where it goes in the index list, in triangles
  };
  // 5 x 5 flat grid of unit squares; 6, 8, 12, 16, 18 are inner vertices
  const Case cases[] = {
      {"inner vertices apart, in the middle of the list", 6, 18, 10},
      {"inner vertices apart, first in the list", 6, 18, 0},
      {"inner vertices apart, last in the list", 18, 6, 32},
      {"an edge of the grid", 12, 13, 5},
      {"a border vertex and an inner one", 2, 12, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vec3> vertices;
    std::vector<int32_t> triangles;
    Grid(5, 5, vertices, triangles);
    triangles.insert(triangles.begin() + 3 * static_cast<ptrdiff_t>(c.position), {c.a, c.a, c.b});
    MinimizerMesh fixture;
    fixture.AddProjector(vertices, triangles);
    EXPECT_NO_THROW(
        DecalsMeshMinimizer().MinimizeActiveProjectorOfDecalsMesh(fixture.mesh.get(), 1e-4f, 1e-4f));

    const std::vector<Vec3>& after = fixture.mesh->m_Vertices;
    EXPECT_LT(after.size(), vertices.size());
    for (int32_t kept : {c.a, c.b})
      EXPECT_EQ(std::count(after.begin(), after.end(), vertices[kept]), 1) << kept;
    // the degenerate triangle is still there, on the same two vertices
    const auto& t = fixture.mesh->m_Triangles;
    bool found = false;
    for (size_t k = 0; k + 2 < t.size(); k += 3)
      found |= t[k] == t[k + 1] && after[t[k]] == vertices[c.a] && after[t[k + 2]] == vertices[c.b];
    EXPECT_TRUE(found);
  }
}

// A decal whose vertex range starts with vertices on no triangle, as the cutter
// leaves them: their half-edge buckets are empty (the first before any storage was
// made). Run under clang's sanitizers (GCC's do not check an offset on a null
// pointer), this used to report "applying non-zero offset 8 to null pointer"; the
// unused vertices stay and the rest is minimized.
TEST(DecalsMeshMinimizerShape, VerticesOnNoTriangleAtTheStartOfTheRange) {
  std::vector<Vec3> vertices;
  std::vector<int32_t> triangles;
  Grid(3, 3, vertices, triangles);
  std::vector<Vec3> withUnused{Vec3(7, 7, 7), Vec3(8, 8, 8)};
  withUnused.insert(withUnused.end(), vertices.begin(), vertices.end());
  for (int32_t& index : triangles)
    index += 2;
  MinimizerMesh fixture;
  fixture.AddProjector(withUnused, triangles);
  DecalsMeshMinimizer().MinimizeActiveProjectorOfDecalsMesh(fixture.mesh.get(), 1e-4f, 1e-4f);
  EXPECT_EQ(fixture.mesh->m_Vertices, (std::vector<Vec3>{Vec3(7, 7, 7), Vec3(8, 8, 8), Vec3(0, 0, 0),
                                                         Vec3(2, 0, 0), Vec3(0, 2, 0), Vec3(2, 2, 0)}));
  EXPECT_EQ(fixture.mesh->m_Triangles.size(), 6u);
}

}  // namespace
