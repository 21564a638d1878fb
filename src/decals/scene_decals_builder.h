#pragma once
// SceneDecalsBuilder: builds the decals of one static decals instance from the
// projector components placed under its node (directly or in groups), onto the
// meshes of target nodes, and shows them through the instance's renderers. This is
// what a scene-building tool (or a scene builder at load) does with a decals
// instance; the instance itself only shows what its renderers hold.
//
// For each projector component, in hierarchy order: it joins the decals mesh as a
// WrappedDecalProjector; every readable mesh of the targets that the component
// affects (its layer mask, inactive renderers, affectMeshes) is added; the decal is
// cut to the box, thinned out when the instance's minimizer mode is Always (with
// the component's own tolerances when it asks for them) unless the component
// ignores the minimizer, pushed out by its mesh offset and its normals smoothed.
// Then the renderers are updated.
//
// The builder keeps the decals mesh, so that single decals can be removed later.
// It must outlive nothing it points at: the instance and the components are held
// by handle, and a destroyed component's decal is dropped on the next Build.
#include "decals/decals_mesh.h"
#include "decals/decals_mesh_cutter.h"
#include "decals/decals_mesh_minimizer.h"
#include "decals/wrapped_decal_projector.h"

#include <memory>
#include <vector>

namespace Qor::DecalSystem {

class SceneDecalsBuilder {
 public:
  explicit SceneDecalsBuilder(Decals& decals);
  ~SceneDecalsBuilder();
  SceneDecalsBuilder(const SceneDecalsBuilder&) = delete;
  SceneDecalsBuilder& operator=(const SceneDecalsBuilder&) = delete;

  // Rebuilds every decal of the instance's projector components on the targets
  // (each target node with its children).
  void Build(const std::vector<Engine::SceneObject*>& targets);
  // Removes the decal of one component and updates the renderers; a component
  // without a decal here is ignored.
  void Remove(DecalProjectorComponent* component);

  DecalsMesh& Mesh() { return *mesh; }
  const std::vector<std::unique_ptr<WrappedDecalProjector>>& Projectors() const { return projectors; }

 private:
  void AddTargets(DecalProjectorComponent& component, const std::vector<Engine::SceneObject*>& targets);

  Engine::Handle<Decals> decals;
  // Declared before the mesh: the mesh unlinks them when it goes.
  std::vector<std::unique_ptr<WrappedDecalProjector>> projectors;
  std::unique_ptr<DecalsMesh> mesh;
  DecalsMeshCutter cutter;
  DecalsMeshMinimizer minimizer;
};

}  // namespace Qor::DecalSystem
