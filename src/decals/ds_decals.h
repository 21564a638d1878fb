#pragma once
// DS_Decals: the decals instance the game's scenes place on their nodes; it shows
// its decals through DS_DecalsMeshRenderer children.
#include "decals/decals.h"

class DS_Decals : public Qor::DecalSystem::Decals {
 public:
  DS_Decals() = default;
  DS_Decals(const DS_Decals&) = default;

 protected:
  Qor::DecalSystem::DecalsMeshRenderer* AddDecalsMeshRendererComponentToNode(
      Engine::SceneObject* node) override;
};
