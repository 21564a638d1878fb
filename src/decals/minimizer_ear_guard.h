#pragma once
// MinimizerEarGuard: whether another vertex of the ring being filled lies in an ear.
//
// The ring is projected onto the plane of the reference normal. When some vertex of
// a simple ring lies in an ear, so does one where the ring turns reflexly or turns
// back on itself: a vertex on a straight run through the ear comes with the turn
// that brings the run back out. So only those vertices block: one blocks the ear
// a b c when it lies in the ear's bounding box and on the inner side of, or on, all
// three of its edges; a vertex at the place of one of the corners does not (a ring
// may pass one place twice). A ring without such vertices (convex, straight runs
// allowed) has every ear free, with no search.
//
// Small rings are tested vertex by vertex (SmallRingEarGuard keeps the nodes that
// can block as bits). Large ones go through boxes over runs of consecutive ring
// positions (a leaf holds a few nodes, a parent the union of two children), each
// counting the nodes in it that can still block: a box with none, one outside the
// ear's bounding box, or one outside an ear edge by a margin far beyond the rounding
// of the edge tests is skipped whole, so the answer is that of testing every
// vertex. A ring's straight runs make thin boxes, the nodes cut away empty theirs,
// and an ear only meets the boxes near it. Cost: O(n) to begin, O(log n) per change
// of a node, about O(log n) per test. Scratch is kept between holes.
#include "platform/math/math.h"

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace Qor::DecalSystem {

// The plane of a reference normal: two unit axes, (u, w, reference) right-handed.
// Neighbouring holes share their reference as a rule, so the axes are kept while the
// reference stays bit for bit the same.
class ReferencePlane {
 public:
  void Set(const Engine::Vec3& normal) {
    if (!set || !SameBits(normal, reference)) Reset(normal);
  }
  Engine::Vec2 Flat(const Engine::Vec3& p) const { return {glm::dot(p, axisU), glm::dot(p, axisW)}; }
  // For four points at a time: axisU.x, .y, .z, axisW.x, .y, .z and the reference's
  // x, y, z, each four times over (16-byte aligned).
  const float* Lanes() const { return &lanes[0][0]; }

 private:
  static bool SameBits(const Engine::Vec3& a, const Engine::Vec3& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
  }
  void Reset(const Engine::Vec3& normal);

  Engine::Vec3 reference{0, 0, 0};  // the one axisU and axisW belong to, when set
  Engine::Vec3 axisU{0, 0, 0};
  Engine::Vec3 axisW{0, 0, 0};
  bool set = false;
  alignas(16) float lanes[9][4] = {};
};

class MinimizerEarGuard {
 public:
  // ring: the vertex indices of the ring's nodes 0 .. n-1, in order; reference must
  // not be zero.
  void Begin(std::span<const Engine::Vec3> vertices, std::span<const int32_t> ring,
             const Engine::Vec3& reference, std::span<const int32_t> previous, std::span<const int32_t> next);
  // The node's neighbours changed (a cut beside it): its turn is taken again.
  void Update(int node, int previous, int next) {
    SetBlocking(node, CanBlock(flat[previous], flat[node], flat[next]));
  }
  // The node was cut from the ring.
  void Remove(int node) { SetBlocking(node, false); }
  // Whether a node other than a, b, c blocks the ear a b c.
  bool Blocks(int a, int b, int c);

  // The tests, as Blocks applies them to the plane coordinates of the nodes.
  static float Turn(const Engine::Vec2& previous, const Engine::Vec2& q, const Engine::Vec2& next) {
    return Cross2(q - previous, next - q);
  }
  // Whether a ring vertex can hold up an ear: it turns reflexly, or it turns not at
  // all without going straight on (a spike, or a place met twice).
  static bool CanBlock(const Engine::Vec2& previous, const Engine::Vec2& q, const Engine::Vec2& next) {
    const float turn = Turn(previous, q, next);
    // without early outs: on straight runs the turn is 0 as often as not
    return (turn < 0.0f) | ((turn == 0.0f) & !(glm::dot(q - previous, next - q) > 0.0f));
  }
  static bool InEar(const Engine::Vec2& p, const Engine::Vec2& a, const Engine::Vec2& b,
                    const Engine::Vec2& c);
  // The plane of the reference: two unit axes, (u, w, reference) right-handed.
  static void PlaneAxes(const Engine::Vec3& reference, Engine::Vec3& u, Engine::Vec3& w);

 private:
  struct Box {
    Engine::Vec2 low, high;
  };

  static float Cross2(const Engine::Vec2& a, const Engine::Vec2& b) { return a.x * b.y - a.y * b.x; }
  void SetBlocking(int node, bool blocking);
  void BeginTree(float largest, float extent);
  void Count(int node, int change);
  bool BlocksByTree(int a, int b, int c);

  ReferencePlane plane;
  bool useTree = false;  // else a list of the nodes that could ever block
  std::vector<Engine::Vec2> flat;
  std::vector<uint8_t> canBlock;
  std::vector<int32_t> blockingNodes;
  float margin = 0;  // distance beyond the rounding of every test involved
  // A complete binary tree in heap order (root 1, children 2i and 2i + 1), leaves at
  // firstLeaf + k holding nodes [k * kLeafSize, (k + 1) * kLeafSize).
  int32_t firstLeaf = 0;
  std::vector<Box> boxes;
  std::vector<int32_t> blockers;  // per box: nodes in it that can block
};

// The guard of a ring of up to kCapacity nodes, with the same answers as
// MinimizerEarGuard: the nodes that can block are bits, and a node's turn is taken
// when it is next asked about (corners of the ears tried meanwhile are not), with
// the neighbours of that time.
class SmallRingEarGuard {
 public:
  static constexpr int kCapacity = 64;

  // position: the places of the ring's n nodes; previous and next: the caller's
  // links between them, kept current until the ring is done. reference must not be
  // zero.
  void Begin(const Engine::Vec3* position, int n, const Engine::Vec3& reference, const int16_t* previous,
             const int16_t* next);
  void Update(int node, int /*previous*/, int /*next*/) { stale |= Bit(node); }
  void Remove(int node) {
    mask &= ~Bit(node);
    stale &= ~Bit(node);
  }
  bool Blocks(int a, int b, int c) {
    const uint64_t corners = Bit(a) | Bit(b) | Bit(c);
    if (stale & ~corners) Refresh(stale & ~corners);
    const uint64_t others = mask & ~corners;
    return others != 0 && BlocksBy(others, a, b, c);
  }

 private:
  static uint64_t Bit(int node) { return uint64_t{1} << node; }
  void Refresh(uint64_t nodes);
  bool BlocksBy(uint64_t candidates, int a, int b, int c) const;

  ReferencePlane plane;
  uint64_t mask = 0;   // the nodes that can block, where not stale
  uint64_t stale = 0;  // nodes whose turn is to be taken again
  const int16_t* ringPrevious = nullptr;
  const int16_t* ringNext = nullptr;
  Engine::Vec2 flat[kCapacity];
};

}  // namespace Qor::DecalSystem
