#pragma once
// DS_DecalsMeshRenderer: the decals renderer of the game's scenes. Decals take
// their light from the surface under them, so the renderer casts and receives no
// shadows and samples no probes.
#include "decals/decals_mesh_renderer.h"

class DS_DecalsMeshRenderer : public Qor::DecalSystem::DecalsMeshRenderer {
 public:
  DS_DecalsMeshRenderer() = default;
  DS_DecalsMeshRenderer(const DS_DecalsMeshRenderer&) = default;

 protected:
  void OnCreate() override;
};
