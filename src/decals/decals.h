#pragma once
// Decals: the decals instance of static meshes, with the settings of the mesh
// minimizer that may thin out each decal after it was cut.
#include "decals/generic_decals.h"

namespace Qor::DecalSystem {

class DecalProjectorBase;
class DecalsMesh;

class Decals : public GenericDecals<Decals, DecalProjectorBase, DecalsMesh> {
 public:
  MeshMinimizerMode CurrentMeshMinimizerMode() const { return m_MeshMinimizerMode; }
  void SetCurrentMeshMinimizerMode(MeshMinimizerMode mode) { m_MeshMinimizerMode = mode; }
  float MeshMinimizerMaximumAbsoluteError() const { return m_MeshMinimizerMaximumAbsoluteError; }
  void SetMeshMinimizerMaximumAbsoluteError(float value);  // negative: ArgumentOutOfRangeError
  float MeshMinimizerMaximumRelativeError() const { return m_MeshMinimizerMaximumRelativeError; }
  void SetMeshMinimizerMaximumRelativeError(float value);  // outside [0, 1]: ArgumentOutOfRangeError

 protected:
  Decals() = default;
  Decals(const Decals&) = default;

 private:
  MeshMinimizerMode m_MeshMinimizerMode = MeshMinimizerMode::Never;
  float m_MeshMinimizerMaximumAbsoluteError = 1e-4f;
  float m_MeshMinimizerMaximumRelativeError = 1e-4f;
};

}  // namespace Qor::DecalSystem
