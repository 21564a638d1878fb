#pragma once
// WrappedDecalProjector: the plain projector a decals mesh holds for a projector
// component. Every value is read from the component (and its node) when asked, so
// a moved projector is seen at once. The component is held by handle: once it is
// destroyed the projector stands at the origin with a unit box and default values.
#include "decals/decal_projector_base.h"
#include "decals/decal_projector_component.h"
#include "platform/engine/object.h"

namespace Qor::DecalSystem {

class WrappedDecalProjector : public DecalProjectorBase {
 public:
  explicit WrappedDecalProjector(DecalProjectorComponent* component);

  DecalProjectorComponent* WrappedDecalProjectorComponent() const { return m_DecalProjector.Get(); }

  Engine::Vec3 Position() const override;
  Engine::Quat Rotation() const override;
  Engine::Vec3 Scale() const override;
  float CullingAngle() const override;
  float MeshOffset() const override;
  int UV1RectangleIndex() const override;
  int UV2RectangleIndex() const override;
  Engine::Color VertexColor() const override;
  float VertexColorBlending() const override;

 private:
  Engine::Handle<Engine::SceneObject> m_Node;
  Engine::Handle<DecalProjectorComponent> m_DecalProjector;
};

}  // namespace Qor::DecalSystem
