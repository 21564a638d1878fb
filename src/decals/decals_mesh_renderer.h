#pragma once
// DecalsMeshRenderer: the component on a child node of a decals instance that shows
// (part of) the instance's decals mesh: the node's mesh holder carries the mesh and
// its mesh renderer draws it. Both engine components are looked up on the node on
// first use, and added when the node has none.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/mesh/static_mesh_renderer.h"

namespace Qor::DecalSystem {

class DecalsMeshRenderer : public Engine::Component {
 public:
  Engine::MeshHolder* MeshHolder();
  Engine::StaticMeshRenderer* Renderer();

 protected:
  DecalsMeshRenderer() = default;
  // A clone looks its node's components up again.
  DecalsMeshRenderer(const DecalsMeshRenderer& other) : Engine::Component(other) {}

 private:
  Engine::Handle<Engine::MeshHolder> m_MeshHolder;
  Engine::Handle<Engine::StaticMeshRenderer> m_Renderer;
};

}  // namespace Qor::DecalSystem
