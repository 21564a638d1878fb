/*
 * Looks up a node's mesh holder and mesh renderer through one shared helper that caches what it
 * finds or adds.
 */
#include "decals/decals_mesh_renderer.h"

namespace Qor::DecalSystem {

namespace {
template <class T>
T* FindOrAdd(Engine::Handle<T>& cache, Engine::SceneObject* node) {
  if (T* cached = cache.Get()) return cached;
  // Without a node the cache stays empty, so a later call tries again.
  if (!node) return nullptr;
  T* found = node->GetComponent<T>();
  cache = found ? found : node->AddComponent<T>();
  return cache.Get();
}
}  // namespace

Engine::MeshHolder* DecalsMeshRenderer::MeshHolder() {
  return FindOrAdd(m_MeshHolder, GetSceneObject());
}

Engine::StaticMeshRenderer* DecalsMeshRenderer::Renderer() {
  return FindOrAdd(m_Renderer, GetSceneObject());
}

}  // namespace Qor::DecalSystem
