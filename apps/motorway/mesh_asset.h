#pragma once
// The meshes `motorway decal` reads and writes, whatever the file format: one mesh
// of triangles with optional normals, texture coordinates and tangents, and, for a
// skinned mesh, per-vertex bone weights, the bind pose of each bone and the node
// tree the bones live in (written back with the baked decal, so that it binds to
// the same skeleton).
//
// Positions are in the file's world space: a static mesh read from a scene file
// has its node's transform applied. A skinned mesh keeps its bind-pose positions,
// and the bones' world matrices give its current pose.
#include "platform/math/math.h"
#include "platform/mesh/mesh.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Motorway {

struct MeshNode {
  std::string name;
  int parent = -1;           // index into the node list; -1 for a root
  Engine::Mat4 local{1.0f};  // relative to the parent
  Engine::Mat4 world{1.0f};  // the product of the locals from the root down
};

struct MeshAsset {
  std::vector<Engine::Vec3> vertices, normals;  // normals: empty or one per vertex
  std::vector<Engine::Vec2> uvs;                // empty or one per vertex
  std::vector<Engine::Vec4> tangents;           // empty or one per vertex, w: handedness
  std::vector<int32_t> triangles;               // three indices per triangle

  // skinned meshes only
  std::vector<Engine::BoneWeight> boneWeights;  // one per vertex; indices into bones
  std::vector<int> bones;                       // per bone: its node
  std::vector<Engine::Mat4> bindposes;          // per bone: mesh space to the bone's space
  std::vector<MeshNode> nodes;                  // parents come before their children

  bool IsSkinned() const { return !bones.empty(); }
};

// The file's format from its extension: ".obj", ".gltf" or ".glb" (any case).
enum class MeshFormat { Obj, Gltf, Glb };
MeshFormat MeshFormatOf(const std::string& path);  // CommandFailed for anything else

MeshAsset ReadMeshFile(const std::string& path);
// Replaces the file only once the whole mesh is written (see file_output.h).
void WriteMeshFile(const std::string& path, const MeshAsset& mesh);

}  // namespace Motorway
