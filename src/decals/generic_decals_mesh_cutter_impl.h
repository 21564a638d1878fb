/*
 * Cuts the active projector's triangles down to the projector box by running the same pass once
 * for each box plane. A pass classifies the vertices against the plane, rewrites or appends
 * triangles, obtains new vertices through the two delegates, then has the mesh drop what lies
 * outside and renumber the rest. It relies on the active projector owning the tail of the index
 * list, because it reads and appends up to its end. Vertex numbers change with each pass, so
 * locations and cached edges are valid for one plane only.
 */
#pragma once
// Member definitions of GenericDecalsMeshCutter<D, P, DM>. Include this only in the
// source file that instantiates the template for one concrete mesh type.
#include "decals/generic_decals_mesh_cutter.h"
#include "platform/errors.h"

#include <fmt/format.h>

namespace Qor::DecalSystem {

template <class D, class P, class DM>
void GenericDecalsMeshCutter<D, P, DM>::CutDecalsPlanes(DM* decalsMesh) {
  if (!decalsMesh) throw Engine::ArgumentNullError("The decals mesh argument is null!");
  P* active = decalsMesh->ActiveDecalProjector();
  if (!active) throw Engine::NullReferenceError("The active decal projector of the decals mesh is null!");
  D* decals = decalsMesh->Decals();
  if (!decals) throw Engine::InvalidOperationError("Decals mesh is not initialized with a decals instance.");
  m_DecalsMesh = decalsMesh;
  m_ActiveProjector = active;
  // The delegates depend on the instance's modes, so they are set on each call, after m_DecalsMesh
  // is assigned and before the first pass uses them.
  InitializeDelegates();

  const Engine::Mat4 projectorToDecals = decals->WorldToLocalMatrix() * active->ProjectorToWorldMatrix();
  for (const DecalPlane& plane : ProjectorBoxPlanes(projectorToDecals))
    PlaneDecalsMeshCutter(decalsMesh, plane);
}

template <class D, class P, class DM>
int GenericDecalsMeshCutter<D, P, DM>::CutEdge(int offset, int indexA, int indexB,
                                               const Engine::Vec3& vertexA, const Engine::Vec3& vertexB,
                                               bool isVertexAInside, float factor) {
  // The qualified name is needed because CutEdge alone means this member function here. A hit
  // ignores the factor and returns the vertex made for the first triangle on that edge.
  if (const ::Qor::DecalSystem::CutEdge* cached =
          m_CutEdges.TryGet(::Qor::DecalSystem::CutEdge(indexA, indexB)))
    return cached->ModifiedIndex();
  return m_CreateCutEdgeDelegate(offset, indexA, indexB, vertexA, vertexB, isVertexAInside, factor);
}

template <class D, class P, class DM>
void GenericDecalsMeshCutter<D, P, DM>::PlaneDecalsMeshCutter(DM* mesh, const DecalPlane& plane) {
  using L = RelativeVertexLocation;
  m_RelativeVertexLocations.clear();
  m_ObsoleteTriangleIndices.clear();
  m_CutEdges.Clear();
  m_RemovedIndices.Clear();
  P* projector = m_ActiveProjector;

  // where every vertex of the projector lies
  const int offset = projector->m_DecalsMeshLowerVertexIndex;
  const Engine::Vec3 origin = PlaneOrigin(plane);
  for (int i = offset; i <= projector->m_DecalsMeshUpperVertexIndex; ++i)
    m_RelativeVertexLocations.push_back(
        VertexLocationRelativeToPlane(origin, plane.normal, mesh->m_Vertices[static_cast<size_t>(i)]));
  const size_t locationCount = m_RelativeVertexLocations.size();
  auto locationOf = [&](int32_t index) {
    // An index below offset gives a negative difference, which becomes a huge size_t, so the one
    // comparison rejects indices on both sides of the range.
    size_t k = static_cast<size_t>(static_cast<int64_t>(index) - offset);
    if (k >= locationCount)
      throw Engine::IndexOutOfRangeError(
          fmt::format("The triangle index {} is not a vertex of the active projector.", index));
    return m_RelativeVertexLocations[k];
  };

  // rewrite each triangle; triangles appended by this pass are not visited again
  std::vector<int32_t>& tris = mesh->m_Triangles;
  const size_t end = tris.size();
  for (size_t t = static_cast<size_t>(projector->m_DecalsMeshLowerTriangleIndex); t < end; t += 3) {
    const int32_t i1 = tris[t], i2 = tris[t + 1], i3 = tris[t + 2];
    const L l1 = locationOf(i1), l2 = locationOf(i2), l3 = locationOf(i3);
    // Without an inside corner nothing remains within the plane; this also drops triangles that
    // only touch the plane or lie in it.
    if (l1 != L::Inside && l2 != L::Inside && l3 != L::Inside) {
      m_ObsoleteTriangleIndices.push_back(static_cast<int>(t));
      continue;
    }
    const bool e12 = Intersect(l1, l2), e13 = Intersect(l1, l3), e23 = Intersect(l2, l3);
    if (!e12 && !e13 && !e23) continue;

    // the vertex on each cut edge, asked for in the order 12, 13, 23 (cut routines append vertices)
    const Engine::Vec3 p1 = mesh->m_Vertices[static_cast<size_t>(i1)];
    const Engine::Vec3 p2 = mesh->m_Vertices[static_cast<size_t>(i2)];
    const Engine::Vec3 p3 = mesh->m_Vertices[static_cast<size_t>(i3)];
    // The points are local copies because a cut may grow m_Vertices and move its storage. The
    // factor runs from a to b: with normal (1, 0, 0), distance 0.5, a at x = 0 and b at x = 2 it
    // is 0.5 / 2 = 0.25.
    auto cut = [&](int32_t a, int32_t b, const Engine::Vec3& pa, const Engine::Vec3& pb, L la) {
      return m_GetCutEdgeDelegate(offset, a, b, pa, pb, la == L::Inside,
                                  IntersectionFactor(DecalRay(pa, pb - pa), plane));
    };
    const int32_t c12 = e12 ? cut(i1, i2, p1, p2, l1) : -1;
    const int32_t c13 = e13 ? cut(i1, i3, p1, p3, l1) : -1;
    const int32_t c23 = e23 ? cut(i2, i3, p2, p3, l2) : -1;

    auto set = [&](int32_t a, int32_t b, int32_t c) {
      tris[t] = a;
      tris[t + 1] = b;
      tris[t + 2] = c;
    };
    auto append = [&](int32_t a, int32_t b, int32_t c) { tris.insert(tris.end(), {a, b, c}); };
    // The cases in table order; every result keeps the input's winding.
    if (e12 && e13) {
      // Two crossed edges share the corner that is alone on its side. If that corner is inside,
      // one smaller triangle remains; if it is outside, the remaining quad c12, i2, i3, c13
      // becomes two triangles.
      if (l1 == L::Inside) {
        set(i1, c12, c13);
      } else {
        set(c12, i2, i3);
        append(i3, c13, c12);
      }
    } else if (e23 && e12) {
      if (l2 == L::Inside) {
        set(c12, i2, c23);
      } else {
        set(i1, c12, i3);
        append(i3, c12, c23);
      }
    } else if (e23 && e13) {
      if (l3 == L::Inside) {
        set(c13, c23, i3);
      } else {
        set(i1, i2, c13);
        append(i2, c23, c13);
      }
    } else if (e12) {  // the third corner lies on the plane
      if (l1 == L::Inside)
        set(i1, c12, i3);
      else
        set(c12, i2, i3);
    } else if (e13) {
      if (l1 == L::Inside)
        set(i1, i2, c13);
      else
        set(c13, i2, i3);
    } else {  // e23
      if (l2 == L::Inside)
        set(i1, i2, c23);
      else
        set(i1, c23, i3);
    }
  }

  // the triangles outside, then the vertices outside (on-plane vertices stay)
  mesh->RemoveTriangles(m_ObsoleteTriangleIndices);
  // Vertices made in this pass lie past locationCount and are not marked. No remaining triangle
  // uses a marked vertex, since crossing edges now end at their cut vertex.
  for (size_t k = 0; k < locationCount; ++k)
    if (m_RelativeVertexLocations[k] == L::Outside)
      m_RemovedIndices.AddRemovedIndex(offset + static_cast<int>(k));
  mesh->RemoveAndAdjustIndices(projector->m_DecalsMeshLowerTriangleIndex, m_RemovedIndices);
  projector->m_DecalsMeshUpperTriangleIndex = static_cast<int32_t>(tris.size()) - 1;
  projector->m_IsUV1ProjectionCalculated = false;
  projector->m_IsUV2ProjectionCalculated = false;
  projector->m_IsTangentProjectionCalculated = false;
}

}  // namespace Qor::DecalSystem
