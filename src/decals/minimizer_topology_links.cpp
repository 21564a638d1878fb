// MinimizerTopology's linked removals: a vertex's triangles are walked around it
// across the links of their sides, and the triangles that fill a hole are linked to
// each other and to the triangles around the hole.
#include "decals/decals_mesh_minimizer.h"
#include "decals/float_extension.h"
#include "decals/minimizer_topology.h"
#include "decals/obsolete_vertex_remover.h"

#include <algorithm>

namespace Qor::DecalSystem {

using Engine::Vec3;

namespace {

constexpr int kNext[3] = {1, 2, 0};
constexpr int kPrevious[3] = {2, 0, 1};

}  // namespace

// (v, a, b) is followed by the triangle that runs the side b -> v as v -> b, and
// preceded by the one that runs v -> a as a -> v. A twin runs the same edge, so it
// is the right way round when it starts (or ends) at the vertex.
inline uint32_t MinimizerTopology::NextAround(int32_t vertexIndex, uint32_t side) const {
  const uint32_t twin = links[TriangleOf(side)].twin[kPrevious[CornerOf(side)]];
  if (twin == kNoSide) return kNoSide;
  const TriangleCorners& c = corners[TriangleOf(twin)];
  const int k = CornerOf(twin);
  return c[k] == vertexIndex && c[kPrevious[k]] != vertexIndex ? twin : kOffTheWalk;
}

inline uint32_t MinimizerTopology::PreviousAround(int32_t vertexIndex, uint32_t side) const {
  const uint32_t twin = links[TriangleOf(side)].twin[CornerOf(side)];
  if (twin == kNoSide) return kNoSide;
  const TriangleCorners& c = corners[TriangleOf(twin)];
  const int k = kNext[CornerOf(twin)];
  return c[k] == vertexIndex && c[kNext[k]] != vertexIndex ? Side(TriangleOf(twin), k) : kOffTheWalk;
}

// From the anchor forwards, then, for an open fan, backwards from the anchor. Every
// triangle met must name the vertex once and its other corners apart, and the walk
// must meet exactly the vertex's live triangles.
bool MinimizerTopology::WalkLiveTriangles(int32_t vertexIndex) {
  neighborTriangles.clear();
  neighborCorners.clear();
  const int32_t local = Local(vertexIndex);
  const size_t count = static_cast<size_t>(liveCount[local]);
  if (count == 0) return true;
  const int32_t start = anchor[local];
  if (start == kNoTriangle) return false;
  const int startCorner = corners[start].PositionOf(vertexIndex);
  if (startCorner < 0) return false;
  const uint32_t startSide = Side(start, startCorner);
  auto visit = [&](uint32_t side) {
    const TriangleCorners& c = corners[TriangleOf(side)];
    const int32_t after = c[kNext[CornerOf(side)]], afterNext = c[kPrevious[CornerOf(side)]];
    if (after == vertexIndex || afterNext == vertexIndex || after == afterNext) return false;
    if (neighborTriangles.size() == count) return false;
    neighborTriangles.push_back(TriangleOf(side));
    return true;
  };

  uint32_t side = startSide;
  for (;;) {
    if (!visit(side)) return false;
    side = NextAround(vertexIndex, side);
    if (side == kOffTheWalk) return false;
    if (side == kNoSide || TriangleOf(side) == start) break;
  }
  if (side == kNoSide)
    for (side = PreviousAround(vertexIndex, startSide); side != kNoSide;
         side = PreviousAround(vertexIndex, side))
      if (side == kOffTheWalk || !visit(side)) return false;
  if (neighborTriangles.size() != count) return false;

  SortByCreation(neighborTriangles);
  if (std::adjacent_find(neighborTriangles.begin(), neighborTriangles.end()) != neighborTriangles.end())
    return false;
  for (int32_t triangle : neighborTriangles)
    neighborCorners.push_back(corners[triangle]);
  return true;
}

bool MinimizerTopology::ScanLiveTriangles(int32_t vertexIndex) {
  if (corners.size() > scansLeft) return false;
  scansLeft -= corners.size();
  neighborTriangles.clear();
  neighborCorners.clear();
  for (size_t t = 0; t < corners.size(); ++t)
    if (Alive(static_cast<int32_t>(t)) && corners[t].PositionOf(vertexIndex) >= 0)
      neighborTriangles.push_back(static_cast<int32_t>(t));
  SortByCreation(neighborTriangles);
  for (int32_t t : neighborTriangles)
    neighborCorners.push_back(corners[t]);
  return true;
}

// The rules read an inner vertex's ring from its triangles in creation order: from
// the last one, each time the first unused one that goes on from the ring's end.
// With the ring's vertices distinct, that is the one the walk meets next, so the
// ring is the walk's from the last created triangle on. A border vertex's chain
// grows at both ends from the last triangle, each time by a triangle that goes on
// from one end: with distinct vertices, the chain the walk found, whatever the order
// of growth. (An inner vertex with an open fan may raise a fan error by the rules,
// and is left to them.)
// Inlined into RemoveVertex, its one caller.
[[gnu::always_inline]] inline MinimizerTopology::Walked MinimizerTopology::RemoveByWalk(
    int32_t vertexIndex, bool isInternal, ObsoleteVertexRemover& remover) {
  const int32_t local = Local(vertexIndex);
  const int32_t count = liveCount[local];
  const int32_t start = anchor[local];
  if (count < 2 || start == kNoTriangle) return Walked::Unsure;
  const int k = corners[start].PositionOf(vertexIndex);
  if (k < 0) return Walked::Unsure;
  const size_t room = 2 * static_cast<size_t>(count) + 1;
  if (walkVertex.size() < room) {
    walkVertex.resize(room);
    walkTriangle.resize(room);
    walkOutside.resize(room);
  }
  int32_t* const vertex = walkVertex.data();
  int32_t* const triangle = walkTriangle.data();
  uint32_t* const outside = walkOutside.data();
  // The ring's vertices are marked as they are met: met twice, the ring is not the walk's.
  NextRingMark();
  uint32_t* const mark = ringMark.data();
  const int32_t lower = lowerVertex;
  const uint32_t markValue = ringMarkValue;
  auto meet = [&](int32_t v) {
    uint32_t& m = mark[v - lower];
    const bool first = m != markValue;
    m = markValue;
    return first;
  };

  int end = count;  // the forward part is [count, end)
  int32_t lastCreated = start, firstCreated = start;
  auto visit = [&](uint32_t side, int i) {
    const int32_t t = TriangleOf(side);
    const int after = kNext[CornerOf(side)];
    const int32_t v = corners[t][after];
    if (!meet(v)) return false;
    vertex[i] = v;
    triangle[i] = t;
    outside[i] = links[t].twin[after];
    if (Older(lastCreated, t)) lastCreated = t;
    if (Older(t, firstCreated)) firstCreated = t;
    return true;
  };
  const uint32_t startSide = Side(start, k);
  if (corners[start][kNext[k]] == vertexIndex || corners[start][kPrevious[k]] == vertexIndex)
    return Walked::Unsure;
  uint32_t side = startSide;
  bool closed = false;
  for (;;) {
    if (!visit(side, end++)) return Walked::Unsure;
    const uint32_t next = NextAround(vertexIndex, side);
    if (next == kOffTheWalk) return Walked::Unsure;
    if (next == kNoSide) break;
    if (TriangleOf(next) == start) {
      closed = true;
      break;
    }
    if (end - count == count) return Walked::Unsure;
    side = next;
  }
  if (closed != isInternal) return Walked::Unsure;

  int begin = count;
  int n;
  if (closed) {
    n = end - count;
    if (n != count || n < 3) return Walked::Unsure;
    if (triangle[count] != lastCreated) {
      // from the last created triangle on, into the lower half
      const int last = static_cast<int>(std::find(triangle + count, triangle + end, lastCreated) - triangle);
      begin = 0;
      for (int m = 0, i = last; m < n; ++m, i = i + 1 == end ? count : i + 1) {
        vertex[m] = vertex[i];
        triangle[m] = triangle[i];
        outside[m] = outside[i];
      }
    }
  } else {
    const int32_t forwardEnd = corners[TriangleOf(side)][kPrevious[CornerOf(side)]];
    for (uint32_t previous = PreviousAround(vertexIndex, startSide); previous != kNoSide;
         previous = PreviousAround(vertexIndex, previous))
      if (previous == kOffTheWalk || end - begin == count || !visit(previous, --begin)) return Walked::Unsure;
    if (end - begin != count || !meet(forwardEnd)) return Walked::Unsure;
    vertex[end] = forwardEnd;
    triangle[end] = kNoTriangle;
    outside[end] = kNoSide;
    n = count + 1;
  }
  const WalkedRing ring{vertex + begin, triangle + begin, outside + begin, n, closed};
  const std::span<const int32_t> ringVertices(ring.vertex, static_cast<size_t>(n));
  const std::span<const int32_t> oldTriangles(ring.triangle, static_cast<size_t>(count));

  if (!closed && !AreDirectionsParallelOrIsAtLeastOneAPoint(
                     Engine::Math::Normalize(vertices[ringVertices.front()] - vertices[vertexIndex]),
                     Engine::Math::Normalize(vertices[ringVertices.back()] - vertices[vertexIndex])))
    return Walked::Kept;

  // The reference is the first normal in creation order that is not zero.
  Vec3 reference = Normal(firstCreated);
  if (Float3Extension::Approximately(reference, Vec3(0.0f),
                                     DecalsMeshMinimizer::s_CurrentMaximumAbsoluteError,
                                     DecalsMeshMinimizer::s_CurrentMaximumRelativeError)) {
    neighborTriangles.assign(oldTriangles.begin(), oldTriangles.end());
    SortByCreation(neighborTriangles);
    reference = ReferenceNormal(neighborTriangles);
  }
  // the fill first: how far the surface moves depends on it
  const bool fan = remover.FillsAsFan(vertices, ring.vertex, n, reference);
  if (!fan) {
    remover.UseSortedNeighboringVertices(ringVertices);
    newTriangles.clear();
    remover.AddNewTriangles(vertices, reference, newTriangles);
    // a hole the ears cannot fill completely would lose surface: the vertex stays
    if (newTriangles.size() != 3 * static_cast<size_t>(n - 2)) return Walked::Kept;
  }
  std::span<const int32_t> fill;  // only a curved mesh's inner vertices weigh it
  int32_t fanFill[3 * (ObsoleteVertexRemover::kExactRing - 2)];
  if (!flatMesh && isInternal && n <= ObsoleteVertexRemover::kExactRing) {
    if (fan) {
      for (int k = 1; k + 1 < n; ++k) {
        fanFill[3 * (k - 1)] = ring.vertex[0];
        fanFill[3 * (k - 1) + 1] = ring.vertex[k];
        fanFill[3 * (k - 1) + 2] = ring.vertex[k + 1];
      }
      fill = {fanFill, 3 * static_cast<size_t>(n - 2)};
    } else {
      fill = newTriangles;
    }
  }
  const float bound = JudgeRemoval(vertexIndex, isInternal, oldTriangles, ring.vertex, n, reference, fill);
  if (bound < 0.0f) return Walked::Kept;
  if (fan) {
    ReplaceFan(vertexIndex, ring, bound);
    return Walked::Removed;
  }
  if (!ReplaceLinked(vertexIndex, ringVertices, oldTriangles, newTriangles, bound)) SwitchToLists();
  return Walked::Removed;
}

// The fan (r0, rk, rk+1), k = 1 .. n - 2: triangle k takes the ring side rk -> rk+1,
// the first also r0 -> r1 and the last r(n-1) -> r0; the others meet their
// neighbours in the fan at r0 -> rk and rk+1 -> r0.
//
// The new triangles take the slots of the old ones (n - 2 of the n, or n - 1 on an
// open ring); the slots left over stay dead, as every triangle naming the removed
// vertex is. So a run of fan removals makes no new slots at all.
[[gnu::always_inline]] inline void MinimizerTopology::ReplaceFan(int32_t vertexIndex, const WalkedRing& ring,
                                                                 float bound) {
  const int n = ring.n;
  const int32_t* const slot = ring.triangle;  // new triangle k - 1 goes to slot[k - 1]
  const int32_t lastNew = slot[n - 3];
  removed[Local(vertexIndex)] = 1;
  auto linkOutside = [&](uint32_t outside, uint32_t side) {
    if (outside != kNoSide) links[TriangleOf(outside)].twin[CornerOf(outside)] = side;
  };
  const int32_t* const r = ring.vertex;
  const int32_t r0 = r[0];
  const uint32_t* const outside = ring.outside;
  anyDeviation |= bound != 0.0f;
  for (int k = 1; k + 1 < n; ++k) {
    const int32_t t = slot[k - 1];
    // Corner by corner: the next walks read them one at a time, and soon. Written as
    // a pair from a vector register (as the compiler would), those reads wait for the
    // store to land; on the machine measured that cost a tenth of the whole run.
    TriangleCorners& c = corners[t];
    c.corner[0] = r0;
    c.corner[1] = r[k];
    c.corner[2] = r[k + 1];
    TriangleLinks& l = links[t];
    l.twin[0] = k == 1 ? outside[0] : Side(slot[k - 2], 2);
    l.twin[1] = outside[k];
    l.twin[2] = k == n - 2 ? outside[n - 1] : Side(slot[k], 0);
    linkOutside(outside[k], Side(t, 1));
    // while every bound is 0 the slot holds 0 already: not written, its line stays cold
    if (anyDeviation) deviation[t] = bound;
    l.made = nextStamp++;
  }
  linkOutside(outside[0], Side(slot[0], 0));
  linkOutside(outside[n - 1], Side(lastNew, 2));
  // the new edges: the diagonals from r0, and on an open ring the chord back to it
  for (int k = 2; k < (ring.closed ? n - 1 : n); ++k)
    NoteEdge(r0, r[k]);

  // Each vertex's anchor is its newest triangle. r0 is in all n - 2 new triangles and
  // was in 2 old ones (1 on an open ring), r1 in 1 new one, r(n-1) in 1 (on an open
  // ring also in 1 old one only), every other ring vertex in 2 of each.
  anchor[Local(r[0])] = lastNew;
  for (int m = 1; m < n; ++m)
    anchor[Local(r[m])] = slot[std::min(m, n - 2) - 1];
  liveCount[Local(r[0])] += ring.closed ? n - 4 : n - 3;
  --liveCount[Local(r[1])];
  if (ring.closed) --liveCount[Local(r[n - 1])];
  anchor[Local(vertexIndex)] = kNoTriangle;
  liveCount[Local(vertexIndex)] = 0;
}

// The fill clips ears off the hole one after the other: each new triangle (a, b, c)
// takes the hole's sides a -> b and b -> c and leaves a -> c in their place. So with
// the ring's vertices distinct, the hole is replayed by ring positions: every side
// of it knows the side that faces it from the filled part (at first the outside's,
// across the old triangle's side away from the vertex). A hole filled down to two
// nodes closes up; the sides of a larger remainder stay open.
bool MinimizerTopology::ReplaceLinked(int32_t vertexIndex, std::span<const int32_t> ring,
                                      std::span<const int32_t> oldTriangles, std::span<const int32_t> added,
                                      float bound) {
  const int n = static_cast<int>(ring.size());
  bool sound = true;
  NextRingMark();
  for (int i = 0; i < n; ++i) {
    const int32_t local = Local(ring[i]);
    if (ringMark[local] == ringMarkValue) sound = false;
    ringMark[local] = ringMarkValue;
    ringPosition[local] = i;
  }
  // -1 for a vertex not on the ring
  auto position = [&](int32_t vertex) {
    return ringMark[Local(vertex)] == ringMarkValue ? ringPosition[Local(vertex)] : -1;
  };
  holeNext.resize(n);
  holeFacing.assign(n, kNoSide);
  holeClipped.assign(n, 0);
  for (int i = 0; i < n; ++i)
    holeNext[i] = i + 1 == n ? 0 : i + 1;
  auto link = [&](uint32_t x, uint32_t y) {
    if (x != kNoSide) links[TriangleOf(x)].twin[CornerOf(x)] = y;
    if (y != kNoSide) links[TriangleOf(y)].twin[CornerOf(y)] = x;
  };

  removed[Local(vertexIndex)] = 1;
  for (int32_t t : oldTriangles) {
    // A ring names no vertex it was built around, so k is the vertex's only corner.
    const TriangleCorners& c = corners[t];
    const int k = c.PositionOf(vertexIndex);
    const int32_t a = c[kNext[k]], b = c[kPrevious[k]];
    --liveCount[Local(a)];
    if (b != a) --liveCount[Local(b)];
    anchor[Local(a)] = kNoTriangle;
    anchor[Local(b)] = kNoTriangle;
    if (!sound) continue;
    const int i = position(a);
    if (i < 0 || holeNext[i] != position(b) || holeClipped[i]) {  // not a side of the ring, or one met twice
      sound = false;
      continue;
    }
    holeClipped[i] = 1;
    const uint32_t outside = links[t].twin[kNext[k]];
    if (outside != kNoSide && Alive(TriangleOf(outside))) holeFacing[i] = outside;
  }
  std::fill(holeClipped.begin(), holeClipped.end(), uint8_t{0});
  anchor[Local(vertexIndex)] = kNoTriangle;
  liveCount[Local(vertexIndex)] = 0;
  // the ring vertices keep a triangle outside the hole, where they have one there
  if (sound)
    for (int i = 0; i < n; ++i)
      if (holeFacing[i] != kNoSide) {
        anchor[Local(ring[i])] = TriangleOf(holeFacing[i]);
        anchor[Local(ring[holeNext[i]])] = TriangleOf(holeFacing[i]);
      }

  int remaining = n;
  const size_t firstAdded = corners.size();
  for (size_t i = 0; i + 2 < added.size(); i += 3) {
    const int32_t t = static_cast<int32_t>(corners.size());
    const TriangleCorners c{{added[i], added[i + 1], added[i + 2]}};
    corners.push_back(c);
    links.push_back({});
    for (int k = 0; k < 3; ++k)
      if (!RepeatsEarlierCorner(c, k)) {
        ++liveCount[Local(c[k])];
        anchor[Local(c[k])] = t;
      }
    if (!sound) continue;
    const int a = position(c[0]), b = position(c[1]), e = position(c[2]);
    if (a < 0 || b < 0 || holeNext[a] != b || holeNext[b] != e || holeClipped[b] || remaining < 3) {
      sound = false;
      continue;
    }
    link(Side(t, 0), holeFacing[a]);
    link(Side(t, 1), holeFacing[b]);
    holeFacing[a] = Side(t, 2);
    holeNext[a] = e;
    holeClipped[b] = 1;
    --remaining;
  }
  AddedTriangles(firstAdded, bound);
  NoteEdges(added);
  if (sound) {
    int first = -1;
    for (int i = 0; i < n; ++i) {
      if (holeClipped[i]) continue;
      if (remaining == 2 && first >= 0)
        link(holeFacing[first], holeFacing[i]);
      else if (remaining != 2 && holeFacing[i] != kNoSide)
        links[TriangleOf(holeFacing[i])].twin[CornerOf(holeFacing[i])] = kNoSide;
      first = i;
    }
  }
  return sound && corners.size() <= kMaxLinkedTriangles;
}

bool MinimizerTopology::RemoveVertex(int32_t vertexIndex, bool isInternal, ObsoleteVertexRemover& remover) {
  if (linked) {
    switch (RemoveByWalk(vertexIndex, isInternal, remover)) {
      case Walked::Removed:
        return true;
      case Walked::Kept:
        return false;
      case Walked::Unsure:
        break;
    }
    if (!WalkLiveTriangles(vertexIndex) && !ScanLiveTriangles(vertexIndex)) SwitchToLists();
  }
  if (!linked) {
    if (isInternal && RemoveClosedFan(vertexIndex, remover)) return true;
    GatherLiveTriangles(vertexIndex);
  }
  const Vec3 reference = ReferenceNormal(neighborTriangles);
  if (isInternal)
    remover.InitializeSortedNeighboringInternalVertices(vertexIndex, neighborCorners);
  else
    remover.InitializeSortedNeighboringExternalVertices(vertices, vertexIndex, neighborCorners);
  if (!remover.SortedNeighboringVerticesInitialized()) return false;
  const std::vector<int32_t>& ring = remover.SortedNeighboringVertices();
  const int n = static_cast<int>(ring.size());
  newTriangles.clear();
  remover.AddNewTriangles(vertices, reference, newTriangles);
  // a hole the ears cannot fill completely would lose surface: the vertex stays
  if (newTriangles.size() != 3 * static_cast<size_t>(std::max(n - 2, 0))) return false;
  const float bound =
      JudgeRemoval(vertexIndex, isInternal, neighborTriangles, ring.data(), n, reference, newTriangles);
  if (bound < 0.0f) return false;
  if (!linked)
    Replace(vertexIndex, newTriangles, bound);
  else if (!ReplaceLinked(vertexIndex, ring, neighborTriangles, newTriangles, bound))
    SwitchToLists();
  return true;
}

void MinimizerTopology::SwitchToLists() {
  // the stamps leave the links
  created.resize(corners.size());
  for (size_t t = 0; t < corners.size(); ++t)
    created[t] = links[t].made;
  linked = false;
  lists.resize(vertexCount);
  std::fill(lists.begin(), lists.end(), TriangleList{kNoChunk, kNoChunk, Chunk::kSize});
  chunks.clear();
  chunks.reserve(static_cast<size_t>(vertexCount));
  freeChunk = kNoChunk;
  CompactLists();
}

}  // namespace Qor::DecalSystem
