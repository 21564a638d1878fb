/*
 * Serves the projector's getters live from a component and its node, keeping no copies of their
 * values, so a getter may answer differently from one call to the next.
 */
#include "decals/wrapped_decal_projector.h"

#include "decals/wrapped_projector_values.h"

namespace Qor::DecalSystem {

// Node and component have separate handles, and each getter tests just the one it reads; a null
// component leaves both empty.
WrappedDecalProjector::WrappedDecalProjector(DecalProjectorComponent* component)
    : m_Node(component ? component->GetSceneObject() : nullptr), m_DecalProjector(component) {}

namespace {
// One default component, built on first use and shared by the getters as their fallback.
const DecalProjectorComponent& Defaults() {
  static const DecalProjectorComponent defaults;
  return defaults;
}
}  // namespace

// The last argument is pasted after the dot, so it can be a data member or a call such as
// VertexColorBlending().
#define MOTORWAY_WRAPPED_FIELD(Type, Name, field)              \
  Type WrappedDecalProjector::Name() const {                   \
    const DecalProjectorComponent* c = m_DecalProjector.Get(); \
    return (c ? *c : Defaults()).field;                        \
  }
MOTORWAY_WRAPPED_FIELD(float, CullingAngle, cullingAngle)
MOTORWAY_WRAPPED_FIELD(float, MeshOffset, meshOffset)
MOTORWAY_WRAPPED_FIELD(int, UV1RectangleIndex, uv1RectangleIndex)
MOTORWAY_WRAPPED_FIELD(int, UV2RectangleIndex, uv2RectangleIndex)
MOTORWAY_WRAPPED_FIELD(Engine::Color, VertexColor, vertexColor)
MOTORWAY_WRAPPED_FIELD(float, VertexColorBlending, VertexColorBlending())
#undef MOTORWAY_WRAPPED_FIELD

Engine::Vec3 WrappedDecalProjector::Position() const {
  return detail::WrappedPosition(m_Node.Get());
}
Engine::Quat WrappedDecalProjector::Rotation() const {
  return detail::WrappedRotation(m_Node.Get());
}
Engine::Vec3 WrappedDecalProjector::Scale() const {
  return detail::WrappedScale(m_Node.Get());
}

}  // namespace Qor::DecalSystem
