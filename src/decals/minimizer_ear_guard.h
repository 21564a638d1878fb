#pragma once
// MinimizerEarGuard: whether another vertex of the ring being filled lies in an ear.
//
// The ring is projected onto the plane of the reference normal. Only vertices where
// the ring does not turn convexly (turn <= 0) can lie in an ear of a simple ring, so
// only they block: a vertex blocks the ear a b c when it lies in the ear's bounding
// box and on the inner side of, or on, all three of its edges; a vertex at the place
// of one of the corners does not (a ring may pass one place twice).
//
// Small rings are tested vertex by vertex. Large ones go through a tree of boxes
// over the nodes (split at the median of the longer side): a box that lies outside
// the ear's bounding box, or outside one of its edges by a margin far beyond the
// rounding of the edge tests, is skipped whole, so the answer is that of testing
// every vertex. A thin ear along a straight run of the ring only meets the boxes
// near it. Cost: O(n log n) to begin, about O(log n + nodes near the ear) per test.
// Scratch is kept between holes.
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
  struct Box {
    Engine::Vec2 low, high;
    int32_t first, count;  // a leaf's nodes: order[first .. first + count)
    int32_t left, right;   // children, or -1 for a leaf
  };

  void BeginTree(const Engine::Vec2& lo, const Engine::Vec2& hi, float extent);
  int32_t BuildBox(int32_t first, int32_t count);
  bool BlocksByTree(int a, int b, int c);

  Engine::Vec3 axesReference{0, 0, 0};  // the reference axisU and axisW belong to, when hasAxes
  Engine::Vec3 axisU{0, 0, 0};
  Engine::Vec3 axisW{0, 0, 0};
  bool hasAxes = false;
  std::vector<Engine::Vec2> flat;
  std::vector<uint8_t> notConvex;
  std::vector<int32_t> notConvexNodes;  // small rings: every node that was ever not convex
  bool useTree = false;
  float margin = 0;  // distance beyond the rounding of every test involved
  std::vector<int32_t> order;
  std::vector<Box> boxes;
  std::vector<int32_t> stack;
};

}  // namespace Qor::DecalSystem
