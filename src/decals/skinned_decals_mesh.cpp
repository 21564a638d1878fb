/*
 * Takes skinned target geometry into a decals mesh and keeps each stored vertex tied to the bones
 * that deform it. The mesh form of Add reads the attributes out of an engine mesh and hands them
 * to the array form, which checks every input before InternalAdd appends anything. InternalAdd
 * poses the vertices with their bones, drops what misses the projector box or faces away, and
 * appends the rest together with bone weights, bones and bind poses. Stored bone indices point
 * into the bone list shared by all projectors, so the removal methods must shift indices and
 * projector ranges together with the lists. An active projector has to be set before Add or
 * OffsetActiveProjectorVertices is called.
 */
#include "decals/skinned_decals_mesh.h"

#include "decals/cut_planes.h"
#include "decals/generic_decals_mesh_impl.h"
#include "decals/matrix_extension.h"
#include "platform/engine/world.h"
#include "platform/errors.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_inverse.hpp>

#include <cmath>

namespace Qor::DecalSystem {

// The base template's members are instantiated here, where generic_decals_mesh_impl.h is included.
template class GenericDecalsMesh<SkinnedDecals, SkinnedDecalProjectorBase, SkinnedDecalsMesh>;

using Engine::BoneWeight;
using Engine::Color;
using Engine::Mat4;
using Engine::Vec2;
using Engine::Vec3;
using Engine::Vec4;
using Engine::Math::MultiplyVector;
using Engine::Math::Normalize;

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Per input vertex, beside its BoxCode (bits 0-5 and 8-10), as in the static mesh.
constexpr uint16_t kBoxCodeBits = 0x073F;
// This flag and the two below sit above the bits of kBoxCodeBits, so masking with that constant
// gives back the plain BoxCode whatever has been marked since.
constexpr uint16_t kCullTested = 1 << 11;
constexpr uint16_t kCulled = 1 << 12;
constexpr uint16_t kUsedByKeptTriangle = 1 << 13;

constexpr const char* kMismatchedBindPoses = "The number of bind poses does not match the number of bones!";

// The record with its bone indices shifted into the mesh's bone list and its
// weights as the number of influences keeps them. Pairs not used keep their
// source index and get weight 0.
template <int kBones>
BoneWeight StoredWeights(const BoneWeight& w, int32_t offset) {
  // Example with offset 10 and two bones: indices 3 and 5 become 13 and 15, and weights 0.5 and
  // 0.25 are divided by 0.75 to give about 0.667 and 0.333. With one bone the first pair gets
  // weight 1 whatever it had before. With four bones the weights stay as given and are not
  // normalized.
  BoneWeight out = w;
  if constexpr (kBones == 1) {
    out.boneIndex0 += offset;
    out.weight0 = 1.0f;
    out.weight1 = out.weight2 = out.weight3 = 0.0f;
  } else if constexpr (kBones == 2) {
    out.boneIndex0 += offset;
    out.boneIndex1 += offset;
    const float sum = w.weight0 + w.weight1;
    // Two influences without weight: the first one takes the vertex.
    out.weight0 = sum > 0.0f ? w.weight0 / sum : 1.0f;
    out.weight1 = sum > 0.0f ? w.weight1 / sum : 0.0f;
    out.weight2 = out.weight3 = 0.0f;
  } else {
    out.boneIndex0 += offset;
    out.boneIndex1 += offset;
    out.boneIndex2 += offset;
    out.boneIndex3 += offset;
  }
  return out;
}

// The weighted sum of the per-bone matrices over the pairs in use (zero weights skipped).
template <int kBones>
Mat4 BlendedMatrix(const BoneWeight& bw, const std::vector<Mat4>& boneMatrices, int32_t offset) {
  // The stored indices count from the start of the whole bone list, while boneMatrices holds just
  // the bones of the current call, hence the subtraction: stored index 13 with offset 10 reads
  // matrix 3. Pairs with weight 0 must be skipped because their index was neither shifted nor
  // checked in every case and could lie outside the vector.
  const int32_t index[4] = {bw.boneIndex0, bw.boneIndex1, bw.boneIndex2, bw.boneIndex3};
  const float weight[4] = {bw.weight0, bw.weight1, bw.weight2, bw.weight3};
  Mat4 s(0.0f);
  for (int k = 0; k < kBones; ++k)
    if (weight[k] != 0.0f) s += boneMatrices[static_cast<size_t>(index[k] - offset)] * weight[k];
  return s;
}

// A work array that grows and never shrinks, so repeated calls reuse its memory. Growing discards
// the old contents and reusing leaves stale ones, so a caller must write an element before reading
// it. A pointer from Get is dead once a later call asks for more than the capacity.
template <class T>
class Buffer {
 public:
  T* Get(size_t n) {
    if (n > capacity) {
      data.reset(new T[n]);
      capacity = n;
    }
    return data.get();
  }

 private:
  std::unique_ptr<T[]> data;
  size_t capacity = 0;
};

}  // namespace

// Work memory of InternalAdd, held by the mesh so that successive calls need not allocate again.
// Nothing in it carries meaning from one call to the next.
struct SkinnedDecalsMesh::Scratch {
  Buffer<uint16_t> flags;
  Buffer<int32_t> newIndex;
  Buffer<Vec3> posed;          // per input vertex: its current-pose position in decals space
  Buffer<BoneWeight> weights;  // per input vertex: the stored record
  // Three input vertex indices per triangle; they are translated through newIndex only when the
  // triangles are appended.
  std::vector<int32_t> keptTriangles;
  std::vector<Mat4> boneMatrices;  // per bone of the call: mesh space to current pose in decals space
};

// The arguments of one Add after checking. InternalAdd indexes these arrays without testing them
// again, so it must be filled only behind the checks of the array form.
struct SkinnedDecalsMesh::AddInput {
  ArrayArg<Vec3> vertices, normals;
  ArrayArg<Vec4> tangents;
  ArrayArg<Color> colors;
  ArrayArg<Vec2> uvs, uv2s;
  ArrayArg<BoneWeight> boneWeights;
  ArrayArg<int32_t> triangles;
  ArrayArg<Engine::SceneObject*> bones;
  ArrayArg<Mat4> bindPoses;
  // InternalAdd uses worldToMesh just for the sign of its determinant; positions, normals and bind
  // poses go through meshToWorld.
  Mat4 worldToMesh, meshToWorld;
};

// The constructors and the destructor are defined here because Scratch is complete only in this
// file, and its owning pointer needs the complete type to create and delete it.
SkinnedDecalsMesh::SkinnedDecalsMesh() : scratch(std::make_unique<Scratch>()) {}
SkinnedDecalsMesh::SkinnedDecalsMesh(DecalsType* decals)
    : GenericDecalsMesh<SkinnedDecals, SkinnedDecalProjectorBase, SkinnedDecalsMesh>(decals),
      scratch(std::make_unique<Scratch>()) {}
SkinnedDecalsMesh::~SkinnedDecalsMesh() = default;

void SkinnedDecalsMesh::CheckAddPreconditions() const {
  // The projector is tested first since the rectangle checks read its indices. A projected uv mode
  // needs a rectangle that exists; a missing rectangle list counts as an invalid index, and a
  // negative index is refused before the cast to size_t could turn it into a huge number.
  const SkinnedDecalProjectorBase* active = ActiveDecalProjector();
  if (!active)
    throw Engine::NullReferenceError(
        "The active decal projector is not allowed to be null as mesh data should be added!");
  const SkinnedDecals& decals = RequireDecals();
  auto validIndex = [](const std::vector<UVRectangle>* rectangles, int index) {
    return index >= 0 && rectangles && static_cast<size_t>(index) < rectangles->size();
  };
  if (IsProjected(decals.CurrentUVMode()) &&
      !validIndex(decals.CurrentUvRectangles(), active->UV1RectangleIndex()))
    throw Engine::IndexOutOfRangeError(
        "The uv rectangle index of the active projector is not a valid index within the decals uv rectangles "
        "array!");
  if (IsProjected(decals.CurrentUV2Mode()) &&
      !validIndex(decals.CurrentUv2Rectangles(), active->UV2RectangleIndex()))
    throw Engine::IndexOutOfRangeError(
        "The uv2 rectangle index of the active projector is not a valid index within the decals uv2 "
        "rectangles "
        "array!");
}

// Returns 1, 2 or 4, or 0 when no usable count results; the array form of Add turns 0 into an
// error.
int SkinnedDecalsMesh::BonesPerVertex(Engine::SkinningQuality skinQuality) const {
  switch (skinQuality) {
    case Engine::SkinningQuality::OneBone:
      return 1;
    case Engine::SkinningQuality::TwoBones:
      return 2;
    case Engine::SkinningQuality::FourBones:
      return 4;
    case Engine::SkinningQuality::Auto: {
      const SkinnedDecals& decals = RequireDecals();
      const Engine::SceneObject* node = decals.CachedNode();
      // Auto follows the device setting of the world that the decals' node lives in, then that of
      // the current world, and falls back to four bones when there is no world at all.
      const Engine::World* world =
          node ? &node->GetWorld() : (Engine::World::HasCurrent() ? &Engine::World::Current() : nullptr);
      switch (world ? world->device.skinWeights : Engine::BoneInfluenceLimit::FourBones) {
        case Engine::BoneInfluenceLimit::OneBone:
          return 1;
        case Engine::BoneInfluenceLimit::TwoBones:
          return 2;
        case Engine::BoneInfluenceLimit::FourBones:
          return 4;
        default:
          return 0;
      }
    }
  }
  // Reached for a value outside the enumerators above.
  return 0;
}

// --- the mesh form

void SkinnedDecalsMesh::Add(Engine::Mesh* mesh, ArrayArg<Engine::SceneObject*> bones,
                            Engine::SkinningQuality skinQuality, const Mat4& worldToMeshMatrix,
                            const Mat4& meshToWorldMatrix) {
  // The decals' modes decide below which attributes the mesh must have, so the projector and
  // rectangle checks come first. The array form runs them again, which does no harm as they change
  // nothing.
  CheckAddPreconditions();
  if (!mesh) throw Engine::ArgumentNullError("The mesh parameter is not allowed to be null!");
  if (!mesh->IsReadable()) throw Engine::ArgumentError("The mesh is not readable!");
  const SkinnedDecals& decals = RequireDecals();
  if (mesh->SubMeshCount() == 0) throw Engine::NullReferenceError("The triangles in the mesh are null!");
  if (bones.IsNull()) throw Engine::NullReferenceError("The bones are null!");
  // An empty list is a missing one, as for every attribute of an engine mesh.
  if (mesh->Bindposes().empty()) throw Engine::NullReferenceError("The bind poses in the mesh are null!");
  if (mesh->Bindposes().size() != bones.size())
    throw Engine::FormatError("The number of bind poses in the mesh does not match the number of bones!");
  const std::vector<Vec3>& vertices = mesh->Vertices();
  // A mesh without vertices ends here and appends nothing, not even its bones. The array form
  // differs: given empty vertex arrays it still appends the bones.
  if (vertices.empty()) return;
  std::vector<int32_t> joined;
  // A single submesh is read in place through the pointer; only several submeshes need the joined
  // copy.
  const std::vector<int32_t>* triangles = &joined;
  if (mesh->SubMeshCount() == 1)
    triangles = &mesh->GetTriangles(0);
  else
    joined = mesh->Triangles();

  // Gives a mesh that came without normals its empty list back when this method is left, by return
  // or by exception. The calculated normals must last until the array form has read them, so the
  // loan has to live in the method's own scope.
  struct NormalsLoan {
    Engine::Mesh* mesh = nullptr;
    ~NormalsLoan() {
      if (mesh) mesh->SetNormals({});
    }
  } loan;
  if (!mesh->Normals().empty()) {
    if (mesh->Normals().size() != vertices.size())
      throw Engine::FormatError("The number of vertices in the mesh does not match the number of normals!");
  } else {
    mesh->RecalculateNormals();
    loan.mesh = mesh;
  }

  ArrayArg<Vec4> tangents;
  if (decals.CurrentTangentsMode() == TangentsMode::Target) {
    if (mesh->Tangents().empty()) throw Engine::NullReferenceError("The tangents in the mesh are null!");
    if (mesh->Tangents().size() != vertices.size())
      throw Engine::FormatError("The number of vertices in the mesh does not match the number of tangents!");
    tangents = mesh->Tangents();
  }
  ArrayArg<Color> colors;
  // Colors are optional, unlike tangents and uvs: an empty list passes, and InternalAdd then uses
  // white as the target color.
  if (decals.UseVertexColors()) {
    if (!mesh->Colors().empty() && mesh->Colors().size() != vertices.size())
      throw Engine::FormatError("The number of vertices in the mesh does not match the number of colors!");
    colors = mesh->Colors();
  }
  // Either decals channel can be fed from either mesh channel. With CurrentUVMode at TargetUV2,
  // for example, the mesh's second uv set fills the decals' first one.
  auto channel = [&](bool second) -> ArrayArg<Vec2> {
    const std::vector<Vec2>& source = second ? mesh->UV2() : mesh->UV();
    if (source.empty())
      throw Engine::NullReferenceError(second ? "The uv2's in the mesh are null!"
                                              : "The uv's in the mesh are null!");
    if (source.size() != vertices.size())
      throw Engine::FormatError(
          second ? "The number of vertices in the mesh does not match the number of uv2's!"
                 : "The number of vertices in the mesh does not match the number of uv's!");
    return source;
  };
  ArrayArg<Vec2> uvs, uv2s;
  if (IsTargetChannel(decals.CurrentUVMode())) uvs = channel(decals.CurrentUVMode() == UVMode::TargetUV2);
  if (IsTargetChannel(decals.CurrentUV2Mode())) uv2s = channel(decals.CurrentUV2Mode() == UV2Mode::TargetUV2);

  // Bone weights and triangle indices have not been checked up to here; the array form does that.
  Add(vertices, mesh->Normals(), tangents, colors, uvs, uv2s, mesh->BoneWeights(), *triangles, bones,
      mesh->Bindposes(), skinQuality, worldToMeshMatrix, meshToWorldMatrix);
}

// --- the array forms

void SkinnedDecalsMesh::Add(ArrayArg<Vec3> vertices, ArrayArg<Vec3> normals, ArrayArg<Vec4> tangents,
                            ArrayArg<Vec2> uvs, ArrayArg<Vec2> uv2s, ArrayArg<BoneWeight> boneWeights,
                            ArrayArg<int32_t> triangles, ArrayArg<Engine::SceneObject*> bones,
                            ArrayArg<Mat4> bindPoses, Engine::SkinningQuality skinQuality,
                            const Mat4& worldToMeshMatrix, const Mat4& meshToWorldMatrix) {
  // Without colors the target color counts as white if the decals use vertex colors.
  Add(vertices, normals, tangents, nullptr, uvs, uv2s, boneWeights, triangles, bones, bindPoses, skinQuality,
      worldToMeshMatrix, meshToWorldMatrix);
}

void SkinnedDecalsMesh::Add(ArrayArg<Vec3> vertices, ArrayArg<Vec3> normals, ArrayArg<Vec4> tangents,
                            ArrayArg<Color> colors, ArrayArg<Vec2> uvs, ArrayArg<Vec2> uv2s,
                            ArrayArg<BoneWeight> boneWeights, ArrayArg<int32_t> triangles,
                            ArrayArg<Engine::SceneObject*> bones, ArrayArg<Mat4> bindPoses,
                            Engine::SkinningQuality skinQuality, const Mat4& worldToMeshMatrix,
                            const Mat4& meshToWorldMatrix) {
  // All checks stand before InternalAdd, the step that changes the lists, so a rejected argument
  // leaves the decals mesh as it was. Attributes that the current modes don't take from the target
  // are neither required nor compared in size.
  CheckAddPreconditions();
  const SkinnedDecals& decals = RequireDecals();
  if (vertices.IsNull()) throw Engine::ArgumentNullError("The vertices parameter is not allowed to be null!");
  if (normals.IsNull()) throw Engine::ArgumentNullError("The normals parameter is not allowed to be null!");
  if (triangles.IsNull())
    throw Engine::ArgumentNullError("The triangles parameter is not allowed to be null!");
  const size_t n = vertices.size();
  if (normals.size() != n)
    throw Engine::FormatError("The number of vertices does not match the number of normals!");
  if (bones.IsNull()) throw Engine::NullReferenceError("The bones are null!");
  if (bindPoses.IsNull()) throw Engine::NullReferenceError("The bind poses are null!");
  if (bindPoses.size() != bones.size()) throw Engine::FormatError(kMismatchedBindPoses);
  if (decals.CurrentTangentsMode() == TangentsMode::Target) {
    if (tangents.IsNull())
      throw Engine::ArgumentNullError("The tangents parameter is not allowed to be null!");
    if (tangents.size() != n)
      throw Engine::FormatError("The number of vertices does not match the number of tangents!");
  }
  if (IsTargetChannel(decals.CurrentUVMode())) {
    if (uvs.IsNull()) throw Engine::ArgumentNullError("The uv parameter is not allowed to be null!");
    if (uvs.size() != n)
      throw Engine::FormatError("The number of vertices does not match the number of uv's!");
  }
  if (IsTargetChannel(decals.CurrentUV2Mode())) {
    if (uv2s.IsNull()) throw Engine::NullReferenceError("The uv2 parameter is not allowed to be null!");
    if (uv2s.size() != n)
      throw Engine::FormatError("The number of vertices does not match the number of uv2's!");
  }
  // Null or empty colors are accepted and stand for white; a wrong size matters only when vertex
  // colors are in use.
  if (!colors.IsNull() && decals.UseVertexColors() && !colors.empty() && colors.size() != n)
    throw Engine::FormatError("The number of vertices does not macht the number of colors!");

  // What the skinning reads: a record per vertex, bones that exist, weighted bone
  // indices within them, whole triangles of existing vertices, a usable quality.
  const int bonesPerVertex = BonesPerVertex(skinQuality);
  // A 0 must not get through: InternalAdd treats any count other than 1 and 2 as four bones.
  if (bonesPerVertex == 0)
    throw Engine::InvalidOperationError(fmt::format(
        "The skin quality {} (engine setting {}) gives no number of bones per vertex to apply!",
        static_cast<int>(skinQuality),
        Engine::World::HasCurrent() ? static_cast<int>(Engine::World::Current().device.skinWeights) : 0));
  if (boneWeights.IsNull() || boneWeights.size() != n)
    throw Engine::FormatError("The number of vertices does not match the number of bone weights!");
  // InternalAdd asks each bone for its matrix, including bones that no vertex uses, so all of them
  // must be alive.
  for (size_t b = 0; b < bones.size(); ++b)
    if (!bones[b] || bones[b]->IsDestroyed())
      throw Engine::NullReferenceError(fmt::format("The bone at index {} is null!", b));
  for (size_t v = 0; v < n; ++v) {
    // The pairs the skinning will read: those that keep a weight.
    const BoneWeight w = bonesPerVertex == 1   ? StoredWeights<1>(boneWeights[v], 0)
                         : bonesPerVertex == 2 ? StoredWeights<2>(boneWeights[v], 0)
                                               : StoredWeights<4>(boneWeights[v], 0);
    // Offset 0 above keeps the caller's own indices for the message. A pair whose weight is 0 may
    // hold any index, even -1, since BlendedMatrix skips it. With one bone per vertex the first
    // index is checked every time, because its weight is forced to 1.
    const int32_t index[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
    const float weight[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
    for (int k = 0; k < bonesPerVertex; ++k)
      if (weight[k] != 0.0f && (index[k] < 0 || static_cast<size_t>(index[k]) >= bones.size()))
        throw Engine::ArgumentOutOfRangeError(
            fmt::format("The bone index {} of vertex {} is not a valid index within the {} bones!", index[k],
                        v, bones.size()));
  }
  if (triangles.size() % 3 != 0)
    throw Engine::FormatError(
        fmt::format("The number of triangle indices ({}) is not a multiple of 3!", triangles.size()));
  // The cast lets one comparison catch negative indices too: -1 becomes 4294967295, which is not
  // below the vertex count.
  for (size_t t = 0; t < triangles.size(); ++t)
    if (static_cast<uint32_t>(triangles[t]) >= n)
      throw Engine::ArgumentOutOfRangeError(
          fmt::format("The triangle index {} at position {} is not a valid index within the {} vertices!",
                      triangles[t], t, n));

  InternalAdd(AddInput{vertices, normals, tangents, colors, uvs, uv2s, boneWeights, triangles, bones,
                       bindPoses, worldToMeshMatrix, meshToWorldMatrix},
              bonesPerVertex);
}

// Works in passes: bones, posed positions, choice of triangles, vertices, triangles. Later passes
// rely on the flags and weights left by earlier ones, so their order matters. New data goes to the
// end of the lists, so the active projector's ranges must be the last ones there.
void SkinnedDecalsMesh::InternalAdd(const AddInput& in, int bonesPerVertex) {
  const SkinnedDecals& decals = RequireDecals();
  SkinnedDecalProjectorBase& projector = *ActiveDecalProjector();

  // the matrices, as for static targets
  const Mat4 worldToDecals = decals.WorldToLocalMatrix();
  const Mat4 projectorToDecals = worldToDecals * projector.ProjectorToWorldMatrix();
  // The projector's local y axis in decals space. The inverse transpose keeps it perpendicular to
  // the projector's xz plane even under uneven scaling.
  const Vec3 reversedProjectionNormal =
      Normalize(MultiplyVector(glm::transpose(glm::inverse(projectorToDecals)), Vec3(0, 1, 0)));
  const Mat4 meshToDecals = worldToDecals * in.meshToWorld;
  const Mat4 normalsToDecals = glm::transpose(glm::inverse(meshToDecals));
  const Mat4 decalsToMesh = glm::inverse(meshToDecals);
  // A larger angle gives a smaller limit and keeps more: 60 degrees demands a dot product of at
  // least 0.5, 90 degrees of about 0.
  const float cullingDot = std::cos(projector.CullingAngle() * kPi / 180.0f);
  // A negative determinant means the transform mirrors, as a scale of (-1, 1, 1) does. The inverse
  // has the same sign, so either direction of the matrix would tell.
  const bool mirrored = MatrixExtension::Determinant(in.worldToMesh) < 0.0f;

  // the bones, even when every vertex is culled; per bone the whole map from mesh
  // space to the current pose in decals space
  const int32_t boneOffset = static_cast<int32_t>(l_Bones.size());
  std::vector<Mat4>& boneMatrices = scratch->boneMatrices;
  boneMatrices.clear();
  for (size_t b = 0; b < in.bones.size(); ++b) {
    // Each call appends its own bones, even ones already in the list, so that a projector owns one
    // unbroken range which can be removed as a block. Bone list and bind poses must stay the same
    // length and order.
    l_Bones.emplace_back(in.bones[b]);
    // The stored original vertices are in decals space, so the bind pose first takes them back to
    // mesh space. The matrix below starts from mesh space instead, which is why it multiplies by
    // meshToDecals again. If a bone still stands in its bind pose, its matrix reduces to
    // meshToDecals and the posed point equals the original one.
    m_BindPoses.push_back(in.bindPoses[b] * decalsToMesh);
    boneMatrices.push_back(worldToDecals * in.bones[b]->LocalToWorldMatrix() * m_BindPoses.back() *
                           meshToDecals);
  }

  const size_t vertexCount = in.vertices.size();
  uint16_t* flags = scratch->flags.Get(vertexCount);
  int32_t* newIndex = scratch->newIndex.Get(vertexCount);
  Vec3* posed = scratch->posed.Get(vertexCount);
  BoneWeight* weights = scratch->weights.Get(vertexCount);
  std::vector<int32_t>& kept = scratch->keptTriangles;
  kept.clear();

  // the current pose of every vertex, and where it lies relative to the box
  auto blended = [&](size_t i) -> Mat4 {
    switch (bonesPerVertex) {
      case 1:
        return BlendedMatrix<1>(weights[i], boneMatrices, boneOffset);
      case 2:
        return BlendedMatrix<2>(weights[i], boneMatrices, boneOffset);
      default:
        return BlendedMatrix<4>(weights[i], boneMatrices, boneOffset);
    }
  };
  const BoxPlaneTests box(ProjectorBoxPlanes(projectorToDecals));
  for (size_t i = 0; i < vertexCount; ++i) {
    // The record must be stored before blended(i) is called, since that reads weights[i].
    weights[i] = bonesPerVertex == 1   ? StoredWeights<1>(in.boneWeights[i], boneOffset)
                 : bonesPerVertex == 2 ? StoredWeights<2>(in.boneWeights[i], boneOffset)
                                       : StoredWeights<4>(in.boneWeights[i], boneOffset);
    posed[i] = TransformPoint(blended(i), in.vertices[i]);
    // Without the prefilter no vertex is compared with the box; the code then holds just the
    // kNoOutsidePlane marker and clear low bits.
    flags[i] = prefilter ? box.Code(posed[i]) : static_cast<uint16_t>(kNoOutsidePlane << 8);
  }

  // culling by the normal in the current pose
  auto isCulled = [&](int32_t i) {
    // The verdict is worked out on first request and remembered in the flags, so a vertex shared
    // by several triangles pays for the matrix inverse once.
    uint16_t& f = flags[i];
    if (!(f & kCullTested)) {
      const Mat4 v = blended(static_cast<size_t>(i));
      // Normals need the inverse transpose of the blended 3x3 part, as bones may scale unevenly.
      // Translation has no effect on a direction and is left out.
      const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(v)));
      const Vec3 n = Normalize(normalMatrix * in.normals[static_cast<size_t>(i)]);
      const bool keep = cullingDot <= glm::dot(reversedProjectionNormal, n);
      f = static_cast<uint16_t>(f | kCullTested | (keep ? 0 : kCulled));
    }
    return (f & kCulled) != 0;
  };

  // the triangles that reach the cutter with no culled corner
  const int32_t* tri = in.triangles.data();
  for (size_t t = 0; t < in.triangles.size(); t += 3) {
    const int32_t a = tri[t], b = tri[t + 1], c = tri[t + 2];
    // The box test comes before the culling test because it needs only the codes, while culling
    // may invert a matrix for each corner.
    if (prefilter && IsDeletedBeforeAnyCut(static_cast<BoxCode>(flags[a] & kBoxCodeBits),
                                           static_cast<BoxCode>(flags[b] & kBoxCodeBits),
                                           static_cast<BoxCode>(flags[c] & kBoxCodeBits)))
      continue;
    // One culled corner drops the whole triangle. Corners behind the first culled one may stay
    // untested here; the vertex pass tests them if it needs to.
    if (isCulled(a) || isCulled(b) || isCulled(c)) continue;
    flags[a] |= kUsedByKeptTriangle;
    flags[b] |= kUsedByKeptTriangle;
    flags[c] |= kUsedByKeptTriangle;
    kept.insert(kept.end(), {a, b, c});
  }

  // the vertices, in input order
  const bool tangentsFromTarget = decals.CurrentTangentsMode() == TangentsMode::Target;
  const bool useColors = decals.UseVertexColors();
  const bool colorsGiven = !in.colors.IsNull() && !in.colors.empty();
  const bool uvsFromTarget = IsTargetChannel(decals.CurrentUVMode());
  const bool uv2sFromTarget = IsTargetChannel(decals.CurrentUV2Mode());
  const Color tint = decals.VertexColorTint();
  const float blending = projector.VertexColorBlending();
  // The projector color's share is the same for every vertex, so it is worked out once: a blending
  // of 0.25 scales it by 0.75.
  const Color base = detail::ScaledColor(projector.VertexColor(), 1.0f - blending);
  const int32_t vertexOffset = static_cast<int32_t>(m_Vertices.size());
  int32_t appended = 0;
  for (size_t i = 0; i < vertexCount; ++i) {
    const uint16_t f = flags[i];
    // A vertex outside the box is still needed when a kept triangle uses it, because the cut has
    // yet to happen. A vertex inside the box is appended even if no kept triangle refers to it.
    if (!IsInsideAll(static_cast<BoxCode>(f & kBoxCodeBits)) && !(f & kUsedByKeptTriangle)) continue;
    if (isCulled(static_cast<int32_t>(i))) continue;
    // newIndex is set for appended vertices only and holds stale values elsewhere. Corners of kept
    // triangles are marked as used and not culled, so they always have an entry. With vertexOffset
    // 100 and input vertices 0, 2 and 5 appended, they get 100, 101 and 102.
    newIndex[i] = vertexOffset + appended++;
    // Two positions are kept: the current pose, which the box test used, and below it the
    // undeformed one, to which the stored bind poses and weights apply. The normal is stored
    // undeformed as well, not as the culling test saw it.
    m_Vertices.push_back(posed[i]);
    m_OriginalVertices.push_back(TransformPoint(meshToDecals, in.vertices[i]));
    m_Normals.push_back(Normalize(MultiplyVector(normalsToDecals, in.normals[i])));
    if (tangentsFromTarget)
      m_Tangents.push_back(Vec4(Normalize(MultiplyVector(normalsToDecals, Vec3(in.tangents[i]))), 0.0f));
    if (useColors) {
      const Color target = colorsGiven ? in.colors[i] : Color::White();
      m_TargetVertexColors.push_back(target);
      m_VertexColors.push_back(detail::BlendedVertexColor(tint, base, target, blending));
    }
    if (uvsFromTarget) m_UVs.push_back(in.uvs[i]);
    if (uv2sFromTarget) m_UV2s.push_back(in.uv2s[i]);
    m_BoneWeights.push_back(weights[i]);
  }

  // the triangles, winding flipped for a mirrored target
  for (size_t t = 0; t < kept.size(); t += 3) {
    const int32_t a = newIndex[kept[t]], b = newIndex[kept[t + 1]], c = newIndex[kept[t + 2]];
    if (mirrored)
      m_Triangles.insert(m_Triangles.end(), {b, a, c});
    else
      m_Triangles.insert(m_Triangles.end(), {a, b, c});
  }

  m_RemovedIndices.Clear();
  // Upper indices are inclusive. The lower ones are left alone, so several Add calls for one
  // projector widen its ranges.
  projector.m_DecalsMeshUpperVertexIndex = static_cast<int32_t>(m_Vertices.size()) - 1;
  projector.m_DecalsMeshUpperTriangleIndex = static_cast<int32_t>(m_Triangles.size()) - 1;
  // The vertices just added have no projected uvs or tangents yet, so earlier results no longer
  // cover the projector's range.
  projector.m_IsUV1ProjectionCalculated = false;
  projector.m_IsUV2ProjectionCalculated = false;
  projector.m_IsTangentProjectionCalculated = false;
  projector.m_DecalsMeshUpperBonesIndex = static_cast<int32_t>(l_Bones.size()) - 1;
}

// --- bone bookkeeping

void SkinnedDecalsMesh::SetRangesForAddedProjector(SkinnedDecalProjectorBase* projector) {
  GenericDecalsMesh::SetRangesForAddedProjector(projector);
  // A new projector starts with an empty range, written as upper = lower - 1. With 12 bones
  // present it gets 12 and 11; after three bones are added the range is 12 to 14.
  projector->m_DecalsMeshLowerBonesIndex = static_cast<int32_t>(l_Bones.size());
  projector->m_DecalsMeshUpperBonesIndex = static_cast<int32_t>(l_Bones.size()) - 1;
}

void SkinnedDecalsMesh::RemoveRangesOfVertexAlignedLists(int lowerIndex, int count) {
  GenericDecalsMesh::RemoveRangesOfVertexAlignedLists(lowerIndex, count);
  // Erases the same span from the lists this class adds to the vertex data. The end is clamped:
  // with 10 entries, lowerIndex 8 and count 5, entries 8 and 9 go.
  auto erase = [&](auto& list) {
    if (static_cast<int>(list.size()) <= lowerIndex) return;
    list.erase(list.begin() + lowerIndex,
               list.begin() + std::min(static_cast<int>(list.size()), lowerIndex + count));
  };
  erase(m_OriginalVertices);
  erase(m_BoneWeights);
}

int SkinnedDecalsMesh::BoneIndexOffset(SkinnedDecalProjectorBase* projector) const {
  // Removing this projector's bones moves every later bone down by exactly this many places.
  return projector->DecalsMeshBonesCount();
}

void SkinnedDecalsMesh::RemoveBonesAndAdjustBoneWeightIndices(SkinnedDecalProjectorBase* projector) {
  // The projector must still hold its old ranges here, and its vertices must already be gone.
  // Bones and bind poses lose the same span: if bones 4 to 6 are removed, the bone at 9 moves to
  // 6, so weights of later projectors have to follow.
  const int n = projector->DecalsMeshBonesCount();
  const int lower = projector->m_DecalsMeshLowerBonesIndex;
  const int upper = projector->m_DecalsMeshUpperBonesIndex;
  if (n > 0 && lower >= 0 && static_cast<size_t>(lower + n) <= l_Bones.size()) {
    l_Bones.erase(l_Bones.begin() + lower, l_Bones.begin() + lower + n);
    m_BindPoses.erase(m_BindPoses.begin() + lower, m_BindPoses.begin() + lower + n);
  }
  // After the vertex removal these are the records of the projectors behind it.
  for (size_t i = static_cast<size_t>(std::max(projector->m_DecalsMeshLowerVertexIndex, 0));
       i < m_BoneWeights.size(); ++i) {
    BoneWeight& w = m_BoneWeights[i];
    w.boneIndex0 = AdjustedIndex(w.boneIndex0, upper, n);
    w.boneIndex1 = AdjustedIndex(w.boneIndex1, upper, n);
    w.boneIndex2 = AdjustedIndex(w.boneIndex2, upper, n);
    w.boneIndex3 = AdjustedIndex(w.boneIndex3, upper, n);
  }
}

void SkinnedDecalsMesh::AdjustProjectorIndices(SkinnedDecalProjectorBase* projector, int vertexIndexOffset,
                                               int triangleIndexOffset, int boneIndexOffset) {
  GenericDecalsMesh::AdjustProjectorIndices(projector, vertexIndexOffset, triangleIndexOffset,
                                            boneIndexOffset);
  // Both ends move by the same amount, so the number of bones in the range is unchanged.
  projector->m_DecalsMeshLowerBonesIndex -= boneIndexOffset;
  projector->m_DecalsMeshUpperBonesIndex -= boneIndexOffset;
}

void SkinnedDecalsMesh::ClearAll() {
  GenericDecalsMesh::ClearAll();
  // These lists must be emptied together with the base's: weights without their bones would refer
  // to entries that no longer exist.
  m_OriginalVertices.clear();
  m_BoneWeights.clear();
  l_Bones.clear();
  m_BindPoses.clear();
}

// --- deletion and offset

template <class F>
void SkinnedDecalsMesh::ForEachRemovableList(F&& apply) {
  // Visits the lists that InternalAdd fills per vertex, the optional ones only when their mode is
  // on. A new per-vertex list has to be added here too, or its entries would no longer line up
  // with the vertices after a removal. Without decals the modes are unknown and just the first
  // four lists are visited.
  const SkinnedDecals* decals = Decals();
  apply(m_Vertices);
  apply(m_Normals);
  apply(m_OriginalVertices);
  apply(m_BoneWeights);
  if (!decals) return;
  if (decals->CurrentTangentsMode() == TangentsMode::Target) apply(m_Tangents);
  if (decals->UseVertexColors()) {
    apply(m_TargetVertexColors);
    apply(m_VertexColors);
  }
  if (IsTargetChannel(decals->CurrentUVMode())) apply(m_UVs);
  if (IsTargetChannel(decals->CurrentUV2Mode())) apply(m_UV2s);
}

void SkinnedDecalsMesh::RemoveRange(int start, int count) {
  // The sum is formed in size_t so that two large ints cannot overflow. Triangles and projector
  // ranges are not touched here; adjusting them is left to the caller.
  if (start < 0 || count < 0 || static_cast<size_t>(start) + static_cast<size_t>(count) > m_Vertices.size())
    throw Engine::ArgumentOutOfRangeError("The vertex range to remove is not within the vertices.");
  ForEachRemovableList([&](auto& list) {
    if (list.size() <= static_cast<size_t>(start)) return;
    list.erase(list.begin() + start,
               list.begin() + std::min(list.size(), static_cast<size_t>(start + count)));
  });
}

void SkinnedDecalsMesh::RemoveRanges(const std::vector<IndexRun>& descendingRuns) {
  // The runs are expected highest first: erasing from the back leaves the positions of the runs
  // still to come unchanged.
  ForEachRemovableList([&](auto& list) { EraseRuns(list, descendingRuns); });
}

void SkinnedDecalsMesh::OffsetActiveProjectorVertices() {
  SkinnedDecalProjectorBase* active = ActiveDecalProjector();
  if (!active) throw Engine::InvalidOperationError("There is no active projector.");
  const float offset = active->MeshOffset();
  // An offset of practically zero would move nothing, so the matrix work is skipped.
  if (Engine::Math::Approx(offset, 0.0f)) return;
  // The stored normals are in decals space: the inverse transpose carries them on.
  const Mat4 worldToDecals = RequireDecals().WorldToLocalMatrix();
  const Mat4 normals = glm::transpose(glm::inverse(worldToDecals));
  // The range is inclusive, and an empty one has its upper index below the lower, so the loop does
  // not run. Only the undeformed positions move. The shift is added to what is there, so a second
  // call moves them again.
  for (int i = active->m_DecalsMeshLowerVertexIndex; i <= active->m_DecalsMeshUpperVertexIndex; ++i) {
    const Vec3 w = Normalize(MultiplyVector(normals, m_Normals[static_cast<size_t>(i)]));
    m_OriginalVertices[static_cast<size_t>(i)] += MultiplyVector(worldToDecals, offset * w);
  }
}

}  // namespace Qor::DecalSystem
