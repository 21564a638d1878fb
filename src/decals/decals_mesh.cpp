/*
 * Collects target geometry for the active projector into the mesh's parallel attribute lists, in
 * decals space. Engine meshes are checked and unpacked, then go through the array form into
 * AddArrays, which culls by normal, optionally filters by the projector box, and appends the
 * survivors with renumbered triangles. Terrains take a separate path that samples the heightmap
 * into a grid and culls afterwards. Both paths append at the end of the lists and then move the
 * active projector's upper indices there, so that projector has to own the tail of the lists.
 * Removal and offsetting edit these lists.
 */
#include "decals/decals_mesh.h"

#include "decals/cut_planes.h"
#include "decals/generic_decals_mesh_impl.h"
#include "decals/matrix_extension.h"
#include "platform/errors.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/terrain.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_inverse.hpp>

#include <cmath>
#include <utility>

namespace Qor::DecalSystem {

// The header declares this instantiation extern, so the member bodies from the impl header are
// emitted here for every file that includes it.
template class GenericDecalsMesh<Decals, DecalProjectorBase, DecalsMesh>;

using Engine::Color;
using Engine::Mat4;
using Engine::Vec2;
using Engine::Vec3;
using Engine::Vec4;
using Engine::Math::MultiplyPoint3x4;
using Engine::Math::MultiplyVector;
using Engine::Math::Normalize;

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Per input vertex, beside its BoxCode (bits 0-5 and 8-10).
constexpr uint16_t kBoxCodeBits = 0x073F;
// These bits start at 11 so that they never overlap the box code in the same word. kCulled means
// something only once kCullTested is set.
constexpr uint16_t kCullTested = 1 << 11;
constexpr uint16_t kCulled = 1 << 12;
constexpr uint16_t kUsedByKeptTriangle = 1 << 13;

// Scratch memory that only grows, without initialising what each call overwrites.
template <class T>
class Buffer {
 public:
  // Growing replaces the block without copying, so the old contents are lost and a pointer from an
  // earlier call dangles. Callers must write an element before reading it.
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

// Turns the angle into the smallest dot product a unit normal may have with the reversed
// projection direction. At 60 degrees the limit is 0.5: a normal 45 degrees off (0.707) stays, one
// 70 degrees off (0.342) goes.
float CullingDotProduct(float cullingAngleDegrees) {
  return std::cos(cullingAngleDegrees * kPi / 180.0f);
}

}  // namespace

// Contents carry no meaning from one Add to the next; only the allocations are reused. Because the
// buffers are shared, two Adds on one mesh must not overlap.
struct DecalsMesh::Scratch {
  Buffer<uint16_t> flags;              // per input vertex: BoxCode and the k* bits above
  Buffer<int32_t> newIndex;            // per appended input vertex: its index in the mesh
  std::vector<int32_t> keptTriangles;  // input indices, three per triangle that is added
};

// Filled by position in the array form of Add, so the member order matters: vertices and normals
// share a type, and swapping them would still compile.
struct DecalsMesh::AddInput {
  ArrayArg<Vec3> vertices, normals;
  ArrayArg<Vec4> tangents;
  ArrayArg<Color> colors;
  ArrayArg<Vec2> uvs, uv2s;
  ArrayArg<int32_t> triangles;
  Mat4 worldToMesh, meshToWorld;
};

DecalsMesh::DecalsMesh() : scratch(std::make_unique<Scratch>()) {}
DecalsMesh::DecalsMesh(DecalsType* decals)
    : GenericDecalsMesh<Qor::DecalSystem::Decals, DecalProjectorBase, DecalsMesh>(decals),
      scratch(std::make_unique<Scratch>()) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Scratch type to
// delete it.
DecalsMesh::~DecalsMesh() = default;

// --- validation shared by every form of Add

void DecalsMesh::CheckAddPreconditions() const {
  // Runs before anything is appended, so a failure leaves the mesh as it was. AddArrays and
  // AddTerrainSamples dereference the active projector without testing it again and rely on this
  // check.
  DecalProjectorBase* active = ActiveDecalProjector();
  if (!active)
    throw Engine::NullReferenceError(
        "The active decal projector is not allowed to be null as mesh data should be added!");
  const DecalsType& decals = RequireDecals();
  // The sign is tested before the cast, since -1 as size_t would be a huge number. A null
  // rectangle list makes every index invalid.
  auto validIndex = [](const std::vector<UVRectangle>* rectangles, int index) {
    return index >= 0 && rectangles && static_cast<size_t>(index) < rectangles->size();
  };
  // The rectangle index matters only when the coordinates are projected; with target coordinates
  // an out-of-range index is accepted.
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

// --- the mesh form

void DecalsMesh::Add(Engine::Mesh* mesh, const Mat4& worldToMeshMatrix, const Mat4& meshToWorldMatrix) {
  CheckAddPreconditions();
  if (!mesh) throw Engine::ArgumentNullError("The mesh parameter is not allowed to be null!");
  if (!mesh->IsReadable())
    throw Engine::ArgumentError(
        "The mesh is not readable! Make sure the mesh can be read in the import settings and no static "
        "batching "
        "is used for it.");
  const DecalsType& decals = RequireDecals();
  // A mesh without any index list has no triangles to read (an empty list is fine).
  if (mesh->SubMeshCount() == 0) throw Engine::NullReferenceError("The triangles in the mesh are null!");
  const std::vector<Vec3>& vertices = mesh->Vertices();
  // A mesh without vertices adds nothing and raises no error, even if attributes required by the
  // current modes are missing, because those are checked further down.
  if (vertices.empty()) return;
  // A single submesh is read in place through the pointer; only several submeshes need the joined
  // copy, which has to outlive the call at the end.
  std::vector<int32_t> joined;
  const std::vector<int32_t>* triangles = &joined;
  if (mesh->SubMeshCount() == 1)
    triangles = &mesh->GetTriangles(0);
  else
    joined = mesh->Triangles();

  // A mesh without normals lends recalculated ones for this call only, also when the call fails.
  struct NormalsLoan {
    Engine::Mesh* mesh = nullptr;
    ~NormalsLoan() {
      if (mesh) mesh->SetNormals({});
    }
  } loan;
  // The loan is armed only after the recalculation, so normals that the mesh brought itself are
  // never cleared. Its destructor runs after the array form has finished reading them, or while an
  // exception unwinds.
  if (mesh->Normals().empty()) {
    mesh->RecalculateNormals();
    loan.mesh = mesh;
  } else if (mesh->Normals().size() != vertices.size()) {
    throw Engine::FormatError("The number of vertices in the mesh does not match the number of normals!");
  }

  // An empty attribute array is a missing one.
  ArrayArg<Vec4> tangents;
  // In the other tangent modes the argument stays default-constructed, which is fine because the
  // later steps read tangents only in Target mode.
  if (decals.CurrentTangentsMode() == TangentsMode::Target) {
    if (mesh->Tangents().empty()) throw Engine::NullReferenceError("The tangents in the mesh are null!");
    if (mesh->Tangents().size() != vertices.size())
      throw Engine::FormatError("The number of vertices in the mesh does not match the number of tangents!");
    tangents = mesh->Tangents();
  }
  ArrayArg<Color> colors;
  // Missing colors are no error here, unlike tangents and uv's: AddArrays uses white for each
  // vertex instead.
  if (decals.UseVertexColors()) {
    if (!mesh->Colors().empty() && mesh->Colors().size() != vertices.size())
      throw Engine::FormatError("The number of vertices in the mesh does not match the number of colors!");
    colors = mesh->Colors();
  }
  // Either decals channel may draw on either mesh channel, so the flag selects the source and not
  // the destination. The explicit return type keeps the lambda from returning a copy of the
  // vector.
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

  Add(vertices, mesh->Normals(), tangents, colors, uvs, uv2s, *triangles, worldToMeshMatrix,
      meshToWorldMatrix);
}

// --- the array forms

void DecalsMesh::Add(ArrayArg<Vec3> vertices, ArrayArg<Vec3> normals, ArrayArg<Vec4> tangents,
                     ArrayArg<Vec2> uvs, ArrayArg<Vec2> uv2s, ArrayArg<int32_t> triangles,
                     const Mat4& worldToMeshMatrix, const Mat4& meshToWorldMatrix) {
  // Without colors, a mesh that uses vertex colors treats every target vertex as white.
  Add(vertices, normals, tangents, nullptr, uvs, uv2s, triangles, worldToMeshMatrix, meshToWorldMatrix);
}

void DecalsMesh::Add(ArrayArg<Vec3> vertices, ArrayArg<Vec3> normals, ArrayArg<Vec4> tangents,
                     ArrayArg<Color> colors, ArrayArg<Vec2> uvs, ArrayArg<Vec2> uv2s,
                     ArrayArg<int32_t> triangles, const Mat4& worldToMeshMatrix,
                     const Mat4& meshToWorldMatrix) {
  // Repeated for the mesh form, which has already passed it, because this overload can also be
  // called directly. All checks on array sizes finish before AddArrays touches the lists.
  CheckAddPreconditions();
  const DecalsType& decals = RequireDecals();
  if (vertices.IsNull()) throw Engine::ArgumentNullError("The vertices parameter is not allowed to be null!");
  if (normals.IsNull()) throw Engine::ArgumentNullError("The normals parameter is not allowed to be null!");
  if (triangles.IsNull())
    throw Engine::ArgumentNullError("The triangles parameter is not allowed to be null!");
  const size_t n = vertices.size();
  if (normals.size() != n)
    throw Engine::FormatError("The number of vertices does not match the number of normals!");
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
  // Null and empty both count as no colors given, and a wrong size is ignored while vertex colors
  // are switched off, since the array is then never read.
  if (!colors.IsNull() && decals.UseVertexColors() && !colors.empty() && colors.size() != n)
    throw Engine::FormatError("The number of vertices does not macht the number of colors!");
  // A partial triangle would be read past the end of the list.
  if (triangles.size() % 3 != 0)
    throw Engine::FormatError(
        fmt::format("The number of triangle indices ({}) is not a multiple of 3!", triangles.size()));

  AddArrays(AddInput{vertices, normals, tangents, colors, uvs, uv2s, triangles, worldToMeshMatrix,
                     meshToWorldMatrix});
}

namespace {
// The position is the offset within the index list, not a triangle number: position 7 is the
// second corner of the third triangle.
[[noreturn]] void ThrowBadIndex(int32_t index, size_t position, size_t vertexCount) {
  throw Engine::ArgumentOutOfRangeError(
      fmt::format("The triangle index {} at position {} is not a valid index within the {} vertices!", index,
                  position, vertexCount));
}
}  // namespace

// Works in three passes: classify the vertices, choose the triangles, then append. Choosing first
// lets a vertex outside the box be left out unless a kept triangle needs it, and lets a bad index
// throw while the mesh lists are still unchanged.
void DecalsMesh::AddArrays(const AddInput& in) {
  const DecalsType& decals = RequireDecals();
  DecalProjectorBase& projector = *ActiveDecalProjector();

  // the matrices: mesh, projector and normals into decals space
  const Mat4 worldToDecals = decals.WorldToLocalMatrix();
  // Normals need the inverse transpose to stay perpendicular to their surface under non-uniform
  // scale. The projector's +Y axis, carried over this way, is the direction the target normals are
  // compared with.
  const Mat4 projectorToDecals = worldToDecals * projector.ProjectorToWorldMatrix();
  const Vec3 reversedProjectionNormal =
      Normalize(MultiplyVector(glm::transpose(glm::inverse(projectorToDecals)), Vec3(0, 1, 0)));
  const Mat4 meshToDecals = worldToDecals * in.meshToWorld;
  const Mat4 normalsToDecals = glm::transpose(glm::inverse(meshToDecals));
  const float cullingDot = CullingDotProduct(projector.CullingAngle());
  // A mirroring scale such as (-1, 1, 1) has determinant -1 and reverses the winding. A matrix and
  // its inverse have determinants of the same sign, so worldToMesh answers for meshToWorld too.
  const bool mirrored = MatrixExtension::Determinant(in.worldToMesh) < 0.0f;

  const bool tangentsFromTarget = decals.CurrentTangentsMode() == TangentsMode::Target;
  const bool useColors = decals.UseVertexColors();
  const bool colorsGiven = !in.colors.IsNull() && !in.colors.empty();
  const bool uvsFromTarget = IsTargetChannel(decals.CurrentUVMode());
  const bool uv2sFromTarget = IsTargetChannel(decals.CurrentUV2Mode());
  const Color tint = decals.VertexColorTint();
  const float blending = projector.VertexColorBlending();
  // The part of the blend that does not depend on the vertex is computed once, outside the loop.
  const Color base = detail::ScaledColor(projector.VertexColor(), 1.0f - blending);

  const size_t vertexCount = in.vertices.size();
  const size_t indexCount = in.triangles.size();
  uint16_t* flags = scratch->flags.Get(vertexCount);
  int32_t* newIndex = scratch->newIndex.Get(vertexCount);
  std::vector<int32_t>& kept = scratch->keptTriangles;
  kept.clear();

  auto normalOf = [&](size_t i) { return Normalize(MultiplyVector(normalsToDecals, in.normals[i])); };
  // Tests a vertex when a triangle first asks for it and stores the answer in its flags, so
  // corners shared by several triangles are normalised and compared once here. A dot product equal
  // to the limit is kept.
  auto isCulled = [&](int32_t i) {
    uint16_t& f = flags[i];
    if (!(f & kCullTested)) {
      bool keep = cullingDot <= glm::dot(reversedProjectionNormal, normalOf(static_cast<size_t>(i)));
      f = static_cast<uint16_t>(f | kCullTested | (keep ? 0 : kCulled));
    }
    return (f & kCulled) != 0;
  };

  // where each vertex lies relative to the box, as the cutter will see it
  if (prefilter) {
    // Plain assignment, not OR, because the buffer still holds the bits of the previous call. The
    // same holds for the branch below.
    const BoxPlaneTests box(ProjectorBoxPlanes(projectorToDecals));
    for (size_t i = 0; i < vertexCount; ++i)
      flags[i] = box.Code(TransformPoint(meshToDecals, in.vertices[i]));
  } else {
    // With the filter off, each vertex is coded as lying outside no plane, so the append loop
    // drops vertices by their normal alone.
    for (size_t i = 0; i < vertexCount; ++i)
      flags[i] = static_cast<uint16_t>(kNoOutsidePlane << 8);
  }

  // the triangles that reach the cutter with no culled corner; every index is checked
  // before the first vertex is appended
  const int32_t* tri = in.triangles.data();
  for (size_t t = 0; t < indexCount; t += 3) {
    const int32_t a = tri[t], b = tri[t + 1], c = tri[t + 2];
    // The cast folds both range checks into one: -1 becomes 4294967295, which is at least the
    // vertex count. The checks come before any flags lookup, and also cover triangles that are
    // skipped afterwards.
    if (static_cast<uint32_t>(a) >= vertexCount) ThrowBadIndex(a, t, vertexCount);
    if (static_cast<uint32_t>(b) >= vertexCount) ThrowBadIndex(b, t + 1, vertexCount);
    if (static_cast<uint32_t>(c) >= vertexCount) ThrowBadIndex(c, t + 2, vertexCount);
    // The mask is needed because an earlier triangle may already have set the culling or usage
    // bits on a shared corner.
    if (prefilter && IsDeletedBeforeAnyCut(static_cast<BoxCode>(flags[a] & kBoxCodeBits),
                                           static_cast<BoxCode>(flags[b] & kBoxCodeBits),
                                           static_cast<BoxCode>(flags[c] & kBoxCodeBits)))
      continue;
    // The short circuit can leave b or c untested when an earlier corner is culled; the append
    // loop therefore handles vertices without kCullTested.
    if (isCulled(a) || isCulled(b) || isCulled(c)) continue;
    // Set only after all three corners passed, so a vertex with this bit is known not to be culled
    // and is certain to be appended.
    flags[a] |= kUsedByKeptTriangle;
    flags[b] |= kUsedByKeptTriangle;
    flags[c] |= kUsedByKeptTriangle;
    kept.insert(kept.end(), {a, b, c});
  }

  // the vertices, in input order: every one not culled that the cutter keeps or needs
  const int32_t vertexOffset = static_cast<int32_t>(m_Vertices.size());
  int32_t appended = 0;
  for (size_t i = 0; i < vertexCount; ++i) {
    const uint16_t f = flags[i];
    // A vertex inside the box is appended even if no triangle uses it; one outside needs a kept
    // triangle.
    if (!IsInsideAll(static_cast<BoxCode>(f & kBoxCodeBits)) && !(f & kUsedByKeptTriangle)) continue;
    Vec3 normal = normalOf(i);
    // Reuses the stored verdict where there is one and otherwise applies the same comparison as
    // isCulled. Both must stay identical, or a kept triangle could refer to a vertex that was
    // never appended.
    if ((f & kCullTested) ? (f & kCulled) != 0 : !(cullingDot <= glm::dot(reversedProjectionNormal, normal)))
      continue;
    // Skipped vertices leave stale entries, which nobody reads because the corners of kept
    // triangles are all appended. With 100 vertices present and input vertex 1 skipped, inputs 0,
    // 2 and 3 become 100, 101 and 102.
    newIndex[i] = vertexOffset + appended++;
    m_Vertices.push_back(TransformPoint(meshToDecals, in.vertices[i]));
    m_Normals.push_back(normal);
    if (tangentsFromTarget) {
      const Vec4& t = in.tangents[i];
      m_Tangents.push_back(Vec4(Normalize(MultiplyVector(normalsToDecals, Vec3(t))), t.w));
    }
    // The unblended target color is stored beside the blended one, and both lists must grow
    // together with the vertices.
    if (useColors) {
      const Color target = colorsGiven ? in.colors[i] : Color::White();
      m_TargetVertexColors.push_back(target);
      m_VertexColors.push_back(detail::BlendedVertexColor(tint, base, target, blending));
    }
    if (uvsFromTarget) m_UVs.push_back(in.uvs[i]);
    if (uv2sFromTarget) m_UV2s.push_back(in.uv2s[i]);
  }

  // the triangles, winding flipped for a mirrored target
  m_Triangles.reserve(m_Triangles.size() + kept.size());
  for (size_t t = 0; t < kept.size(); t += 3) {
    const int32_t a = newIndex[kept[t]], b = newIndex[kept[t + 1]], c = newIndex[kept[t + 2]];
    // Swapping the first two corners reverses the orientation, so the triangle faces the same way
    // as the mirrored surface.
    if (mirrored)
      m_Triangles.insert(m_Triangles.end(), {b, a, c});
    else
      m_Triangles.insert(m_Triangles.end(), {a, b, c});
  }

  m_RemovedIndices.Clear();
  // Both upper indices are inclusive, and the second counts entries of the index list: 120
  // vertices and 30 triangles in the whole mesh give 119 and 89.
  projector.m_DecalsMeshUpperVertexIndex = static_cast<int32_t>(m_Vertices.size()) - 1;
  projector.m_DecalsMeshUpperTriangleIndex = static_cast<int32_t>(m_Triangles.size()) - 1;
  // In the projected modes nothing was appended to the UV lists above, so earlier projection
  // results do not cover the new vertices.
  projector.m_IsUV1ProjectionCalculated = false;
  projector.m_IsUV2ProjectionCalculated = false;
  projector.m_IsTangentProjectionCalculated = false;
}

// --- the terrain forms

void DecalsMesh::Add(Engine::Terrain* terrain, const Mat4& terrainToDecalsMatrix) {
  CheckAddPreconditions();
  // The density passed here only has to satisfy the range check; full resolution forces a step of
  // 1 and ignores it.
  AddTerrainSamples(terrain, 1.0f, true, terrainToDecalsMatrix);
}

void DecalsMesh::Add(Engine::Terrain* terrain, float density, const Mat4& terrainToDecalsMatrix) {
  CheckAddPreconditions();
  AddTerrainSamples(terrain, density, false, terrainToDecalsMatrix);
}

namespace {
// Sample positions from first to last in steps, the last one clamped onto last.
std::vector<int> SampleLine(int first, int last, int step) {
  std::vector<int> samples;
  // From 2 to 10 in steps of 3 this yields 2, 5, 8, 10, so the last gap may be shorter. The step
  // must be at least 1 or the loop would not end.
  for (int s = first;; s += step) {
    samples.push_back(std::min(s, last));
    if (s >= last) break;
  }
  return samples;
}
}  // namespace

void DecalsMesh::AddTerrainSamples(Engine::Terrain* terrain, float density, bool fullResolution,
                                   const Mat4& terrainToDecalsMatrix) {
  const DecalsType& decals = RequireDecals();
  if (!terrain) throw Engine::ArgumentNullError("The terrain parameter is not allowed to be null!");
  if (decals.CurrentTangentsMode() == TangentsMode::Target)
    throw Engine::InvalidOperationError("Terrains don't have tangents!");
  if (IsTargetChannel(decals.CurrentUVMode()))
    throw Engine::InvalidOperationError("Terrains don't have uv's!");
  if (IsTargetChannel(decals.CurrentUV2Mode()))
    throw Engine::InvalidOperationError("Terrains don't have uv2's!");
  // Written as a negated range test so that NaN is rejected as well.
  if (!(density >= 0.0f && density <= 1.0f))
    throw Engine::ArgumentOutOfRangeError("The density has to be in the range [0.0f, 1.0f].");

  DecalProjectorBase& projector = *ActiveDecalProjector();
  const Engine::TerrainData* data = terrain->terrainData.get();
  if (!data) return;
  // the projector box in the terrain's space: its node's position without rotation
  const Engine::SceneObject* node = terrain->GetSceneObject();
  const Vec3 terrainPosition = node ? node->Position() : Vec3(0.0f);
  Engine::Bounds box = projector.WorldBounds();
  box.center -= terrainPosition;

  // the heightmap samples under the box
  const Vec3 size = data->Size();
  const Vec3 scale = data->HeightmapScale();
  const int resolution = data->HeightmapResolution();
  // Clamping to the terrain collapses a box that lies beside it to a single edge, which the
  // emptiness test further down turns into an early return.
  const float minX = std::clamp(std::min(box.Min().x, box.Max().x), 0.0f, size.x);
  const float maxX = std::clamp(std::max(box.Min().x, box.Max().x), 0.0f, size.x);
  const float minZ = std::clamp(std::min(box.Min().z, box.Max().z), 0.0f, size.z);
  const float maxZ = std::clamp(std::max(box.Min().z, box.Max().z), 0.0f, size.z);
  // Rounding the near edge down and the far edge up makes the sampled grid cover the box, not just
  // the samples within it.
  const int x0 = static_cast<int>(std::floor(minX / scale.x));
  const int z0 = static_cast<int>(std::floor(minZ / scale.z));
  // Rounding may put the far edge one sample past the heightmap.
  const int x1 = std::min(static_cast<int>(std::ceil(maxX / scale.x)), resolution - 1);
  const int z1 = std::min(static_cast<int>(std::ceil(maxZ / scale.z)), resolution - 1);
  // Guarantees at least two columns and two rows below, so there is always a cell to triangulate.
  // Returning here leaves the projector's indices and flags unchanged.
  if (!(x0 < x1 && z0 < z1)) return;

  // steps: density 1 about every sample, density 0 the corners only
  int stepX = 1, stepZ = 1;
  if (!fullResolution) {
    // The step works out as 1 + (span - 1) * f, rounded. For a span of 100 samples, density 0
    // gives 100, density 0.5 gives 9.75 and so 10, and density 1 gives 1.77 and so 2; only the
    // full-resolution form guarantees a step of 1.
    const float f = std::pow(2.0f, -7.0f * density);
    stepX = std::max(
        1, static_cast<int>(std::nearbyint(Engine::Math::Lerp(static_cast<float>(x1 - x0), 1.0f, 1.0f - f))));
    stepZ = std::max(
        1, static_cast<int>(std::nearbyint(Engine::Math::Lerp(static_cast<float>(z1 - z0), 1.0f, 1.0f - f))));
  }
  const std::vector<int> columns = SampleLine(x0, x1, stepX);
  const std::vector<int> rows = SampleLine(z0, z1, stepZ);

  // the vertices, column by column
  const Mat4 normalsToDecals = glm::transpose(glm::inverse(terrainToDecalsMatrix));
  const bool useColors = decals.UseVertexColors();
  const Color tint = decals.VertexColorTint();
  const float blending = projector.VertexColorBlending();
  const Color base = detail::ScaledColor(projector.VertexColor(), 1.0f - blending);
  // Divides sample numbers into the 0 to 1 range for the normal lookup: the last sample,
  // resolution - 1, maps to 1.
  const float steps = static_cast<float>(resolution - 1);
  const int32_t first = static_cast<int32_t>(m_Vertices.size());
  for (int x : columns) {
    for (int z : rows) {
      Vec3 local(scale.x * static_cast<float>(x), data->GetHeight(x, z), scale.z * static_cast<float>(z));
      m_Vertices.push_back(MultiplyPoint3x4(terrainToDecalsMatrix, local));
      m_Normals.push_back(Normalize(MultiplyVector(
          normalsToDecals,
          data->GetInterpolatedNormal(static_cast<float>(x) / steps, static_cast<float>(z) / steps))));
      if (useColors) {
        m_TargetVertexColors.push_back(Color::White());
        m_VertexColors.push_back(detail::BlendedVertexColor(tint, base, Color::White(), blending));
      }
    }
  }

  // two triangles per grid cell
  const int32_t rowCount = static_cast<int32_t>(rows.size());
  // Vertices were appended column by column, so a column step skips a whole run of rows. With
  // first = 100 and 3 rows, v(2, 1) is 100 + 6 + 1 = 107.
  auto v = [&](size_t c, size_t r) {
    return first + static_cast<int32_t>(c) * rowCount + static_cast<int32_t>(r);
  };
  // Remembered so that the culling below leaves the triangles of earlier projectors alone; they
  // cannot refer to the new vertices.
  const size_t firstTriangle = m_Triangles.size();
  for (size_t c = 0; c + 1 < columns.size(); ++c)
    for (size_t r = 0; r + 1 < rows.size(); ++r)
      m_Triangles.insert(m_Triangles.end(),
                         {v(c, r), v(c, r + 1), v(c + 1, r + 1), v(c, r), v(c + 1, r + 1), v(c + 1, r)});

  // culling by normal, unless the angle keeps every direction
  const float cullingDot = CullingDotProduct(projector.CullingAngle());
  // At 180 degrees the limit is -1, which no unit normal falls below, so the whole pass can be
  // skipped.
  if (!Engine::Math::Approx(cullingDot, -1.0f)) {
    const Mat4 projectorToDecals = decals.WorldToLocalMatrix() * projector.ProjectorToWorldMatrix();
    const Vec3 reversedProjectionNormal =
        Normalize(MultiplyVector(glm::transpose(glm::inverse(projectorToDecals)), Vec3(0, 1, 0)));
    m_RemovedIndices.Clear();
    for (size_t i = static_cast<size_t>(first); i < m_Vertices.size(); ++i)
      if (glm::dot(m_Normals[i], reversedProjectionNormal) < cullingDot)
        m_RemovedIndices.AddRemovedIndex(static_cast<int>(i));
    // keep the triangles without a removed corner, in order, renumbered
    size_t write = firstTriangle;
    // Compacts in place: write never passes t, and the three corners are copied out before
    // anything is overwritten.
    for (size_t t = firstTriangle; t < m_Triangles.size(); t += 3) {
      const int32_t a = m_Triangles[t], b = m_Triangles[t + 1], c = m_Triangles[t + 2];
      if (m_RemovedIndices.IsRemovedIndex(a) || m_RemovedIndices.IsRemovedIndex(b) ||
          m_RemovedIndices.IsRemovedIndex(c))
        continue;
      m_Triangles[write++] = m_RemovedIndices.AdjustedIndex(a);
      m_Triangles[write++] = m_RemovedIndices.AdjustedIndex(b);
      m_Triangles[write++] = m_RemovedIndices.AdjustedIndex(c);
    }
    m_Triangles.resize(write);
    // The triangles are renumbered first, while the removed set still describes the old numbering.
    // The set may be cleared only after the vertices are gone too.
    RemoveIndices(m_RemovedIndices);
    m_RemovedIndices.Clear();
  }

  // Read after the culling, because the sizes have shrunk by the removed vertices and triangles.
  projector.m_DecalsMeshUpperVertexIndex = static_cast<int32_t>(m_Vertices.size()) - 1;
  projector.m_DecalsMeshUpperTriangleIndex = static_cast<int32_t>(m_Triangles.size()) - 1;
  projector.m_IsUV1ProjectionCalculated = false;
  projector.m_IsUV2ProjectionCalculated = false;
  projector.m_IsTangentProjectionCalculated = false;
}

// --- deletion and offset

template <class F>
void DecalsMesh::ForEachRemovableList(F&& apply) {
  // Picks the lists by the same mode tests that filled them, so the modes must not change between
  // adding and removing. Projected UVs and tangents are left out because Add does not extend them.
  const DecalsType* decals = Decals();
  apply(m_Vertices);
  apply(m_Normals);
  if (!decals) return;
  if (decals->CurrentTangentsMode() == TangentsMode::Target) apply(m_Tangents);
  if (decals->UseVertexColors()) {
    apply(m_TargetVertexColors);
    apply(m_VertexColors);
  }
  if (IsTargetChannel(decals->CurrentUVMode())) apply(m_UVs);
  if (IsTargetChannel(decals->CurrentUV2Mode())) apply(m_UV2s);
}

// Erases the same positions from each list to keep the attributes aligned. Triangle indices and
// projector ranges are not adjusted here, so that is up to the caller.
void DecalsMesh::RemoveRange(int start, int count) {
  if (start < 0 || count < 0 || static_cast<size_t>(start) + static_cast<size_t>(count) > m_Vertices.size())
    throw Engine::ArgumentOutOfRangeError("The vertex range to remove is not within the vertices.");
  ForEachRemovableList([&](auto& list) {
    // A list may be shorter than the vertices. Removing 5 from position 10 in a list of 12 erases
    // only 10 and 11, and a list that ends before the start is left alone.
    if (list.size() <= static_cast<size_t>(start)) return;
    list.erase(list.begin() + start,
               list.begin() + std::min(list.size(), static_cast<size_t>(start + count)));
  });
}

// Does no range check of its own, unlike RemoveRange. Runs are taken from the back to the front,
// so erasing one does not shift those still to come.
void DecalsMesh::RemoveRanges(const std::vector<IndexRun>& descendingRuns) {
  ForEachRemovableList([&](auto& list) { EraseRuns(list, descendingRuns); });
}

// Moves the vertices on each call without recording it, so calling it twice applies the offset
// twice.
void DecalsMesh::OffsetActiveProjectorVertices() {
  DecalProjectorBase* active = ActiveDecalProjector();
  if (!active) throw Engine::InvalidOperationError("There is no active projector.");
  const float offset = active->MeshOffset();
  if (Engine::Math::Approx(offset, 0.0f)) return;
  // The offset is in world units along the world-space normal.
  const Mat4 worldToDecals = RequireDecals().WorldToLocalMatrix();
  // The inverse transpose of decals-to-world is simply the transpose of world-to-decals, so no
  // inverse is needed.
  const Mat4 normalsToWorld = glm::transpose(worldToDecals);
  // The upper index is inclusive; a projector whose upper index lies below its lower one is
  // skipped.
  for (int i = active->m_DecalsMeshLowerVertexIndex; i <= active->m_DecalsMeshUpperVertexIndex; ++i) {
    Vec3 worldNormal = Normalize(MultiplyVector(normalsToWorld, m_Normals[static_cast<size_t>(i)]));
    // The shift is built in world space and carried back as a direction. With decals scaled by 2,
    // an offset of 0.1 moves a vertex by 0.05 local units, which is 0.1 in the world.
    m_Vertices[static_cast<size_t>(i)] += MultiplyVector(worldToDecals, offset * worldNormal);
  }
  // The positions have moved, so values projected from the old ones no longer fit.
  active->m_IsUV1ProjectionCalculated = false;
  active->m_IsUV2ProjectionCalculated = false;
  active->m_IsTangentProjectionCalculated = false;
}

}  // namespace Qor::DecalSystem
