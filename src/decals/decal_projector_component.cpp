/*
 * Guards the two minimizer tolerances of a projector, throwing before the assignment so that a
 * rejected value leaves the old one in place.
 */
#include "decals/decal_projector_component.h"

#include "platform/errors.h"

namespace Qor::DecalSystem {

void DecalProjectorComponent::SetMeshMinimizerMaximumAbsoluteError(float value) {
  if (!(value >= 0.0f))
    throw Engine::ArgumentOutOfRangeError("The maximum absolute error has to be greater than zero.");
  m_MeshMinimizerMaximumAbsoluteError = value;
}

void DecalProjectorComponent::SetMeshMinimizerMaximumRelativeError(float value) {
  // The negated range test also turns away NaN, which fails both comparisons.
  if (!(value >= 0.0f && value <= 1.0f))
    throw Engine::ArgumentOutOfRangeError("The maximum relative error has to be within [0.0f, 1.0f].");
  m_MeshMinimizerMaximumRelativeError = value;
}

}  // namespace Qor::DecalSystem
