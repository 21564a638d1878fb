#pragma once
// DecalProjectorComponent: the projector component of static decals, with what it
// takes from meshes and terrains and its own minimizer tolerances.
#include "decals/generic_decal_projector_component.h"

namespace Qor::DecalSystem {

class Decals;
class DecalProjectorBase;
class DecalsMesh;

class DecalProjectorComponent
    : public GenericDecalProjectorComponent<Decals, DecalProjectorBase, DecalsMesh> {
 public:
  DecalProjectorComponent() = default;
  DecalProjectorComponent(const DecalProjectorComponent&) = default;

  float MeshMinimizerMaximumAbsoluteError() const { return m_MeshMinimizerMaximumAbsoluteError; }
  void SetMeshMinimizerMaximumAbsoluteError(float value);  // negative: ArgumentOutOfRangeError
  float MeshMinimizerMaximumRelativeError() const { return m_MeshMinimizerMaximumRelativeError; }
  void SetMeshMinimizerMaximumRelativeError(float value);  // outside [0, 1]: ArgumentOutOfRangeError

  bool ignoreMeshMinimizer = false;
  bool useCustomMeshMinimizerMaximumErrors = false;
  bool affectMeshes = true;
  bool affectTerrains = true;
  bool useTerrainDensity = false;
  float terrainDensity = 0.5f;

 private:
  float m_MeshMinimizerMaximumAbsoluteError = 1e-4f;
  float m_MeshMinimizerMaximumRelativeError = 1e-4f;
};

}  // namespace Qor::DecalSystem
