#pragma once
// SkinnedDecalsMeshRenderer: the component on a child node of a skinned decals
// instance that shows (part of) its skinned decals mesh through the node's skinned
// mesh renderer, looked up on first use and added when the node has none.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/mesh/deformed_mesh_renderer.h"

namespace Qor::DecalSystem {

class SkinnedDecalsMeshRenderer : public Engine::Component {
 public:
  Engine::DeformedMeshRenderer* SkinnedRenderer();

 protected:
  SkinnedDecalsMeshRenderer() = default;
  // A clone looks its node's renderer up again.
  SkinnedDecalsMeshRenderer(const SkinnedDecalsMeshRenderer& other) : Engine::Component(other) {}

 private:
  Engine::Handle<Engine::DeformedMeshRenderer> m_SkinnedRenderer;
};

}  // namespace Qor::DecalSystem

// The skinned decals renderer of the game's scenes; it keeps the engine's renderer settings.
class DS_SkinnedDecalsMeshRenderer : public Qor::DecalSystem::SkinnedDecalsMeshRenderer {
 public:
  DS_SkinnedDecalsMeshRenderer() = default;
  DS_SkinnedDecalsMeshRenderer(const DS_SkinnedDecalsMeshRenderer&) = default;
};
