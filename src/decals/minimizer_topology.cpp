#include "decals/minimizer_topology.h"

#include "decals/decals_mesh_minimizer.h"
#include "decals/float_extension.h"
#include "decals/geometry_utilities.h"
#include "decals/obsolete_vertex_finder.h"
#include "decals/obsolete_vertex_remover.h"

#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <immintrin.h>
#endif
#include <cmath>
#include <limits>

namespace Qor::DecalSystem {

using Engine::Vec3;

namespace {

constexpr int kNext[3] = {1, 2, 0};
constexpr ptrdiff_t kInsertionSortLimit = 32;  // half-edges per bucket
constexpr size_t kReservedGrowth = 4;          // triangles reserved per original triangle

// Counts per bucket into running starts: start[b] .. start[b + 1] after the call.
void PrefixSums(std::span<int32_t> start) {
  int32_t sum = 0;
  for (int32_t& s : start) {
    int32_t count = s;
    s = sum;
    sum += count;
  }
}

#if defined(__SSE2__)
// Normalize, lane by lane: zero where the length is not above 1e-5.
void Normalize4(__m128& x, __m128& y, __m128& z) {
  const __m128 length =
      _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z)));
  const __m128 keep = _mm_cmpgt_ps(length, _mm_set1_ps(1e-5f));
  x = _mm_and_ps(_mm_div_ps(x, length), keep);
  y = _mm_and_ps(_mm_div_ps(y, length), keep);
  z = _mm_and_ps(_mm_div_ps(z, length), keep);
}
#endif

// GeometryUtilities::TriangleNormal of every triangle. Four at a time where the
// vector unit is there: the same operations in the same order, and IEEE square
// roots and divisions round each lane as they round a single float, so every
// normal is bit for bit the one TriangleNormal gives.
void TriangleNormals(std::span<const Vec3> vertices, std::span<const TriangleCorners> corners,
                     std::span<Vec3> normals) {
  size_t t = 0;
#if defined(__SSE2__)
  static_assert(sizeof(Vec3) == 3 * sizeof(float));
  for (; t + 4 <= corners.size(); t += 4) {
    // Built in registers: lanes stored one by one and loaded four at a time would
    // wait for the stores to land.
    const Vec3* p[3][4];  // corner, lane
    for (int lane = 0; lane < 4; ++lane)
      for (int k = 0; k < 3; ++k)
        p[k][lane] = &vertices[corners[t + lane][k]];
    auto load = [&](int k, float Vec3::*axis) {
      return _mm_setr_ps(p[k][0]->*axis, p[k][1]->*axis, p[k][2]->*axis, p[k][3]->*axis);
    };
    auto edge = [&](int from, int to, float Vec3::*axis) {
      return _mm_sub_ps(load(to, axis), load(from, axis));
    };
    __m128 ax = edge(0, 1, &Vec3::x), ay = edge(0, 1, &Vec3::y), az = edge(0, 1, &Vec3::z);
    __m128 bx = edge(1, 2, &Vec3::x), by = edge(1, 2, &Vec3::y), bz = edge(1, 2, &Vec3::z);
    Normalize4(ax, ay, az);
    Normalize4(bx, by, bz);
    __m128 nx = _mm_sub_ps(_mm_mul_ps(ay, bz), _mm_mul_ps(by, az));
    __m128 ny = _mm_sub_ps(_mm_mul_ps(az, bx), _mm_mul_ps(bz, ax));
    __m128 nz = _mm_sub_ps(_mm_mul_ps(ax, by), _mm_mul_ps(bx, ay));
    Normalize4(nx, ny, nz);
    // x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3: the four normals in place
    const __m128 xyLow = _mm_unpacklo_ps(nx, ny),
                 xyHigh = _mm_unpackhi_ps(nx, ny);  // x0 y0 x1 y1, x2 y2 x3 y3
    const __m128 z0x1 = _mm_shuffle_ps(nz, xyLow, _MM_SHUFFLE(2, 2, 0, 0));
    const __m128 y1z1 = _mm_shuffle_ps(xyLow, nz, _MM_SHUFFLE(1, 1, 3, 3));
    const __m128 z2x3y3 = _mm_shuffle_ps(nz, xyHigh, _MM_SHUFFLE(3, 2, 2, 2));
    const __m128 y3z3 = _mm_shuffle_ps(xyHigh, nz, _MM_SHUFFLE(3, 3, 3, 3));
    float* out = &normals[t].x;
    _mm_storeu_ps(out, _mm_shuffle_ps(xyLow, z0x1, _MM_SHUFFLE(2, 0, 1, 0)));
    _mm_storeu_ps(out + 4, _mm_shuffle_ps(y1z1, xyHigh, _MM_SHUFFLE(1, 0, 2, 0)));
    _mm_storeu_ps(out + 8, _mm_shuffle_ps(z2x3y3, y3z3, _MM_SHUFFLE(2, 0, 2, 0)));
  }
#endif
  for (; t < corners.size(); ++t)
    normals[t] = GeometryUtilities::TriangleNormal(vertices[corners[t][0]], vertices[corners[t][1]],
                                                   vertices[corners[t][2]]);
}

}  // namespace

MinimizerTopology::Separation MinimizerTopology::Separation::OfThisRun() {
  const float absolute = DecalsMeshMinimizer::s_CurrentMaximumAbsoluteError;
  const float relative = DecalsMeshMinimizer::s_CurrentMaximumRelativeError;
  return {relative < 1.0f, 4.0f * absolute * absolute};
}

void MinimizerTopology::Build(std::span<const Vec3> allVertices, int32_t lower, int32_t upper,
                              std::span<const int32_t> triangles) {
  vertices = allVertices;
  lowerVertex = lower;
  vertexCount = std::max(0, upper - lower + 1);

  const size_t triangleCount = triangles.size() / 3;
  // Room for the triangles the removals add (on a flat grid some 2.5 for each
  // original one), so that the lists are not copied as they grow. The capacity is
  // only address space until used.
  corners.clear();
  corners.reserve(kReservedGrowth * triangleCount);
  corners.resize(triangleCount);
  for (size_t t = 0; t < triangleCount; ++t)
    corners[t] = {{triangles[3 * t], triangles[3 * t + 1], triangles[3 * t + 2]}};
  normals.resize(triangleCount);
  TriangleNormals(vertices, corners, normals);
  flatMesh =
      IsFlat(normals, vertices.subspan(static_cast<size_t>(lowerVertex), static_cast<size_t>(vertexCount)));
  deviation.clear();
  deviation.reserve(kReservedGrowth * triangleCount);
  deviation.assign(triangleCount, 0.0f);
  nextStamp = static_cast<uint32_t>(triangleCount);
  // The removals keep links while the sides of every triangle they may make can be named.
  linked = kReservedGrowth * triangleCount <= kMaxLinkedTriangles;
  links.clear();
  created.clear();
  if (linked) {
    links.reserve(kReservedGrowth * triangleCount);
    TriangleLinks* l = links.Extend(triangleCount);  // every side is set as the edges are classified
    for (size_t t = 0; t < triangleCount; ++t)
      l[t].made = static_cast<uint32_t>(t);
  } else {
    created.reserve(kReservedGrowth * triangleCount);
    created.resize(triangleCount);
    for (size_t t = 0; t < triangleCount; ++t)
      created[t] = static_cast<uint32_t>(t);
  }

  BuildVertexTriangles();
  ClassifyEdges();
  FindExternalCandidates();
}

bool MinimizerTopology::IsFlat(std::span<const Vec3> normals, std::span<const Vec3> rangeVertices) {
  // a position that is not finite gives its triangles no normal, and says nothing of the plane
  bool finite = true;
  for (const Vec3& v : rangeVertices)
    finite &= (v.x - v.x == 0.0f) & (v.y - v.y == 0.0f) & (v.z - v.z == 0.0f);
  if (!finite) return false;
  const Vec3 zero(0.0f);
  const Vec3* first =
      std::find_if(normals.data(), normals.data() + normals.size(), [&](const Vec3& n) { return n != zero; });
  if (first == normals.data() + normals.size()) return false;
  bool flat = true;
  for (const Vec3& n : normals)
    flat &= (n == *first) | (n == zero);
  return flat;
}

Vec3 MinimizerTopology::AddedNormal(int32_t t) const {
  const TriangleCorners& c = corners[t];
  return GeometryUtilities::TriangleNormal(vertices[c[0]], vertices[c[1]], vertices[c[2]]);
}

float MinimizerTopology::JudgeRemoval(int32_t vertexIndex, bool isInternal,
                                      std::span<const int32_t> triangles, const int32_t* ring, int n,
                                      const Vec3& reference, std::span<const int32_t> fill) const {
  const float absolute = DecalsMeshMinimizer::s_CurrentMaximumAbsoluteError;
  const float relative = DecalsMeshMinimizer::s_CurrentMaximumRelativeError;
  constexpr float kStay = -1.0f;
  float bound = 0.0f;
  if (anyDeviation)
    for (int32_t t : triangles)
      bound = std::max(bound, deviation[t]);
  // how far the surface moves, on top of how far it had moved already; on a flat
  // mesh only a border vertex moves it, by its gap
  float leastSquaredDistance = 0.0f;  // unknown: every ring node is tested
  if (!flatMesh)
    bound += ObsoleteVertexRemover::JudgeFan(vertices, vertexIndex, ring, n, isInternal, reference, fill,
                                             &leastSquaredDistance);
  else if (!isInternal && n >= 2)
    bound += ObsoleteVertexRemover::BorderGap(vertices, vertexIndex, ring, n);
  if (!ObsoleteVertexRemover::IsDeviationWithinTolerance(bound)) return kStay;
  // neighbours at no distance must carry the same properties; the ring holds them all
  if (!nearNeighbor[Local(vertexIndex)] || (separation.enabled && leastSquaredDistance > separation.squared))
    return bound;
  const Vec3& position = vertices[vertexIndex];
  for (int i = 0; i < n; ++i) {
    const int32_t other = ring[i];
    if (separation.Apart(position, vertices[other])) continue;
    if (FloatExtension::Approximately(glm::length(position - vertices[other]), 0.0f, absolute, relative) &&
        !ObsoleteVertexFinder::AreVertexPropertiesIdentical(removalProperties, vertexIndex, other))
      return kStay;
  }
  return bound;
}

// The edge sets of the rules, from counts: an edge met once is a border edge, twice
// an internal edge (its triangles in the order met), three times or more overused.
// The two sides of an internal edge are linked, every other side is linked to none:
// each side of each triangle is gathered exactly once, at its smaller end.
void MinimizerTopology::ClassifyEdges() {
  const int32_t triangleCount = static_cast<int32_t>(corners.size());

  // walk the edges in key order: (smaller, greater)
  nonInternal.assign(vertexCount, 0);
  // A triangle naming a vertex twice winds around none of its corners: no fan
  // through it closes or chains as the rules read fans, so its vertices stay (and
  // with them the triangle, which covers nothing).
  if (anyRepeatingTriangle)
    for (const TriangleCorners& c : corners)
      if (c[0] == c[1] || c[1] == c[2] || c[2] == c[0])
        for (int k = 0; k < 3; ++k)
          nonInternal[Local(c[k])] = kOnRepeatingTriangle;
  nearNeighbor.assign(vertexCount, 0);
  separation = Separation::OfThisRun();
  firstInternalMention.assign(triangleCount, kNotMentioned);
  borderEdges.clear();
  uint32_t rank = 0;
  for (int32_t local = 0; local < vertexCount; ++local) {
    // The half-edges whose smaller end is this vertex, in triangle order: its
    // triangles are listed ascending, and each once.
    const int32_t smaller = local + lowerVertex;
    const int32_t firstTriangle = vertexTriangleStart[local], endTriangle = vertexTriangleStart[local + 1];
    const size_t room = 3 * static_cast<size_t>(endTriangle - firstTriangle);
    if (bucket.size() < room) bucket.resize(room);
    HalfEdge* first = bucket.data();
    HalfEdge* last = first;
    for (int32_t i = firstTriangle; i < endTriangle; ++i) {
      const int32_t t = vertexTriangles[i];
      const TriangleCorners& c = corners[t];
      for (int k = 0; k < 3; ++k) {
        const int32_t a = c[k], b = c[kNext[k]];
        if (std::min(a, b) == smaller) *last++ = MakeHalfEdge(std::max(a, b), Side(t, k));
      }
    }
    // Equal edges keep the order in which the triangles added them. A bucket usually
    // holds a handful of half-edges. A vertex of no triangle (one the cutter left
    // behind) has none, and its bucket may have no storage at all: no pointer steps
    // past first then.
    if (first == last) continue;
    if (last - first > kInsertionSortLimit) {
      std::sort(first, last);
    } else {
      for (HalfEdge* x = first + 1; x < last; ++x) {
        const HalfEdge moving = *x;
        HalfEdge* y = x;
        for (; y > first && *(y - 1) > moving; --y)
          *y = *(y - 1);
        *y = moving;
      }
    }
    for (HalfEdge* group = first; group < last; ++rank) {
      const int32_t greater = GreaterOf(*group);
      HalfEdge* end = group + 1;
      while (end < last && GreaterOf(*end) == greater)
        ++end;
      const ptrdiff_t uses = end - group;
      if (!separation.Apart(vertices[smaller], vertices[greater])) {
        nearNeighbor[local] = 1;
        nearNeighbor[Local(greater)] = 1;
      }
      if (uses == 2) {
        // The internal edge list mentions triangle1 before triangle2.
        const uint32_t side1 = SideOf(group[0]), side2 = SideOf(group[1]);
        if (firstInternalMention[TriangleOf(side1)] == kNotMentioned)
          firstInternalMention[TriangleOf(side1)] = 2 * rank;
        if (firstInternalMention[TriangleOf(side2)] == kNotMentioned)
          firstInternalMention[TriangleOf(side2)] = 2 * rank + 1;
        if (linked) {
          links[TriangleOf(side1)].twin[CornerOf(side1)] = side2;
          links[TriangleOf(side2)].twin[CornerOf(side2)] = side1;
        }
      } else {
        if (linked)
          for (const HalfEdge* e = group; e < end; ++e)
            links[TriangleOf(SideOf(*e))].twin[CornerOf(SideOf(*e))] = kNoSide;
        nonInternal[local] |= kOnBorderOrOverusedEdge;
        nonInternal[Local(greater)] |= kOnBorderOrOverusedEdge;
        if (uses == 1)
          borderEdges.push_back(
              {smaller, greater, Engine::Math::Normalize(vertices[greater] - vertices[smaller])});
      }
      group = end;
    }
  }

  internalCandidates.clear();
  for (int32_t local = 0; local < vertexCount; ++local)
    if (!nonInternal[local]) internalCandidates.push_back(local + lowerVertex);
}

// The pairwise scan visits border edge pairs (i, j), i < j, in lexicographic order and
// takes the shared vertex of the first parallel pair; so a vertex's place in the list
// is its first parallel pair among its own border edges.
void MinimizerTopology::FindExternalCandidates() {
  borderEdgeStart.assign(static_cast<size_t>(vertexCount) + 1, 0);
  for (const BorderEdge& e : borderEdges) {
    ++borderEdgeStart[Local(e.vertex1)];
    if (e.vertex2 != e.vertex1) ++borderEdgeStart[Local(e.vertex2)];
  }
  PrefixSums(borderEdgeStart);
  borderEdgesOfVertex.resize(borderEdgeStart[vertexCount]);
  cursor.assign(borderEdgeStart.begin(), borderEdgeStart.end() - 1);
  for (int32_t k = 0; k < static_cast<int32_t>(borderEdges.size()); ++k) {
    borderEdgesOfVertex[cursor[Local(borderEdges[k].vertex1)]++] = k;
    if (borderEdges[k].vertex2 != borderEdges[k].vertex1)
      borderEdgesOfVertex[cursor[Local(borderEdges[k].vertex2)]++] = k;
  }

  struct Found {
    int32_t first, second, vertex;
  };
  std::vector<Found> found;
  for (int32_t local = 0; local < vertexCount; ++local) {
    if (nonInternal[local] & kOnRepeatingTriangle) continue;
    const int32_t begin = borderEdgeStart[local], end = borderEdgeStart[local + 1];
    bool done = false;
    for (int32_t i = begin; i < end && !done; ++i)
      for (int32_t j = i + 1; j < end; ++j)
        if (AreDirectionsParallelOrIsAtLeastOneAPoint(borderEdges[borderEdgesOfVertex[i]].direction,
                                                      borderEdges[borderEdgesOfVertex[j]].direction)) {
          found.push_back({borderEdgesOfVertex[i], borderEdgesOfVertex[j], local + lowerVertex});
          done = true;
          break;
        }
  }
  std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  });
  externalCandidates.clear();
  for (const Found& f : found)
    externalCandidates.push_back(f.vertex);
}

// Each triangle is listed once per distinct corner, in ascending order.
void MinimizerTopology::BuildVertexTriangles() {
  const int32_t triangleCount = static_cast<int32_t>(corners.size());
  const int32_t lower = lowerVertex;
  // The corners are taken by value: the counts are stored through int pointers, which
  // for the compiler might alias them and would make it read every corner again.
  auto forEachDistinctCorner = [lower](const TriangleCorners c, auto&& f) {
    f(c[0] - lower);
    if (c[1] != c[0]) f(c[1] - lower);
    if (c[2] != c[0] && c[2] != c[1]) f(c[2] - lower);
  };
  vertexTriangleStart.assign(static_cast<size_t>(vertexCount) + 1, 0);
  int32_t* const count = vertexTriangleStart.data();
  bool repeats = false;
  for (const TriangleCorners& c : corners) {
    repeats |= (c[0] == c[1]) | (c[1] == c[2]) | (c[2] == c[0]);
    forEachDistinctCorner(c, [count](int32_t local) { ++count[local]; });
  }
  anyRepeatingTriangle = repeats;
  PrefixSums(vertexTriangleStart);
  vertexTriangles.resize(vertexTriangleStart[vertexCount]);
  cursor.assign(vertexTriangleStart.begin(), vertexTriangleStart.end() - 1);
  int32_t* const next = cursor.data();
  int32_t* const listed = vertexTriangles.data();
  for (int32_t t = 0; t < triangleCount; ++t)
    forEachDistinctCorner(corners[t], [&](int32_t local) { listed[next[local]++] = t; });
}

// The finder's decision on the original mesh, read straight from the adjacency. The
// rules list an inner vertex's triangles in the order the internal edge list first
// mentions them and a border vertex's in index-list order; only the reference (the
// first triangle with a normal) depends on that order. A neighbour met in two
// triangles is tested twice, with the same answer.
[[gnu::always_inline]] inline bool MinimizerTopology::IsObsolete(const VertexPropertySources& properties,
                                                                 int32_t vertexIndex, bool isInternal) const {
  const float absolute = DecalsMeshMinimizer::s_CurrentMaximumAbsoluteError;
  const float relative = DecalsMeshMinimizer::s_CurrentMaximumRelativeError;
  const int32_t local = Local(vertexIndex);
  const int32_t* first = vertexTriangles.data() + vertexTriangleStart[local];
  const int32_t* last = vertexTriangles.data() + vertexTriangleStart[local + 1];
  auto hasNormal = [](const Vec3& n) { return glm::dot(n, n) >= GeometryUtilities::c_Epsilon; };

  // Every edge at an inner vertex is internal, so the internal edge list reaches
  // each of its triangles: both kinds test all of them. The answer does not depend
  // on the order of the tests, only on the reference.
  if (first == last) return false;
  const Vec3& firstNormal = normals[*first];
  bool flat = true;
  for (const int32_t* t = first + 1; t < last; ++t)
    flat &= normals[*t] == firstNormal;
  if (flat) {
    // every normal is the reference, if it counts as one
    if (hasNormal(firstNormal) &&
        !FloatExtension::Approximately(glm::dot(firstNormal, firstNormal), 1.0f, absolute, relative))
      return false;
  } else {
    int32_t reference = -1;
    uint32_t referenceOrder = 0;
    for (const int32_t* t = first; t < last; ++t) {
      const uint32_t order = isInternal ? firstInternalMention[*t] : static_cast<uint32_t>(*t);
      if (hasNormal(normals[*t]) && (reference < 0 || order < referenceOrder)) {
        reference = *t;
        referenceOrder = order;
      }
    }
    if (reference >= 0)
      for (const int32_t* t = first; t < last; ++t)
        if (hasNormal(normals[*t]) &&
            !FloatExtension::Approximately(glm::dot(normals[reference], normals[*t]), 1.0f, absolute,
                                           relative))
          return false;
  }

  // Only a vertex with a neighbour closer than Separation::Apart (seen while the
  // edges were classified) can have one at no distance.
  if (!nearNeighbor[local]) return true;
  const Vec3& position = vertices[vertexIndex];
  auto blocks = [&](int32_t other) {
    if (separation.Apart(position, vertices[other])) return false;
    return FloatExtension::Approximately(glm::length(position - vertices[other]), 0.0f, absolute, relative) &&
           !ObsoleteVertexFinder::AreVertexPropertiesIdentical(properties, vertexIndex, other);
  };
  for (const int32_t* t = first; t < last; ++t) {
    const TriangleCorners& c = corners[*t];
    // the two corners other than the vertex's (first) place
    const int k = c.PositionOf(vertexIndex);
    if (blocks(c[k == 0 ? 1 : 0]) || blocks(c[k == 2 ? 1 : 2])) return false;
  }
  return true;
}

void MinimizerTopology::KeepObsolete(const VertexPropertySources& properties,
                                     std::span<const int32_t> candidates, bool isInternal,
                                     std::vector<int32_t>& obsolete) const {
  for (int32_t v : candidates)
    if (IsObsolete(properties, v, isInternal)) obsolete.push_back(v);
}

void MinimizerTopology::BeginRemoval(const VertexPropertySources& properties) {
  removalProperties = properties;
  anyDeviation = false;
  removed.assign(vertexCount, 0);
  if (linked) {
    anchor.resize(vertexCount);
    liveCount.resize(vertexCount);
    for (int32_t local = 0; local < vertexCount; ++local) {
      const int32_t first = vertexTriangleStart[local], end = vertexTriangleStart[local + 1];
      liveCount[local] = end - first;
      anchor[local] = end > first ? vertexTriangles[end - 1] : kNoTriangle;  // the newest
    }
    ringMark.assign(vertexCount, 0);
    ringMarkValue = 0;
    ringPosition.resize(vertexCount);
    scansLeft = kScanBudget * corners.size();
    return;
  }
  lists.resize(vertexCount);
  chunks.clear();
  freeChunk = kNoChunk;
  chunks.reserve(static_cast<size_t>(vertexCount));
  // the original triangles are read from vertexTriangles; the chunks hold the added ones
  std::fill(lists.begin(), lists.end(), TriangleList{kNoChunk, kNoChunk, Chunk::kSize});
}

// Starts a new last chunk for the list, a free one where there is one.
void MinimizerTopology::GrowList(TriangleList& list) {
  int32_t chunk = freeChunk;
  if (chunk == kNoChunk) {
    chunk = static_cast<int32_t>(chunks.size());
    chunks.emplace_back();
  } else {
    freeChunk = chunks[chunk].next;
    chunks[chunk].next = kNoChunk;
  }
  if (list.last == kNoChunk)
    list.first = chunk;
  else
    chunks[list.last].next = chunk;
  list.last = chunk;
  list.lastCount = 0;
}

// A removed vertex's list is not read again: its chunks serve later appends, which
// keeps the lists' memory about the size of the live mesh, and warm.
void MinimizerTopology::ReleaseList(int32_t local) {
  TriangleList& list = lists[local];
  if (list.first == kNoChunk) return;
  chunks[list.last].next = freeChunk;
  freeChunk = list.first;
  list = {kNoChunk, kNoChunk, Chunk::kSize};
}

void MinimizerTopology::BeginBorderRemovals() {
  if (!linked) CompactLists();
}

// The original ranges are emptied and every live triangle, original or added, goes
// to the chunks in creation order, so the lists keep it.
void MinimizerTopology::CompactLists() {
  for (int32_t local = 0; local < vertexCount; ++local)
    ReleaseList(local);
  std::fill(vertexTriangleStart.begin(), vertexTriangleStart.end(), 0);
  const int32_t triangleCount = static_cast<int32_t>(corners.size());
  std::vector<int32_t> live;
  for (int32_t t = 0; t < triangleCount; ++t)
    if (Alive(t)) live.push_back(t);
  SortByCreation(live);
  for (int32_t t : live) {
    const TriangleCorners& c = corners[t];
    for (int k = 0; k < 3; ++k)
      if (!RepeatsEarlierCorner(c, k)) Append(lists[Local(c[k])], t);
  }
}

// Appends the triangles (three indices each) made by one removal.
void MinimizerTopology::AddTriangles(std::span<const int32_t> indices) {
  const int32_t lower = lowerVertex;
  TriangleList* const list = lists.data();
  int32_t t = static_cast<int32_t>(corners.size());
  for (size_t i = 0; i + 2 < indices.size(); i += 3, ++t) {
    const TriangleCorners c{{indices[i], indices[i + 1], indices[i + 2]}};
    corners.push_back(c);
    for (int k = 0; k < 3; ++k)
      if (!RepeatsEarlierCorner(c, k)) Append(list[c[k] - lower], t);
  }
}

// Visits the live triangles of the vertex's list in creation order while visit
// returns true; returns false when it stopped early.
template <class Visit>
bool MinimizerTopology::ForEachLiveTriangle(int32_t local, Visit&& visit) const {
  for (int32_t i = vertexTriangleStart[local]; i < vertexTriangleStart[local + 1]; ++i)
    if (Alive(vertexTriangles[i]) && !visit(vertexTriangles[i])) return false;
  const TriangleList& list = lists[local];
  for (int32_t chunk = list.first; chunk != kNoChunk; chunk = chunks[chunk].next) {
    const int count = chunk == list.last ? list.lastCount : Chunk::kSize;
    for (int i = 0; i < count; ++i)
      if (Alive(chunks[chunk].triangles[i]) && !visit(chunks[chunk].triangles[i])) return false;
  }
  return true;
}

void MinimizerTopology::GatherLiveTriangles(int32_t vertexIndex) {
  neighborTriangles.clear();
  neighborCorners.clear();
  ForEachLiveTriangle(Local(vertexIndex), [&](int32_t t) {
    neighborTriangles.push_back(t);
    neighborCorners.push_back(corners[t]);
    return true;
  });
}

// The reference is the first normal that is not zero within the tolerance, else the last one.
Vec3 MinimizerTopology::ReferenceNormal(std::span<const int32_t> triangles) const {
  const float absolute = DecalsMeshMinimizer::s_CurrentMaximumAbsoluteError;
  const float relative = DecalsMeshMinimizer::s_CurrentMaximumRelativeError;
  Vec3 reference(0.0f);
  for (int32_t t : triangles) {
    reference = Normal(t);
    if (!Float3Extension::Approximately(reference, Vec3(0.0f), absolute, relative)) break;
  }
  return reference;
}

// The vertex's triangles die with it, the hole's come alive.
void MinimizerTopology::Replace(int32_t vertexIndex, std::span<const int32_t> added, float bound) {
  removed[Local(vertexIndex)] = 1;
  ReleaseList(Local(vertexIndex));
  const size_t first = corners.size();
  AddTriangles(added);
  AddedTriangles(first, bound);
  NoteEdges(added);
}

bool MinimizerTopology::RemoveClosedFan(int32_t vertexIndex, ObsoleteVertexRemover& remover) {
  constexpr int kCapacity = kStackFan;
  int32_t fan[kCapacity];
  int32_t after[kCapacity], afterNext[kCapacity];  // the corners after the vertex, and after that
  int n = 0;
  const bool fits = ForEachLiveTriangle(Local(vertexIndex), [&](int32_t t) {
    if (n == kCapacity) return false;
    const TriangleCorners& c = corners[t];
    const int k = c.PositionOf(vertexIndex);
    fan[n] = t;
    after[n] = c[kNext[k]];
    afterNext[n] = c[kNext[kNext[k]]];
    ++n;
    return true;
  });
  if (!fits || n < 3) return false;

  // The ring, as InitializeSortedNeighboringInternalVertices walks it: from the last
  // triangle, each time the first unused one that continues it.
  int32_t ring[kCapacity];
  ring[0] = after[n - 1];
  ring[1] = afterNext[n - 1];
  uint32_t unused = (uint32_t{1} << (n - 1)) - 1;
  for (int m = 2; m < n; ++m) {
    uint32_t candidates = unused;
    while (candidates != 0 && after[std::countr_zero(candidates)] != ring[m - 1])
      candidates &= candidates - 1;
    if (candidates == 0) return false;
    const int i = std::countr_zero(candidates);
    unused &= ~(uint32_t{1} << i);
    ring[m] = afterNext[i];
  }
  const int last = std::countr_zero(unused);
  if (after[last] != ring[n - 1] || afterNext[last] != ring[0]) return false;
  for (int m = 0; m < n; ++m)
    if (ring[m] == vertexIndex) return false;

  const Vec3 reference = ReferenceNormal({fan, static_cast<size_t>(n)});
  int32_t added[3 * (kCapacity - 2)];
  if (!remover.FillAsFan(vertices, ring, n, reference, added)) return false;
  const std::span<const int32_t> fill(added, 3 * static_cast<size_t>(n - 2));
  const float bound =
      JudgeRemoval(vertexIndex, true, {fan, static_cast<size_t>(n)}, ring, n, reference, fill);
  if (bound < 0.0f) return false;
  Replace(vertexIndex, fill, bound);
  return true;
}

bool MinimizerTopology::AreDirectionsParallelOrIsAtLeastOneAPoint(const Vec3& direction1,
                                                                  const Vec3& direction2) {
  const float absolute = DecalsMeshMinimizer::s_CurrentMaximumAbsoluteError;
  const float relative = DecalsMeshMinimizer::s_CurrentMaximumRelativeError;
  const Vec3 zero(0.0f);
  return Float3Extension::Approximately(direction1, zero, absolute, relative) ||
         Float3Extension::Approximately(direction2, zero, absolute, relative) ||
         FloatExtension::Approximately(std::fabs(glm::dot(direction1, direction2)), 1.0f, absolute, relative);
}

// With the links, and few live triangles left (a run usually removes most), they
// are gathered by walking around the vertices still there: each is met from each of
// its corners. Otherwise, or when a walk cannot be trusted, the table is read.
void MinimizerTopology::LiveTriangles(std::vector<int32_t>& triangles) {
  if (linked) {
    size_t meetings = 0;  // each live triangle three times
    for (int32_t local = 0; local < vertexCount; ++local)
      if (!removed[local]) meetings += static_cast<size_t>(liveCount[local]);
    std::vector<int32_t> live;
    bool walked = meetings <= corners.size() / 4;
    for (int32_t local = 0; local < vertexCount && walked; ++local)
      if (!removed[local] && liveCount[local] > 0) {
        walked = WalkLiveTriangles(local + lowerVertex);
        live.insert(live.end(), neighborTriangles.begin(), neighborTriangles.end());
      }
    if (walked) {
      SortByCreation(live);
      live.erase(std::unique(live.begin(), live.end()), live.end());
      for (int32_t t : live)
        triangles.insert(triangles.end(), std::begin(corners[t].corner), std::end(corners[t].corner));
      return;
    }
  }
  std::vector<int32_t> live;
  for (size_t t = 0; t < corners.size(); ++t)
    if (Alive(static_cast<int32_t>(t))) live.push_back(static_cast<int32_t>(t));
  SortByCreation(live);
  for (int32_t t : live)
    triangles.insert(triangles.end(), std::begin(corners[t].corner), std::end(corners[t].corner));
}

}  // namespace Qor::DecalSystem
