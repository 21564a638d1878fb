#pragma once
// A mesh: vertex attributes in parallel arrays, triangle index lists per sub-mesh,
// bone weights and bind poses. An attribute array that is empty means the mesh has
// no such attribute. Readable meshes keep their arrays for game code; an
// unreadable one (as after static batching) must not be read by it.
//
// The mesh is plain data: the arrays are not checked against each other when set.
// Operations that follow indices (RecalculateNormals, RecalculateBounds) check them.
#include "platform/engine/object.h"
#include "platform/math/math.h"
#include "platform/mesh/bounds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Up to four bone influences of one vertex; unused slots have weight 0.
struct BoneWeight {
  float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
  int32_t boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
  friend bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

class Mesh : public Object {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) { SetName(std::move(name)); }

  const std::vector<Vec3>& Vertices() const { return vertices; }
  const std::vector<Vec3>& Normals() const { return normals; }
  const std::vector<Vec4>& Tangents() const { return tangents; }  // w: handedness, +1 or -1
  const std::vector<Color>& Colors() const { return colors; }
  const std::vector<Vec2>& UV() const { return uv; }    // first texture channel
  const std::vector<Vec2>& UV2() const { return uv2; }  // second texture channel
  const std::vector<BoneWeight>& BoneWeights() const { return boneWeights; }
  const std::vector<Mat4>& Bindposes() const { return bindposes; }
  void SetVertices(std::vector<Vec3> v) { vertices = std::move(v); }
  void SetNormals(std::vector<Vec3> v) { normals = std::move(v); }
  void SetTangents(std::vector<Vec4> v) { tangents = std::move(v); }
  void SetColors(std::vector<Color> v) { colors = std::move(v); }
  void SetUV(std::vector<Vec2> v) { uv = std::move(v); }
  void SetUV2(std::vector<Vec2> v) { uv2 = std::move(v); }
  void SetBoneWeights(std::vector<BoneWeight> v) { boneWeights = std::move(v); }
  void SetBindposes(std::vector<Mat4> v) { bindposes = std::move(v); }

  int SubMeshCount() const { return static_cast<int>(subMeshes.size()); }
  void SetSubMeshCount(int count) { subMeshes.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
  // The indices of one sub-mesh; an index outside [0, SubMeshCount()) is an ArgumentOutOfRangeError.
  const std::vector<int32_t>& GetTriangles(int subMesh) const;
  void SetTriangles(std::vector<int32_t> indices, int subMesh = 0);  // adds sub-meshes as needed
  // Every sub-mesh's indices, one after the other.
  std::vector<int32_t> Triangles() const;

  bool IsReadable() const { return readable; }
  void SetReadable(bool value) { readable = value; }
  // A hint that the mesh is rewritten often, so the renderer keeps it in fast memory.
  void MarkDynamic() { dynamic = true; }
  bool IsDynamic() const { return dynamic; }

  // Vertex normals as the area-weighted sum of the normals of the triangles that use
  // each vertex (the cross product's length is twice the area). Vertices that share a
  // position but not an index are not merged. An index outside the vertex array is
  // an ArgumentOutOfRangeError, and the normals stay as they were.
  void RecalculateNormals();
  const Bounds& GetBounds() const { return bounds; }
  void SetBounds(const Bounds& b) { bounds = b; }
  void RecalculateBounds();  // from the vertices (empty mesh: zero bounds)

  // Removes every attribute and index list; name, readability and the dynamic hint stay.
  void Clear();

 private:
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec4> tangents;
  std::vector<Color> colors;
  std::vector<Vec2> uv, uv2;
  std::vector<BoneWeight> boneWeights;
  std::vector<Mat4> bindposes;
  std::vector<std::vector<int32_t>> subMeshes;
  Bounds bounds;
  bool readable = true;
  bool dynamic = false;
};

}  // namespace Engine
