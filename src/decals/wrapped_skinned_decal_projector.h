#pragma once
// WrappedSkinnedDecalProjector: the plain projector a skinned decals mesh holds for
// a skinned projector component, read as WrappedDecalProjector reads its component.
#include "decals/skinned_decal_projector_base.h"
#include "decals/skinned_decal_projector_component.h"
#include "platform/engine/object.h"

namespace Qor::DecalSystem {

class WrappedSkinnedDecalProjector : public SkinnedDecalProjectorBase {
 public:
  explicit WrappedSkinnedDecalProjector(SkinnedDecalProjectorComponent* component);

  SkinnedDecalProjectorComponent* WrappedSkinnedDecalProjectorComponent() const {
    return m_DecalProjector.Get();
  }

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
  Engine::Handle<SkinnedDecalProjectorComponent> m_DecalProjector;
};

}  // namespace Qor::DecalSystem
