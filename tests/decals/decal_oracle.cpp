/*
 * Computes in plain, unoptimised steps what adding a mesh to a decals mesh and cutting it to a
 * projector's box should give. OracleAdd moves the input into decals space, drops vertices that
 * face away and appends the rest; OracleCut then clips the result against the six box planes, each
 * working on what the previous one left. Both edit one OracleMesh, whose vertex lists run in
 * parallel, and need the same modes, which decide the lists in use. The add has to come first
 * because it sets the upper bounds the cut reads; the lower bounds are only read here and mark
 * where cutting begins.
 */
#include "decal_oracle.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace DecalTesting {

using Engine::Color;
using Engine::Mat4;
using Engine::Vec2;
using Engine::Vec3;
using Engine::Vec4;
using Engine::Math::MultiplyPoint3x4;
using Engine::Math::MultiplyVector;
using Engine::Math::Normalize;

namespace {

// Entry i: the new index of old index i, or -1 when removed. Every index is listed.
struct ListRemovedIndices {
  std::vector<int> entries;
  // The highest new index handed out so far, -1 while there is none.
  int greatest = -1;
  void Add(int index) {  // ascending only
    while (static_cast<int>(entries.size()) < index)
      entries.push_back(++greatest);
    entries.push_back(-1);
  }
  bool IsRemoved(int index) const { return index < static_cast<int>(entries.size()) && entries[index] < 0; }
  int Adjusted(int index) const {
    if (index < static_cast<int>(entries.size())) return entries[index];
    // Indices past the last removed one are not stored but shifted by the number removed. After
    // removing 2 and 4 the entries are 0, 1, -1, 2, -1 and greatest is 2, so old index 5 becomes 5
    // + 2 + 1 - 5 = 3.
    return index + greatest + 1 - static_cast<int>(entries.size());
  }
};

Color Blend(const Color& tint, const Color& base, const Color& target, float blending) {
  // The base must already be weighted by 1 - blending. With blending 0.25, a vertex colour of 0.8
  // and a target of 0.4, base is 0.6 and the sum 0.7, which the tint then scales.
  return {tint.r * (base.r + target.r * blending), tint.g * (base.g + target.g * blending),
          tint.b * (base.b + target.b * blending), tint.a * (base.a + target.a * blending)};
}

template <class T>
void EraseRange(std::vector<T>& v, int start, int count) {
  v.erase(v.begin() + start, v.begin() + start + count);
}

// RemoveRange of the decals mesh: the lists the modes fill.
void RemoveVertexRange(OracleMesh& m, const OracleModes& modes, int start, int count) {
  // Each list in use has to lose the same range, or the attributes behind it would belong to the
  // wrong vertices.
  EraseRange(m.vertices, start, count);
  EraseRange(m.normals, start, count);
  if (modes.tangentsFromTarget) EraseRange(m.tangents, start, count);
  if (modes.useVertexColors) {
    EraseRange(m.targetColors, start, count);
    EraseRange(m.colors, start, count);
  }
  if (modes.uvsFromTarget) EraseRange(m.uvs, start, count);
  if (modes.uv2sFromTarget) EraseRange(m.uv2s, start, count);
}

// A vertex on the plane counts for neither side: it causes no cut and is not deleted.
enum class Loc { Outside = -1, OnPlane = 0, Inside = 1 };

}  // namespace

void OracleAdd(OracleMesh& mesh, const OracleModes& modes, const OracleProjector& projector,
               const Mat4& worldToDecals, const OracleInput& in) {
  const Mat4 projectorToDecals = worldToDecals * projector.projectorToWorld;
  // The box projects along its -y, so its +y is the reverse direction. The inverse transpose keeps
  // normals perpendicular to their surface under uneven scaling.
  const Vec3 reversedProjectionNormal =
      Normalize(MultiplyVector(glm::transpose(glm::inverse(projectorToDecals)), Vec3(0, 1, 0)));
  const Mat4 meshToDecals = worldToDecals * in.meshToWorld;
  const Mat4 normalsToDecals = glm::transpose(glm::inverse(meshToDecals));
  // A vertex stays when its normal is within the culling angle of the reversed projection: 60
  // degrees needs a dot product of at least 0.5, 90 degrees about 0.
  const float cullingDot = std::cos(projector.cullingAngle * 3.14159265358979323846f / 180.0f);
  // Taken before anything is appended, so the new triangles can be shifted past the vertices
  // already there.
  const int vertexOffset = static_cast<int>(mesh.vertices.size());

  // InternalAdd
  const float blending = projector.vertexColorBlending;
  const Color base{projector.vertexColor.r * (1.0f - blending), projector.vertexColor.g * (1.0f - blending),
                   projector.vertexColor.b * (1.0f - blending), projector.vertexColor.a * (1.0f - blending)};
  ListRemovedIndices removed;
  for (size_t i = 0; i < in.vertices.size(); ++i) {
    Vec3 n = Normalize(MultiplyVector(normalsToDecals, in.normals[i]));
    // Written as a negation so that a NaN dot product, for which the comparison is false, also
    // drops the vertex.
    if (!(cullingDot <= glm::dot(reversedProjectionNormal, n))) {
      removed.Add(static_cast<int>(i));
      continue;
    }
    mesh.vertices.push_back(MultiplyPoint3x4(meshToDecals, in.vertices[i]));
    mesh.normals.push_back(n);
    if (modes.tangentsFromTarget)
      mesh.tangents.push_back(
          Vec4(Normalize(MultiplyVector(normalsToDecals, Vec3(in.tangents[i]))), in.tangents[i].w));
    if (modes.useVertexColors) {
      // Missing colours count as white. The UV and tangent lists have no such fallback and need an
      // entry per vertex when their mode is on.
      Color target = in.colors.empty() ? Color::White() : in.colors[i];
      mesh.targetColors.push_back(target);
      mesh.colors.push_back(Blend(modes.tint, base, target, blending));
    }
    if (modes.uvsFromTarget) mesh.uvs.push_back(in.uvs[i]);
    if (modes.uv2sFromTarget) mesh.uv2s.push_back(in.uv2s[i]);
  }

  // the triangles
  const Mat4& w2m = glm::inverse(in.meshToWorld);
  // A mirroring transform reverses the winding, so the first two corners are swapped below to keep
  // the triangle facing the same way. The inverse has the same determinant sign as meshToWorld.
  const bool mirrored = glm::determinant(w2m) < 0.0f;
  for (size_t t = 0; t + 2 < in.triangles.size(); t += 3) {
    int i0 = in.triangles[t], i1 = in.triangles[t + 1], i2 = in.triangles[t + 2];
    // One dropped corner discards the whole triangle, so Adjusted never returns -1 below.
    if (removed.IsRemoved(i0) || removed.IsRemoved(i1) || removed.IsRemoved(i2)) continue;
    int a0 = removed.Adjusted(i0) + vertexOffset, a1 = removed.Adjusted(i1) + vertexOffset,
        a2 = removed.Adjusted(i2) + vertexOffset;
    if (mirrored)
      mesh.triangles.insert(mesh.triangles.end(), {a1, a0, a2});
    else
      mesh.triangles.insert(mesh.triangles.end(), {a0, a1, a2});
  }
  // Both bounds are inclusive and are -1 for an empty list; the triangle bound is a position in
  // the index list, not a triangle number.
  mesh.upperVertex = static_cast<int>(mesh.vertices.size()) - 1;
  mesh.upperTriangle = static_cast<int>(mesh.triangles.size()) - 1;
}

namespace {

// Holds the points p with dot(n, p) = d. The normal has unit length and points out of the box, so
// inside is negative.
struct Plane {
  Vec3 n;
  float d;
};

// Classifies the vertices, rewrites the crossing triangles in place, then removes what lies
// outside. Obsolete triangles must go before renumbering, since they may still refer to outside
// vertices.
void CutPlane(OracleMesh& m, const OracleModes& modes, const Plane& plane) {
  // locations
  const int offset = m.lowerVertex;
  const Vec3 origin = plane.n * plane.d;
  std::vector<Loc> locations;
  for (int i = offset; i <= m.upperVertex; ++i) {
    float s = glm::dot(m.vertices[i] - origin, plane.n);
    locations.push_back(Engine::Math::Approx(s, 0.0f) ? Loc::OnPlane
                                                      : (s < 0.0f ? Loc::Inside : Loc::Outside));
  }

  // the cut-edge cache as a sorted map keyed by the ordered pair; value: the new vertex
  std::map<std::pair<int, int>, int> cutEdges;
  // Neighbouring triangles share the cut vertex of their common edge in either direction; without
  // the cache the seam would get duplicates.
  auto getCut = [&](int a, int b, Vec3 pa, Vec3 pb, bool aInside) {
    auto key = std::make_pair(std::min(a, b), std::max(a, b));
    if (auto it = cutEdges.find(key); it != cutEdges.end()) return it->second;
    // The end points lie on opposite sides, so the divisor is not zero. For x = 0 to 2 and a plane
    // at x = 0.5 the factor is 0.25.
    float factor = (plane.d - glm::dot(plane.n, pa)) / glm::dot(plane.n, pb - pa);
    float t = Engine::Math::Clamp01(factor);
    int newIndex = static_cast<int>(m.vertices.size());
    Vec3 na = m.normals[a], nb = m.normals[b];
    m.vertices.push_back(pa + (pb - pa) * t);
    m.normals.push_back(na + (nb - na) * t);
    if (modes.tangentsFromTarget) {
      Vec4 ta = m.tangents[a], tb = m.tangents[b];
      m.tangents.push_back(ta + (tb - ta) * t);
    }
    if (modes.uvsFromTarget) {
      Vec2 ua = m.uvs[a], ub = m.uvs[b];
      m.uvs.push_back(ua + (ub - ua) * t);
    }
    if (modes.uv2sFromTarget) {
      Vec2 ua = m.uv2s[a], ub = m.uv2s[b];
      m.uv2s.push_back(ua + (ub - ua) * t);
    }
    if (modes.useVertexColors) {
      Color ta = m.targetColors[a], tb = m.targetColors[b], ca = m.colors[a], cb = m.colors[b];
      m.targetColors.push_back(Engine::Math::Lerp(ta, tb, t));
      m.colors.push_back(Engine::Math::Lerp(ca, cb, t));
    }
    m.upperVertex += 1;
    (void)aInside;
    cutEdges[key] = newIndex;
    return newIndex;
  };

  std::vector<int> obsolete;
  // Fixed before the loop: appended triangles are already clipped, and their new vertices have no
  // entry in locations.
  const size_t end = m.triangles.size();
  for (size_t t = static_cast<size_t>(m.lowerTriangle); t < end; t += 3) {
    int i1 = m.triangles[t], i2 = m.triangles[t + 1], i3 = m.triangles[t + 2];
    Loc l1 = locations[i1 - offset], l2 = locations[i2 - offset], l3 = locations[i3 - offset];
    // Triangles that merely touch the plane, or lie in it, go as well.
    if (l1 != Loc::Inside && l2 != Loc::Inside && l3 != Loc::Inside) {
      obsolete.push_back(static_cast<int>(t));
      continue;
    }
    auto intersect = [](Loc a, Loc b) { return a != Loc::OnPlane && b != Loc::OnPlane && a != b; };
    bool e12 = intersect(l1, l2), e13 = intersect(l1, l3), e23 = intersect(l2, l3);
    Vec3 p1 = m.vertices[i1], p2 = m.vertices[i2], p3 = m.vertices[i3];
    int c12 = e12 ? getCut(i1, i2, p1, p2, l1 == Loc::Inside) : -1;
    int c13 = e13 ? getCut(i1, i3, p1, p3, l1 == Loc::Inside) : -1;
    int c23 = e23 ? getCut(i2, i3, p2, p3, l2 == Loc::Inside) : -1;
    auto set = [&](int a, int b, int c) {
      m.triangles[t] = a;
      m.triangles[t + 1] = b;
      m.triangles[t + 2] = c;
    };
    auto append = [&](int a, int b, int c) { m.triangles.insert(m.triangles.end(), {a, b, c}); };
    if (e12 && e13) {
      // Vertex 1 is alone on its side. If it is inside, one triangle remains; otherwise the
      // quadrangle c12, i2, i3, c13 is split along c12 to i3, keeping the winding. The next two
      // branches do the same for vertices 2 and 3.
      if (l1 == Loc::Inside)
        set(i1, c12, c13);
      else {
        set(c12, i2, i3);
        append(i3, c13, c12);
      }
    } else if (e23 && e12) {
      if (l2 == Loc::Inside)
        set(c12, i2, c23);
      else {
        set(i1, c12, i3);
        append(i3, c12, c23);
      }
    } else if (e23 && e13) {
      if (l3 == Loc::Inside)
        set(c13, c23, i3);
      else {
        set(i1, i2, c13);
        append(i2, c23, c13);
      }
    } else if (e12 && l3 == Loc::OnPlane) {
      // With the third corner on the plane the kept part is a single triangle. Triangles that no
      // edge crosses pass all branches unchanged.
      if (l1 == Loc::Inside)
        set(i1, c12, i3);
      else
        set(c12, i2, i3);
    } else if (e13 && l2 == Loc::OnPlane) {
      if (l1 == Loc::Inside)
        set(i1, i2, c13);
      else
        set(c13, i2, i3);
    } else if (e23 && l1 == Loc::OnPlane) {
      if (l2 == Loc::Inside)
        set(i1, i2, c23);
      else
        set(i1, c23, i3);
    }
  }

  // obsolete triangles: runs from the last entry down, one removal per run
  for (int k = static_cast<int>(obsolete.size()) - 1; k >= 0;) {
    // Working from the end keeps the earlier offsets valid. For 3, 6, 12 this erases 3 entries at
    // 12, then 6 entries at 3.
    int runEnd = obsolete[k], runStart = runEnd;
    int j = k - 1;
    while (j >= 0 && obsolete[j] == runStart - 3)
      runStart = obsolete[j--];
    EraseRange(m.triangles, runStart, runEnd - runStart + 3);
    k = j;
  }

  // outside vertices: renumber the index list, then delete runs from the highest down
  ListRemovedIndices removed;
  for (size_t k = 0; k < locations.size(); ++k)
    if (locations[k] == Loc::Outside) removed.Add(offset + static_cast<int>(k));
  for (size_t i = static_cast<size_t>(m.lowerTriangle); i < m.triangles.size(); ++i)
    m.triangles[i] = removed.Adjusted(m.triangles[i]);
  m.upperTriangle = static_cast<int>(m.triangles.size()) - 1;
  int runEnd = -1;
  // Runs down to -1 so that a run starting at vertex 0 is closed too: with 0 and 1 removed, runEnd
  // is 2 and the range (0, 2) is erased at i = -1.
  for (int i = static_cast<int>(m.vertices.size()) - 1; i >= -1; --i) {
    bool isRemoved = i >= 0 && removed.IsRemoved(i);
    if (isRemoved && runEnd < 0) runEnd = i + 1;
    if (!isRemoved && runEnd >= 0) {
      RemoveVertexRange(m, modes, i + 1, runEnd - (i + 1));
      runEnd = -1;
    }
  }
  m.upperVertex = static_cast<int>(m.vertices.size()) - 1;
}

}  // namespace

void OracleCut(OracleMesh& mesh, const OracleModes& modes, const OracleProjector& projector,
               const Mat4& worldToDecals) {
  const Mat4 p2d = worldToDecals * projector.projectorToWorld;
  const Mat4 n = glm::transpose(glm::inverse(p2d));
  // One point on each face of the unit box, paired by index with the outward directions below; y
  // runs from 0 down to -1.
  const Vec3 points[6] = {{0.5f, 0, 0}, {-0.5f, 0, 0}, {0, 0, 0.5f}, {0, 0, -0.5f}, {0, 0, 0}, {0, -1, 0}};
  const Vec3 directions[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
  for (int k = 0; k < 6; ++k) {
    Vec3 normal = Normalize(MultiplyVector(n, directions[k]));
    Vec3 point = MultiplyPoint3x4(p2d, points[k]);
    CutPlane(mesh, modes, Plane{normal, glm::dot(normal, point)});
  }
}

}  // namespace DecalTesting
