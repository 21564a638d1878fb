#pragma once
// MeshHolder: the component that holds the mesh its node's renderer draws.
//
// The shared mesh may be used by many holders (an imported asset). While the
// application plays, code that changes the geometry of one object asks for the
// instance mesh instead: on first use the holder copies its shared mesh into a
// mesh of its own, which from then on is also its shared mesh, so the change
// stays with this object. A clone of a holder shares the original's mesh and
// makes its own instance again when asked.
#include "platform/engine/component.h"
#include "platform/mesh/mesh.h"

#include <memory>

namespace Engine {

class MeshHolder : public Component {
 public:
  MeshHolder() = default;
  MeshHolder(const MeshHolder& other) : Component(other), sharedMesh(other.sharedMesh) {}

  const std::shared_ptr<Mesh>& SharedMesh() const { return sharedMesh; }
  // Drops an instance mesh the holder had made.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // The holder's own mesh, copied from the shared one on first use (named after
  // it with " Instance"); nullptr while the holder has no mesh at all.
  std::shared_ptr<Mesh> InstanceMesh();
  // The given mesh becomes the holder's own and its shared mesh.
  void SetInstanceMesh(std::shared_ptr<Mesh> mesh);
  bool HasInstanceMesh() const { return ownsInstance; }

 private:
  std::shared_ptr<Mesh> sharedMesh;
  bool ownsInstance = false;  // sharedMesh is this holder's own copy
};

}  // namespace Engine
