// The minimizer against a plain walk of its rules: the edge sets as sorted maps, the
// pairwise scan of border edges, the internal edge list walked for every inner
// vertex, every removal scanning the projector's triangles and rewriting the index
// list in place. Both must leave exactly the same mesh (every list, bit for bit, and
// the projector's ranges) and raise the same error, on randomized flat, curved,
// irregular and clipped meshes.
#include "decal_fixture.h"
#include "decals/decals_mesh_minimizer.h"
#include "decals/float_extension.h"
#include "decals/geometry_utilities.h"
#include "decals/minimizer_ear_guard.h"
#include "decals/obsolete_vertex_remover.h"
#include "decals/removed_indices.h"
#include "minimizer_fixture.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qor::DecalSystem;
using namespace MinimizerTesting;
using Engine::Vec2;
using Engine::Vec3;
using Engine::Vec4;

// --- the reference: the rules read literally

class ReferenceMinimizer {
 public:
  void Minimize(DecalsMesh& mesh, float absolute, float relative) {
    m = &mesh;
    abs = absolute;
    rel = relative;
    p = mesh.ActiveDecalProjector();
    // the run's tolerances, which the shared tests of the remover read
    DecalsMeshMinimizer::s_CurrentMaximumAbsoluteError = absolute;
    DecalsMeshMinimizer::s_CurrentMaximumRelativeError = relative;
    deviation.assign(T().size() / 3, 0.0f);
    // flat: every triangle of the projector has one normal, or none
    std::optional<Vec3> plane;
    flat = true;
    for (int t = p->m_DecalsMeshLowerTriangleIndex; t <= p->m_DecalsMeshUpperTriangleIndex; t += 3) {
      const Vec3 n = Normal(t);
      if (n == Vec3(0)) continue;
      if (!plane) plane = n;
      flat &= n == *plane;
    }
    flat &= plane.has_value();
    for (int v = p->m_DecalsMeshLowerVertexIndex; v <= p->m_DecalsMeshUpperVertexIndex; ++v)
      flat &= std::isfinite(P(v).x) && std::isfinite(P(v).y) && std::isfinite(P(v).z);
    Classify();
    for (size_t i = internal.size(); i-- > 0;)
      if (!IsObsolete(internal[i], InternalNeighbors(internal[i]))) internal.erase(internal.begin() + i);
    for (size_t i = external.size(); i-- > 0;)
      if (!IsObsolete(external[i], ExternalNeighbors(external[i]))) external.erase(external.begin() + i);
    std::sort(internal.begin(), internal.end());
    for (size_t i = internal.size(); i-- > 0;)
      if (!Remove(internal[i], true)) internal.erase(internal.begin() + i);
    for (size_t i = external.size(); i-- > 0;)
      if (!Remove(external[i], false)) external.erase(external.begin() + i);
    internal.insert(internal.end(), external.begin(), external.end());
    std::sort(internal.begin(), internal.end());
    RemovedIndices removed;
    for (int v : internal)
      removed.AddRemovedIndex(v);
    mesh.RemoveAndAdjustIndices(p->m_DecalsMeshLowerTriangleIndex, removed);
    p->m_IsUV1ProjectionCalculated = p->m_IsUV2ProjectionCalculated = p->m_IsTangentProjectionCalculated =
        false;
  }

 private:
  struct Edge {
    int v1, v2, t1, t2;
  };
  using Key = std::pair<int, int>;

  std::vector<int>& T() { return m->m_Triangles; }
  const Vec3& P(int v) { return m->m_Vertices[v]; }
  Vec3 Normal(int t) { return GeometryUtilities::TriangleNormal(P(T()[t]), P(T()[t + 1]), P(T()[t + 2])); }
  bool Has(int t, int v) { return T()[t] == v || T()[t + 1] == v || T()[t + 2] == v; }
  int After(int t, int v, int steps) {
    int k = T()[t] == v ? 0 : T()[t + 1] == v ? 1 : 2;
    return T()[t + (k + steps) % 3];
  }

  void Add(int a, int b, int t) {
    Key key{std::min(a, b), std::max(a, b)};
    if (over.count(key)) return;
    if (auto it = in.find(key); it != in.end()) {
      in.erase(it);
      over[key] = {key.first, key.second, t, -1};
      return;
    }
    if (auto it = ext.find(key); it != ext.end()) {
      Edge stored = it->second;
      ext.erase(it);
      stored.t2 = t;
      in[key] = stored;
      return;
    }
    ext[key] = {key.first, key.second, t, -1};
  }

  void Classify() {
    for (int t = p->m_DecalsMeshLowerTriangleIndex; t <= p->m_DecalsMeshUpperTriangleIndex; t += 3) {
      int a = T()[t], b = T()[t + 1], c = T()[t + 2];
      Add(a, b, t);
      Add(b, c, t);
      Add(c, a, t);
    }
    // the vertices of a triangle naming a vertex twice stay
    std::map<int, int> nonInternal, repeating;
    for (int t = p->m_DecalsMeshLowerTriangleIndex; t <= p->m_DecalsMeshUpperTriangleIndex; t += 3)
      if (T()[t] == T()[t + 1] || T()[t + 1] == T()[t + 2] || T()[t + 2] == T()[t])
        for (int k = 0; k < 3; ++k)
          nonInternal[T()[t + k]] = repeating[T()[t + k]] = 0;
    for (auto& [k, e] : ext)
      nonInternal[e.v1] = nonInternal[e.v2] = 0;
    for (auto& [k, e] : over)
      nonInternal[e.v1] = nonInternal[e.v2] = 0;
    for (int v = p->m_DecalsMeshLowerVertexIndex; v <= p->m_DecalsMeshUpperVertexIndex; ++v)
      if (!nonInternal.count(v)) internal.push_back(v);
    std::vector<Edge> e;
    for (auto& [k, edge] : ext)
      e.push_back(edge);
    for (size_t i = 0; i < e.size(); ++i)
      for (size_t j = i + 1; j < e.size(); ++j) {
        int shared;
        if (e[i].v1 == e[j].v1 || e[i].v1 == e[j].v2)
          shared = e[i].v1;
        else if (e[i].v2 == e[j].v1 || e[i].v2 == e[j].v2)
          shared = e[i].v2;
        else
          continue;
        if (!repeating.count(shared) &&
            std::find(external.begin(), external.end(), shared) == external.end() && Parallel(e[i], e[j]))
          external.push_back(shared);
      }
    for (auto& [k, edge] : in)
      internalEdges.push_back(edge);
  }

  bool Parallel(const Edge& a, const Edge& b) {
    return ParallelOrPoint(Engine::Math::Normalize(P(a.v2) - P(a.v1)),
                           Engine::Math::Normalize(P(b.v2) - P(b.v1)));
  }
  bool ParallelOrPoint(const Vec3& d1, const Vec3& d2) {
    return Float3Extension::Approximately(d1, Vec3(0), abs, rel) ||
           Float3Extension::Approximately(d2, Vec3(0), abs, rel) ||
           FloatExtension::Approximately(std::fabs(glm::dot(d1, d2)), 1.0f, abs, rel);
  }

  std::vector<int> InternalNeighbors(int v) {
    std::vector<int> found;
    for (const Edge& e : internalEdges)
      for (int t : {e.t1, e.t2})
        if (Has(t, v) && std::find(found.begin(), found.end(), t) == found.end()) found.push_back(t);
    return found;
  }
  std::vector<int> ExternalNeighbors(int v) {
    std::vector<int> found;
    for (int t = p->m_DecalsMeshLowerTriangleIndex; t + 2 < static_cast<int>(T().size()); t += 3)
      if (Has(t, v)) found.push_back(t);
    return found;
  }

  bool IsObsolete(int v, const std::vector<int>& triangles) {
    if (triangles.empty()) return false;
    std::vector<Vec3> normals;
    for (int t : triangles)
      normals.push_back(Normal(t));
    for (const Vec3& reference : normals) {
      if (glm::dot(reference, reference) < 1e-10f) continue;
      for (const Vec3& n : normals)
        if (glm::dot(n, n) >= 1e-10f &&
            !FloatExtension::Approximately(glm::dot(reference, n), 1.0f, abs, rel))
          return false;
      break;
    }
    return NeighborsAllowRemoval(v, triangles);
  }

  bool NeighborsAllowRemoval(int v, const std::vector<int>& triangles) {
    std::vector<int> others;
    for (int t : triangles) {
      int i0 = T()[t], i1 = T()[t + 1], i2 = T()[t + 2], a, b;
      if (v == i0) {
        a = i1;
        b = i2;
      } else if (v == i1) {
        a = i0;
        b = i2;
      } else {
        a = i0;
        b = i1;
      }
      for (int o : {a, b})
        if (std::find(others.begin(), others.end(), o) == others.end()) others.push_back(o);
    }
    for (int o : others)
      if (FloatExtension::Approximately(glm::length(P(v) - P(o)), 0.0f, abs, rel) && !Identical(v, o))
        return false;
    return true;
  }

  bool Identical(int a, int b) {
    const Decals& d = *m->Decals();
    if (!Float3Extension::Approximately(P(a), P(b), abs, rel)) return false;
    if (d.CurrentNormalsMode() == NormalsMode::Target &&
        !Float3Extension::Approximately(m->m_Normals[a], m->m_Normals[b], abs, rel))
      return false;
    if (d.CurrentTangentsMode() == TangentsMode::Target &&
        !Float3Extension::Approximately(Vec3(m->m_Tangents[a]), Vec3(m->m_Tangents[b]), abs, rel))
      return false;
    if (IsTargetChannel(d.CurrentUVMode()) &&
        !Float2Extension::Approximately(m->m_UVs[a], m->m_UVs[b], abs, rel))
      return false;
    if (IsTargetChannel(d.CurrentUV2Mode()) &&
        !Float2Extension::Approximately(m->m_UV2s[a], m->m_UV2s[b], abs, rel))
      return false;
    return true;
  }

  bool Remove(int v, bool isInternal) {
    std::vector<int> triangles = ExternalNeighbors(v);
    Vec3 reference(0);
    for (int t : triangles) {
      reference = Normal(t);
      if (!Float3Extension::Approximately(reference, Vec3(0), abs, rel)) break;
    }
    std::optional<std::vector<int>> ring =
        isInternal ? InternalRing(v, triangles) : ExternalRing(v, triangles);
    // A ring through the vertex itself would leave triangles of a deleted vertex.
    if (!ring || std::find(ring->begin(), ring->end(), v) != ring->end()) return false;
    // A border vertex must still lie on the line between its chain's ends.
    if (!isInternal && !ParallelOrPoint(Engine::Math::Normalize(P(ring->front()) - P(v)),
                                        Engine::Math::Normalize(P(ring->back()) - P(v))))
      return false;
    // fill the ring (a copy of it); a hole that does not fill completely keeps the vertex
    std::vector<int> added, hole = *ring;
    const size_t expected = hole.size() > 2 ? 3 * (hole.size() - 2) : 0;
    while (hole.size() > 2) {
      size_t n = hole.size();
      bool clipped = false;
      for (size_t i = 0; i < n && !clipped; ++i) {
        int a = hole[i], b = hole[(i + 1) % n], c = hole[(i + 2) % n];
        if (glm::dot(GeometryUtilities::TriangleNormal(P(a), P(b), P(c)), reference) < 0.0f) continue;
        if (reference != Vec3(0) && EarHoldsAVertex(hole, i, reference)) continue;
        added.insert(added.end(), {a, b, c});
        hole.erase(hole.begin() + (i + 1) % n);
        clipped = true;
      }
      if (!clipped) break;
    }
    if (added.size() != expected) return false;

    // The finder's test again, on the triangles as they stand: neighbours at no
    // distance carry the same properties, and the fan over the ring faces the
    // reference; then the surface may move no further than the tolerance, counting
    // what earlier removals moved it.
    if (!NeighborsAllowRemoval(v, triangles)) return false;
    float bound = 0.0f;
    for (int t : triangles)
      bound = std::max(bound, deviation[t / 3]);
    const int n = static_cast<int>(ring->size());
    if (!flat)
      bound +=
          ObsoleteVertexRemover::JudgeFan(m->m_Vertices, v, ring->data(), n, isInternal, reference, added);
    else if (!isInternal && n >= 2)  // a flat mesh moves only where its border does
      bound += ObsoleteVertexRemover::BorderGap(m->m_Vertices, v, ring->data(), n);
    if (!ObsoleteVertexRemover::IsDeviationWithinTolerance(bound)) return false;

    // delete the runs of triangles, highest run first
    for (size_t end = triangles.size(); end > 0;) {
      size_t begin = end - 1;
      while (begin > 0 && triangles[begin] - triangles[begin - 1] == 3)
        --begin;
      m->RemoveTrianglesAt(triangles[begin], static_cast<int>(end - begin));
      deviation.erase(deviation.begin() + triangles[begin] / 3,
                      deviation.begin() + triangles[end - 1] / 3 + 1);
      end = begin;
    }
    T().insert(T().end(), added.begin(), added.end());
    deviation.resize(T().size() / 3, bound);
    p->m_DecalsMeshUpperTriangleIndex = static_cast<int>(T().size()) - 1;
    return true;
  }

  // A ring vertex that turns reflexly or back on itself, inside the ear at i or on its edges,
  // in the plane of the reference (the ear's corners, and vertices at their places,
  // excepted).
  bool EarHoldsAVertex(const std::vector<int>& ring, size_t i, const Vec3& reference) {
    Vec3 u, w;
    MinimizerEarGuard::PlaneAxes(reference, u, w);
    auto flat = [&](int v) { return Vec2(glm::dot(P(v), u), glm::dot(P(v), w)); };
    const size_t n = ring.size();
    const Vec2 a = flat(ring[i]), b = flat(ring[(i + 1) % n]), c = flat(ring[(i + 2) % n]);
    for (size_t j = 0; j < n; ++j) {
      if (j == i || j == (i + 1) % n || j == (i + 2) % n) continue;
      const Vec2 q = flat(ring[j]);
      if (!MinimizerEarGuard::CanBlock(flat(ring[(j + n - 1) % n]), q, flat(ring[(j + 1) % n]))) continue;
      if (MinimizerEarGuard::InEar(q, a, b, c)) return true;
    }
    return false;
  }

  std::optional<std::vector<int>> InternalRing(int v, std::vector<int> remaining) {
    if (remaining.size() < 2) return std::nullopt;  // nothing to close
    int t0 = remaining.back();
    remaining.pop_back();
    std::vector<int> ring{After(t0, v, 1), After(t0, v, 2)};
    while (remaining.size() > 1) {
      auto it = std::find_if(remaining.begin(), remaining.end(),
                             [&](int t) { return After(t, v, 1) == ring.back(); });
      if (it == remaining.end()) return std::nullopt;
      ring.push_back(After(*it, v, 2));
      remaining.erase(it);
    }
    if (After(remaining[0], v, 1) != ring.back())
      throw Engine::InvalidOperationError("The last triangle doesn't match the previous ones.");
    if (After(remaining[0], v, 2) != ring.front())
      throw Engine::InvalidOperationError("The last triangle doesn't match to the first one.");
    return ring;
  }

  std::optional<std::vector<int>> ExternalRing(int v, std::vector<int> remaining) {
    if (remaining.empty()) return std::nullopt;
    int t0 = remaining.back();
    remaining.pop_back();
    std::vector<int> ring{After(t0, v, 1), After(t0, v, 2)};
    while (!remaining.empty()) {
      auto it = remaining.begin();
      for (; it != remaining.end(); ++it) {
        int a = After(*it, v, 1), b = After(*it, v, 2);
        if (a == ring.back()) {
          ring.push_back(b);
          break;
        }
        if (b == ring.front()) {
          ring.insert(ring.begin(), a);
          break;
        }
      }
      if (it == remaining.end()) return std::nullopt;
      remaining.erase(it);
    }
    return ring;
  }

  DecalsMesh* m = nullptr;
  DecalProjectorBase* p = nullptr;
  float abs = 0, rel = 0;
  std::map<Key, Edge> ext, in, over;
  std::vector<Edge> internalEdges;
  std::vector<int> internal, external;
  bool flat = false;
  std::vector<float> deviation;  // per triangle of the index list: how far its surface has moved
};

// --- randomized meshes

struct Shape {
  std::vector<Vec3> vertices;
  std::vector<int32_t> triangles;
  std::vector<VertexAttributes> attributes;
};

// A grid of nx x ny points on a surface chosen by `kind`, with random diagonals and
// holes, then the damage a decals mesh can carry: split (coincident) vertices with
// other normals or uvs, a flipped copy of a triangle, a triangle naming a vertex
// twice, shuffled triangle and vertex order.
Shape RandomShape(std::mt19937& random, int kind) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::uniform_int_distribution<int> size(2, 9), large(15, 30);
  const int nx = kind == 3 ? 3 + random() % 20 : kind == 5 ? large(random) : size(random);
  const int ny = kind == 3 ? 2 + random() % 2 : kind == 5 ? large(random) : size(random);
  const float bend = kind == 1 ? 0.02f + 0.3f * unit(random) : 0.0f;
  const bool doublyCurved = random() % 2;
  const bool rotated = random() % 2;  // off the axes, so that rounding enters every test
  const Engine::Quat orientation =
      glm::normalize(Engine::Quat(unit(random), unit(random), unit(random), unit(random)));
  Shape s;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      float z = 0;
      if (kind == 1)
        z = bend * static_cast<float>(i * i + (doublyCurved ? j * j : 0)) / static_cast<float>(nx);
      if (kind == 2 && unit(random) < 0.2f) z = 0.05f * unit(random);
      if (kind == 2 && unit(random) < 0.05f) z = 1e-6f;  // below the usual tolerance
      Vec3 point(static_cast<float>(i), static_cast<float>(j), z);
      s.vertices.push_back(rotated ? orientation * point : point);
      VertexAttributes a;
      a.normal = Vec3(0, 0, 1);
      a.uv = Vec2(static_cast<float>(i), static_cast<float>(j)) * 0.1f;
      s.attributes.push_back(a);
    }
  const float holes = kind == 2 ? 0.15f : 0.05f;
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      int32_t a = j * nx + i, b = a + 1, c = a + nx, d = c + 1;
      if (unit(random) < holes) continue;
      if (random() % 2)
        s.triangles.insert(s.triangles.end(), {a, b, d, a, d, c});
      else
        s.triangles.insert(s.triangles.end(), {a, b, c, b, d, c});
    }
  const int originalCount = static_cast<int>(s.vertices.size());
  if (random() % 3 == 0)
    for (int32_t& index : s.triangles)
      if (unit(random) < 0.05f) {
        VertexAttributes a = s.attributes[index];
        if (random() % 2) a.normal = Vec3(0, 1, 0);
        if (random() % 2) a.uv += Vec2(0.5f, 0.0f);
        // at the same place, or nearly (closer than the tolerance and than normalising sees)
        Vec3 nudge = random() % 2 ? Vec3(unit(random), unit(random), 0.0f) * 4e-6f : Vec3(0.0f);
        s.vertices.push_back(s.vertices[index] + nudge);
        s.attributes.push_back(a);
        index = static_cast<int32_t>(s.vertices.size()) - 1;
      }
  if (random() % 4 == 0 && !s.triangles.empty()) {
    size_t t = (random() % (s.triangles.size() / 3)) * 3;
    s.triangles.insert(s.triangles.end(), {s.triangles[t], s.triangles[t + 2], s.triangles[t + 1]});
  }
  if (random() % 5 == 0) {
    int32_t a = random() % originalCount, b = random() % originalCount;
    s.triangles.insert(s.triangles.end(), {a, a, b});
  }
  if (random() % 2) {
    const size_t count = s.triangles.size() / 3;
    for (size_t t = count; t-- > 1;) {
      size_t u = random() % (t + 1);
      for (int k = 0; k < 3; ++k)
        std::swap(s.triangles[3 * t + k], s.triangles[3 * u + k]);
    }
  }
  if (random() % 2) {
    std::vector<int32_t> order(s.vertices.size());
    for (size_t i = 0; i < order.size(); ++i)
      order[i] = static_cast<int32_t>(i);
    std::shuffle(order.begin(), order.end(), random);
    Shape shuffled = s;
    for (size_t i = 0; i < order.size(); ++i) {
      shuffled.vertices[order[i]] = s.vertices[i];
      shuffled.attributes[order[i]] = s.attributes[i];
    }
    for (int32_t& index : shuffled.triangles)
      index = order[index];
    s = shuffled;
  }
  return s;
}

// A decal as the pipeline makes it: a grid target (flat or bent) under a projector
// box turned about its axis, added and cut to the box, so its borders carry the cut
// vertices in straight lines.
Shape ClippedShape(std::mt19937& random, int smallest, int largest) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const int n = smallest + static_cast<int>(random() % (largest - smallest + 1));
  const float bend = random() % 2 ? 0.0f : 0.3f * unit(random);
  std::vector<Vec3> vertices, normals;
  std::vector<int32_t> triangles;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      float x = -1.0f + 2.0f * i / (n - 1), z = -1.0f + 2.0f * j / (n - 1);
      vertices.emplace_back(x, -0.5f + bend * (x * x + z * z), z);
      normals.push_back(glm::normalize(Vec3(-2 * bend * x, 1, -2 * bend * z)));
    }
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      int32_t a = j * n + i, b = a + 1, c = a + n, d = c + 1;
      triangles.insert(triangles.end(), {a, c, d, a, d, b});  // counter-clockwise seen from +y
    }
  DecalTesting::DecalRig rig;
  rig.AddProjector(Vec3(0.1f * unit(random), 0, 0.1f * unit(random)),
                   Engine::Math::AngleAxis(90.0f * unit(random), Vec3(0, 1, 0)), Vec3(1.2f, 1, 0.9f));
  rig.Add(vertices, normals, triangles);
  rig.Cut();
  Shape s;
  s.vertices = rig.mesh->m_Vertices;
  s.triangles = rig.mesh->m_Triangles;
  for (size_t i = 0; i < s.vertices.size(); ++i) {
    VertexAttributes a;
    a.normal = rig.mesh->m_Normals[i];
    a.uv = Vec2(s.vertices[i].x, s.vertices[i].z);
    s.attributes.push_back(a);
  }
  rig.mesh->ClearAll();
  return s;
}

// A flat fan of 50 to 120 triangles around one vertex whose ring is a star: random
// radii make many vertices where the ring turns inwards, so the hole's ears are
// often blocked (the large rings the ear guard indexes).
Shape StarFan(std::mt19937& random) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const int n = 50 + static_cast<int>(random() % 71);
  Shape s;
  s.vertices.emplace_back(0.0f);
  for (int i = 0; i < n; ++i) {
    const float angle = 6.2831853f * (static_cast<float>(i) + 0.8f * unit(random)) / static_cast<float>(n);
    const float radius = random() % 3 == 0 ? 0.2f + 0.3f * unit(random) : 0.9f + 0.1f * unit(random);
    s.vertices.emplace_back(radius * std::cos(angle), radius * std::sin(angle), 0.0f);
  }
  for (int i = 0; i < n; ++i)
    s.triangles.insert(s.triangles.end(), {0, 1 + i, 1 + (i + 1) % n});
  s.attributes.resize(s.vertices.size());
  return s;
}

struct Outcome {
  std::string error;
  std::vector<Vec3> vertices, normals;
  std::vector<Vec4> tangents;
  std::vector<Vec2> uvs, uv2s;
  std::vector<int32_t> triangles;
  std::vector<int32_t> ranges;  // every projector's four bounds
  bool operator==(const Outcome&) const = default;
};

template <class Run>
Outcome Minimized(const Modes& modes, const std::vector<Shape>& projectors, Run run) {
  MinimizerMesh fixture(modes);
  for (const Shape& s : projectors)
    fixture.AddProjector(s.vertices, s.triangles, s.attributes);
  Outcome o;
  try {
    run(*fixture.mesh);
  } catch (const Engine::InvalidOperationError& e) {
    o.error = e.what();
  }
  const DecalsMesh& m = *fixture.mesh;
  o = {o.error, m.m_Vertices, m.m_Normals, m.m_Tangents, m.m_UVs, m.m_UV2s, m.m_Triangles, {}};
  for (const auto& p : fixture.projectors)
    o.ranges.insert(o.ranges.end(), {p->m_DecalsMeshLowerVertexIndex, p->m_DecalsMeshUpperVertexIndex,
                                     p->m_DecalsMeshLowerTriangleIndex, p->m_DecalsMeshUpperTriangleIndex});
  return o;
}

Modes RandomModes(std::mt19937& random) {
  Modes m;
  m.normals = random() % 2 ? NormalsMode::Target : NormalsMode::None;
  m.tangents = random() % 3 == 0 ? TangentsMode::Target : TangentsMode::None;
  m.uv = random() % 3 == 0 ? UVMode::TargetUV : UVMode::Project;
  m.uv2 = random() % 4 == 0 ? UV2Mode::TargetUV2 : UV2Mode::None;
  return m;
}

std::pair<float, float> RandomTolerances(std::mt19937& random) {
  static constexpr std::pair<float, float> kTolerances[] = {{1e-4f, 1e-4f}, {0.0f, 0.0f},   {1e-2f, 0.0f},
                                                            {0.0f, 1e-2f},  {0.05f, 0.05f}, {1e-6f, 1.0f}};
  return kTolerances[random() % std::size(kTolerances)];
}

struct Family {
  const char* name;
  int kind;
  int cases;
};

TEST(DecalsMeshMinimizerDifferential, MatchesTheRulesOnRandomMeshes) {
  static constexpr Family kFamilies[] = {
      {"flat", 0, 1500},   {"curved", 1, 1500},   {"irregular", 2, 1500},   {"strip", 3, 1000},
      {"clipped", 4, 600}, {"large flat", 5, 40}, {"large clipped", 6, 40}, {"star fans", 7, 200}};
  DecalsMeshMinimizer minimizer;  // reused across cases, as the decals instances do
  for (const Family& family : kFamilies) {
    std::mt19937 random(20240611u + family.kind);
    int errors = 0;
    size_t removedVertices = 0;
    for (int c = 0; c < family.cases; ++c) {
      Modes modes = RandomModes(random);
      const std::pair<float, float> tolerances = RandomTolerances(random);
      const float absolute = tolerances.first, relative = tolerances.second;
      auto shape = [&] {
        if (family.kind == 4) return ClippedShape(random, 4, 13);
        if (family.kind == 6) return ClippedShape(random, 20, 40);
        if (family.kind == 7) return StarFan(random);
        return RandomShape(random, family.kind);
      };
      std::vector<Shape> shapes{shape()};
      if (random() % 3 == 0) shapes.insert(shapes.begin(), shape());  // an earlier projector
      Outcome expected = Minimized(
          modes, shapes, [&](DecalsMesh& m) { ReferenceMinimizer().Minimize(m, absolute, relative); });
      Outcome actual = Minimized(modes, shapes, [&](DecalsMesh& m) {
        minimizer.MinimizeActiveProjectorOfDecalsMesh(&m, absolute, relative);
      });
      errors += !expected.error.empty();
      size_t before = 0;
      for (const Shape& shape : shapes)
        before += shape.vertices.size();
      removedVertices += before - expected.vertices.size();
      ASSERT_TRUE(actual == expected)
          << family.name << " case " << c << ": error '" << actual.error << "' vs '" << expected.error
          << "', " << actual.vertices.size() << " vs " << expected.vertices.size() << " vertices, "
          << actual.triangles.size() << " vs " << expected.triangles.size() << " indices";
    }
    // The families must reach the paths they are for: removals everywhere, and the
    // fan errors that removals on curved and irregular meshes run into.
    std::printf("%s: %d cases, %zu vertices removed, %d ring errors\n", family.name, family.cases,
                removedVertices, errors);
    EXPECT_GT(removedVertices, static_cast<size_t>(family.cases));
  }
}

// A coordinate that is not finite (a corrupt target) must neither crash the run nor
// change what it does: the fast ear tests fall back to testing vertex by vertex,
// with the reference's answers. NaN compares unequal, so the index lists, counts and
// ranges are compared.
TEST(DecalsMeshMinimizerDifferential, MatchesTheRulesWhenACoordinateIsNotFinite) {
  std::mt19937 random(20241222u);
  DecalsMeshMinimizer minimizer;
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  for (int c = 0; c < 120; ++c) {
    Shape shape = c % 2 ? StarFan(random) : RandomShape(random, c % 3);
    Vec3& vertex = shape.vertices[1 + random() % (shape.vertices.size() - 1)];
    vertex[random() % 3] = bad[c % 3];
    const Modes modes = RandomModes(random);
    Outcome expected =
        Minimized(modes, {shape}, [](DecalsMesh& m) { ReferenceMinimizer().Minimize(m, 1e-4f, 1e-4f); });
    Outcome actual = Minimized(modes, {shape}, [&](DecalsMesh& m) {
      minimizer.MinimizeActiveProjectorOfDecalsMesh(&m, 1e-4f, 1e-4f);
    });
    ASSERT_EQ(actual.error, expected.error) << "case " << c;
    ASSERT_EQ(actual.triangles, expected.triangles) << "case " << c;
    ASSERT_EQ(actual.vertices.size(), expected.vertices.size()) << "case " << c;
    ASSERT_EQ(actual.ranges, expected.ranges) << "case " << c;
  }
}

}  // namespace
