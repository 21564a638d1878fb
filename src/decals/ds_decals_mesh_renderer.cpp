/*
 * Turns shadows and probes off on creation, on the mesh renderer that Renderer() finds or adds.
 */
#include "decals/ds_decals_mesh_renderer.h"

void DS_DecalsMeshRenderer::OnCreate() {
  Engine::StaticMeshRenderer* renderer = Renderer();
  if (!renderer) return;
  renderer->reflectionProbes = Engine::ReflectionProbeMode::Off;
  renderer->shadowCasting = Engine::ShadowCasting::Off;
  renderer->lightProbes = Engine::LightProbeMode::Off;
  renderer->receiveShadows = false;
}
