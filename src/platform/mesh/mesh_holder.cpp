/*
 * Switches a holder between a mesh it shares and a copy of its own, with ownsInstance recording
 * which of the two sharedMesh is.
 */
#include "platform/mesh/mesh_holder.h"

namespace Engine {

void MeshHolder::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  sharedMesh = std::move(mesh);
  ownsInstance = false;
}

std::shared_ptr<Mesh> MeshHolder::InstanceMesh() {
  // Once owned, the same copy is returned on later calls, so edits accumulate in it.
  if (!sharedMesh || ownsInstance) return sharedMesh;
  auto copy = std::make_shared<Mesh>(*sharedMesh);
  copy->SetName(sharedMesh->Name() + " Instance");
  sharedMesh = std::move(copy);
  ownsInstance = true;
  return sharedMesh;
}

void MeshHolder::SetInstanceMesh(std::shared_ptr<Mesh> mesh) {
  sharedMesh = std::move(mesh);
  ownsInstance = sharedMesh != nullptr;
}

}  // namespace Engine
