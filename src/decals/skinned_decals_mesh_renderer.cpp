/*
 * Finds the skinned mesh renderer on the component's node, or adds one, and keeps a handle to it
 * for later calls.
 */
#include "decals/skinned_decals_mesh_renderer.h"

namespace Qor::DecalSystem {

Engine::DeformedMeshRenderer* SkinnedDecalsMeshRenderer::SkinnedRenderer() {
  if (Engine::DeformedMeshRenderer* cached = m_SkinnedRenderer.Get()) return cached;
  Engine::SceneObject* node = GetSceneObject();
  // Nothing is cached here, so a later call tries again.
  if (!node) return nullptr;
  Engine::DeformedMeshRenderer* found = node->GetComponent<Engine::DeformedMeshRenderer>();
  m_SkinnedRenderer = found ? found : node->AddComponent<Engine::DeformedMeshRenderer>();
  return m_SkinnedRenderer.Get();
}

}  // namespace Qor::DecalSystem
