/*
 * Supplies DS_DecalsMeshRenderer as the renderer component, added to the given node.
 */
#include "decals/ds_decals.h"

#include "decals/ds_decals_mesh_renderer.h"

Qor::DecalSystem::DecalsMeshRenderer* DS_Decals::AddDecalsMeshRendererComponentToNode(
    Engine::SceneObject* node) {
  return node->AddComponent<DS_DecalsMeshRenderer>();
}
