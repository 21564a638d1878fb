#include "decals/ds_decals_mesh_renderer.h"

void DS_DecalsMeshRenderer::OnCreate() {
  Engine::MeshRenderer* renderer = Renderer();
  if (!renderer) return;
  renderer->reflectionProbeUsage = Engine::ReflectionProbeUsage::Off;
  renderer->shadowCastingMode = Engine::ShadowCastingMode::Off;
  renderer->lightProbeUsage = Engine::LightProbeUsage::Off;
  renderer->receiveShadows = false;
}
