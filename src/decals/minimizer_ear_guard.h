#pragma once
// MinimizerEarGuard: whether another vertex of the ring being filled lies in an ear.
//
// The ring is projected onto the plane of the reference normal. Only vertices where
// the ring does not turn convexly (turn <= 0) can lie in an ear of a simple ring, so
// only they block: a vertex blocks the ear a b c when it lies in the ear's bounding
// box and on the inner side of, or on, all three of its edges; a vertex at the place
// of one of the corners does not (a ring may pass one place twice).
//
// Small rings are tested vertex by vertex. Large ones go through a uniform grid of
// cells: per row of cells only the cells the ear's edges can reach are visited, the
// row's span widened by a margin far beyond the rounding of the edge tests, so the
// answer is that of testing every vertex. Cost: O(n) to begin, O(cells the ear
// covers + vertices in them) per test. Scratch is kept between holes.
#include "platform/math/math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Qor::DecalSystem {

class MinimizerEarGuard {
 public:
  // ring: the vertex indices of the ring's nodes 0 .. n-1, in order; reference must
  // not be zero.
  void Begin(std::span<const Engine::Vec3> vertices, std::span<const int32_t> ring,
             const Engine::Vec3& reference, std::span<const int32_t> previous, std::span<const int32_t> next);
  // The node's neighbours changed (a cut beside it): its turn is taken again.
  void Update(int node, int previous, int next);
  // The node was cut from the ring.
  void Remove(int node) { notConvex[node] = 0; }
  // Whether a node other than a, b, c blocks the ear a b c.
  bool Blocks(int a, int b, int c);

  // The plane coordinates of a node and the tests on them, as Blocks applies them.
  const Engine::Vec2& Flat(int node) const { return flat[node]; }
  static float Turn(const Engine::Vec2& previous, const Engine::Vec2& q, const Engine::Vec2& next);
  static bool InEar(const Engine::Vec2& p, const Engine::Vec2& a, const Engine::Vec2& b,
                    const Engine::Vec2& c);
  // The plane of the reference: two unit axes, (u, w, reference) right-handed.
  static void PlaneAxes(const Engine::Vec3& reference, Engine::Vec3& u, Engine::Vec3& w);

 private:
  int CellColumn(float x) const;
  int CellRow(float y) const;
  bool BlocksByGrid(int a, int b, int c);

  std::vector<Engine::Vec2> flat;
  std::vector<uint8_t> notConvex;
  std::vector<int32_t> notConvexNodes;  // small rings: every node that was ever not convex
  bool useGrid = false;
  // The grid: cells of side cell from origin, columns x rows, nodes listed per cell.
  Engine::Vec2 origin{0, 0};
  float cell = 0;
  float inverseCell = 0;
  float margin = 0;  // distance beyond the rounding of every test involved
  int columns = 0;
  int rows = 0;
  std::vector<int32_t> cellStart;
  std::vector<int32_t> cellNodes;
  std::vector<int32_t> cursor;
};

}  // namespace Qor::DecalSystem
