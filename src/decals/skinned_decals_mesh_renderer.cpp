#include "decals/skinned_decals_mesh_renderer.h"

namespace Qor::DecalSystem {

Engine::SkinnedMeshRenderer* SkinnedDecalsMeshRenderer::SkinnedRenderer() {
  if (Engine::SkinnedMeshRenderer* cached = m_SkinnedRenderer.Get()) return cached;
  Engine::SceneObject* node = GetSceneObject();
  if (!node) return nullptr;
  Engine::SkinnedMeshRenderer* found = node->GetComponent<Engine::SkinnedMeshRenderer>();
  m_SkinnedRenderer = found ? found : node->AddComponent<Engine::SkinnedMeshRenderer>();
  return m_SkinnedRenderer.Get();
}

}  // namespace Qor::DecalSystem
