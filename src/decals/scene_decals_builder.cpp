/*
 * Rebuilds the decals of one instance in a pass over its projector components: each is wrapped,
 * added to the decals mesh, given the target geometry that passes its filters, then cut,
 * optionally thinned, offset and smoothed before the next one starts. These steps work on the
 * mesh's active projector, so they have to stay inside the loop and in this order. The mesh is
 * handed plain pointers to the wrappers, so it lets go of them before they are freed. The
 * renderers are filled once, at the end.
 */
#include "decals/scene_decals_builder.h"

#include "decals/decal_projector_component.h"
#include "platform/errors.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/mesh/static_mesh_renderer.h"

#include <algorithm>

namespace Qor::DecalSystem {

SceneDecalsBuilder::SceneDecalsBuilder(Decals& decals)
    : decals(&decals), mesh(std::make_unique<DecalsMesh>(&decals)) {
  // Each projector's targets are cut right after they are added, with the same box:
  // what the box deletes is left out while adding (the cut result is the same).
  mesh->SetPrefiltersAddedGeometry(true);
}

SceneDecalsBuilder::~SceneDecalsBuilder() {
  if (mesh) mesh->ClearAll();
}

void SceneDecalsBuilder::AddTargets(DecalProjectorComponent& component,
                                    const std::vector<Engine::SceneObject*>& targets) {
  if (!component.affectMeshes) return;
  const Engine::SceneObject* decalsNode = decals->GetSceneObject();
  for (Engine::SceneObject* target : targets) {
    if (!target) continue;
    // The argument true also brings in inactive children, so that affectInactiveRenderers decides
    // about them further down.
    for (Engine::StaticMeshRenderer* renderer :
         target->GetComponentsInChildren<Engine::StaticMeshRenderer>(true)) {
      Engine::SceneObject* node = renderer->GetSceneObject();
      // The instance's own renderers are decals, not targets.
      if (decalsNode && node->IsChildOf(decalsNode)) continue;
      // Bit n of the mask stands for layer n: layer 3 is tested with 1 << 3 = 8. Masking with 31
      // keeps the shift within the width of an int.
      if (!(component.affectedLayers & (1 << (node->Layer() & 31)))) continue;
      if (!component.affectInactiveRenderers && !renderer->IsActiveAndEnabled()) continue;
      const Engine::MeshHolder* holder = node->GetComponent<Engine::MeshHolder>();
      if (!holder || !holder->SharedMesh()) continue;
      if (!holder->SharedMesh()->IsReadable() && component.skipUnreadableMeshes) continue;
      mesh->Add(holder->SharedMesh().get(), node->WorldToLocalMatrix(), node->LocalToWorldMatrix());
    }
  }
}

void SceneDecalsBuilder::Build(const std::vector<Engine::SceneObject*>& targets) {
  Decals* instance = decals.Get();
  if (!instance || !instance->GetSceneObject())
    throw Engine::InvalidOperationError("The decals instance to build is gone or not on a scene node.");
  // The mesh must drop its projectors before the next line frees them.
  mesh->ClearAll();
  projectors.clear();
  for (DecalProjectorComponent* component :
       instance->GetSceneObject()->GetComponentsInChildren<DecalProjectorComponent>(true)) {
    if (component->GetDecals() != instance) continue;  // belongs to a nested instance
    projectors.push_back(std::make_unique<WrappedDecalProjector>(component));
    mesh->AddProjector(projectors.back().get());
    AddTargets(*component, targets);
    cutter.CutDecalsPlanes(mesh.get());
    if (instance->CurrentMeshMinimizerMode() == MeshMinimizerMode::Always &&
        !component->ignoreMeshMinimizer) {
      if (component->useCustomMeshMinimizerMaximumErrors)
        minimizer.MinimizeActiveProjectorOfDecalsMesh(mesh.get(),
                                                      component->MeshMinimizerMaximumAbsoluteError(),
                                                      component->MeshMinimizerMaximumRelativeError());
      else
        minimizer.MinimizeActiveProjectorOfDecalsMesh(mesh.get());
    }
    mesh->OffsetActiveProjectorVertices();
    if (component->normalsSmoothing > 0.0f)
      mesh->SmoothActiveProjectorNormals(std::min(component->normalsSmoothing, 1.0f));
  }
  instance->UpdateDecalsMeshes(mesh.get());
}

void SceneDecalsBuilder::Remove(DecalProjectorComponent* component) {
  auto it = std::find_if(projectors.begin(), projectors.end(),
                         [&](const auto& p) { return p->WrappedDecalProjectorComponent() == component; });
  // The null test matters because a stored projector could itself report a null component and so
  // match the search.
  if (it == projectors.end() || !component) return;
  // Unlinking comes first, since erasing the entry destroys the projector that the mesh refers to.
  mesh->RemoveProjector(it->get());
  projectors.erase(it);
  if (Decals* instance = decals.Get()) instance->UpdateDecalsMeshes(mesh.get());
}

}  // namespace Qor::DecalSystem
