/*
 * Builds the vertex that is inserted where a triangle edge is cut, interpolating whichever
 * attributes the decals take from their targets. InitializeDelegates reads the current modes once
 * and picks one of eight template instances, so the unused tangent and UV branches cost nothing
 * per cut. The chosen routine appends to the mesh's lists, extends the active projector and
 * records the edge in m_CutEdges. InitializeDelegates has to run again whenever the modes change,
 * before the next cut.
 */
#include "decals/decals_mesh_cutter.h"

#include "decals/generic_decals_mesh_cutter_impl.h"

namespace Qor::DecalSystem {

// Emits the member bodies from the impl header for this combination of types.
template class GenericDecalsMeshCutter<Decals, DecalProjectorBase, DecalsMesh>;

using Engine::Vec3;

template <bool kTangents, bool kUVs, bool kUV2s>
int DecalsMeshCutter::CreateCutEdgeVertex(int indexA, int indexB, const Vec3& vertexA, const Vec3& vertexB,
                                          bool isVertexAInside, float factor) {
  // The edge type below is written with its full namespace because inside this class the plain
  // name CutEdge means the member function.
  DecalsMesh& mesh = *m_DecalsMesh;
  ::Qor::DecalSystem::CutEdge edge(indexA, indexB);
  const int newIndex = static_cast<int>(mesh.m_Vertices.size());
  // The factor runs from A to B whichever end is inside: with A at x = 0, B at x = 4 and a factor
  // of 0.25 the new vertex lies at x = 1. Clamping keeps it on the edge when rounding overshoots.
  const float t = Engine::Math::Clamp01(factor);
  const size_t a = static_cast<size_t>(indexA), b = static_cast<size_t>(indexB);

  // Values first: appending may move the lists the endpoints are read from.
  const Vec3 normalA = mesh.m_Normals[a], normalB = mesh.m_Normals[b];
  mesh.m_Vertices.push_back(vertexA + (vertexB - vertexA) * t);
  mesh.m_Normals.push_back(normalA + (normalB - normalA) * t);  // not renormalised
  // Each list in use must gain exactly one element per cut, or newIndex would point at different
  // vertices in different lists.
  if constexpr (kTangents) {
    const Engine::Vec4 tangentA = mesh.m_Tangents[a], tangentB = mesh.m_Tangents[b];
    mesh.m_Tangents.push_back(tangentA + (tangentB - tangentA) * t);
  }
  if constexpr (kUVs) {
    const Engine::Vec2 uvA = mesh.m_UVs[a], uvB = mesh.m_UVs[b];
    mesh.m_UVs.push_back(uvA + (uvB - uvA) * t);
  }
  if constexpr (kUV2s) {
    const Engine::Vec2 uvA = mesh.m_UV2s[a], uvB = mesh.m_UV2s[b];
    mesh.m_UV2s.push_back(uvA + (uvB - uvA) * t);
  }
  // Tested at run time rather than as a template parameter, which would double the number of
  // routines.
  if (useVertexColors) {
    const Engine::Color targetA = mesh.m_TargetVertexColors[a], targetB = mesh.m_TargetVertexColors[b];
    const Engine::Color colorA = mesh.m_VertexColors[a], colorB = mesh.m_VertexColors[b];
    mesh.m_TargetVertexColors.push_back(Engine::Math::Lerp(targetA, targetB, t));
    mesh.m_VertexColors.push_back(Engine::Math::Lerp(colorA, colorB, t));
  }
  // The range grows by one at its end, which fits only while the active projector's vertices are
  // the last in the mesh.
  m_ActiveProjector->m_DecalsMeshUpperVertexIndex += 1;

  // The outside endpoint is the one the new vertex replaces.
  if (isVertexAInside)
    edge.newVertex2Index = newIndex;
  else
    edge.newVertex1Index = newIndex;
  m_CutEdges.AddEdge(edge);
  return newIndex;
}

// Gives each template instance a member name with the one signature the table needs; the leading
// offset argument is ignored.
#define MOTORWAY_CUT_ROUTINE(Name, kTangents, kUVs, kUV2s)                                                \
  int DecalsMeshCutter::Name(int, int indexA, int indexB, const Vec3& vertexA, const Vec3& vertexB,       \
                             bool isVertexAInside, float factor) {                                        \
    return CreateCutEdgeVertex<kTangents, kUVs, kUV2s>(indexA, indexB, vertexA, vertexB, isVertexAInside, \
                                                       factor);                                           \
  }
MOTORWAY_CUT_ROUTINE(CutEdgeOptimizedVerticesNormals, false, false, false)
MOTORWAY_CUT_ROUTINE(CutEdgeOptimizedVerticesNormalsTangents, true, false, false)
MOTORWAY_CUT_ROUTINE(CutEdgeOptimizedVerticesNormalsUVs, false, true, false)
MOTORWAY_CUT_ROUTINE(CutEdgeOptimizedVerticesNormalsUV2s, false, false, true)
MOTORWAY_CUT_ROUTINE(CutEdgeOptimizedVerticesNormalsTangentsUVs, true, true, false)
MOTORWAY_CUT_ROUTINE(CutEdgeOptimizedVerticesNormalsTangentsUV2s, true, false, true)
MOTORWAY_CUT_ROUTINE(CutEdgeOptimizedVerticesNormalsUVsUV2s, false, true, true)
MOTORWAY_CUT_ROUTINE(CutEdgeOptimizedVerticesNormalsTangentsUVsUV2s, true, true, true)
#undef MOTORWAY_CUT_ROUTINE

void DecalsMeshCutter::InitializeDelegates() {
  using namespace std::placeholders;
  // Requires a mesh that is attached to its decals, as the pointer is dereferenced unchecked.
  const Decals& decals = *m_DecalsMesh->Decals();
  useVertexColors = decals.UseVertexColors();
  const bool tangents = decals.CurrentTangentsMode() == TangentsMode::Target;
  const bool uvs = IsTargetChannel(decals.CurrentUVMode());
  const bool uv2s = IsTargetChannel(decals.CurrentUV2Mode());

  using Routine = int (DecalsMeshCutter::*)(int, int, int, const Vec3&, const Vec3&, bool, float);
  // Indexed by tangents * 4 + uvs * 2 + uv2s.
  static constexpr Routine kRoutines[8] = {
      &DecalsMeshCutter::CutEdgeOptimizedVerticesNormals,
      &DecalsMeshCutter::CutEdgeOptimizedVerticesNormalsUV2s,
      &DecalsMeshCutter::CutEdgeOptimizedVerticesNormalsUVs,
      &DecalsMeshCutter::CutEdgeOptimizedVerticesNormalsUVsUV2s,
      &DecalsMeshCutter::CutEdgeOptimizedVerticesNormalsTangents,
      &DecalsMeshCutter::CutEdgeOptimizedVerticesNormalsTangentsUV2s,
      &DecalsMeshCutter::CutEdgeOptimizedVerticesNormalsTangentsUVs,
      &DecalsMeshCutter::CutEdgeOptimizedVerticesNormalsTangentsUVsUV2s,
  };
  // Tangents and uv2s without uvs give 4 + 0 + 1 = 5, the TangentsUV2s routine. The table order
  // must follow this sum.
  const Routine create = kRoutines[(tangents ? 4 : 0) + (uvs ? 2 : 0) + (uv2s ? 1 : 0)];
  // Both delegates capture this, so they stay bound to this cutter and must not outlive it.
  m_CreateCutEdgeDelegate = [this, create](int offset, int a, int b, const Vec3& va, const Vec3& vb,
                                           bool inside, float factor) {
    return (this->*create)(offset, a, b, va, vb, inside, factor);
  };
  m_GetCutEdgeDelegate = [this](int offset, int a, int b, const Vec3& va, const Vec3& vb, bool inside,
                                float factor) { return CutEdge(offset, a, b, va, vb, inside, factor); };
}

}  // namespace Qor::DecalSystem
