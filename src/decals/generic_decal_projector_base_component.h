#pragma once
// GenericDecalProjectorBaseComponent: a projector placed in a scene, as a child
// (or deeper descendant) of the decals instance it belongs to. Its node places
// the box: world position and rotation, and the local scale as the box size. The
// fields say what the projector affects and how its decal is made; the tools that
// build decals read them.
#include "decals/decal_types.h"
#include "platform/engine/component.h"
#include "platform/mesh/bounds.h"

#include <cstdint>
#include <vector>

namespace Qor::DecalSystem {

class GenericDecalsBase;

class GenericDecalProjectorBaseComponent : public Engine::Component {
 public:
  Engine::SceneObject* CachedNode() const { return GetSceneObject(); }

  float VertexColorBlending() const { return m_VertexColorBlending; }
  // Outside [0, 1] is an ArgumentOutOfRangeError and keeps the old value.
  void SetVertexColorBlending(float value);

  // The first decals instance on the own node or its ancestors, walking up; nullptr without one.
  GenericDecalsBase* GetDecalsBase() const;
  // The node's world position and rotation, without its scale.
  Engine::Mat4 UnscaledLocalToWorldMatrix() const;
  // The world bounds of the box: x, z in [-s/2, s/2], y from 0 to -s.y, with s the local scale.
  Engine::Bounds WorldBounds() const;

  int32_t affectedLayers = -1;  // a layer mask: every layer
  bool affectInactiveRenderers = false;
  bool affectOtherDecals = false;
  bool skipUnreadableMeshes = false;
  DetailsMode detailsMode = DetailsMode::Disabled;
  std::vector<AffectedDetail> affectedDetails;
  float cullingAngle = 90.0f;  // degrees
  float meshOffset = 0.0f;
  bool projectAfterOffset = false;
  float normalsSmoothing = 0.0f;
  int uv1RectangleIndex = 0;
  int uv2RectangleIndex = 0;
  Engine::Color vertexColor = Engine::Color::White();

 protected:
  GenericDecalProjectorBaseComponent() = default;
  GenericDecalProjectorBaseComponent(const GenericDecalProjectorBaseComponent&) = default;

 private:
  float m_VertexColorBlending = 0.0f;
};

}  // namespace Qor::DecalSystem
