/*
 * Shows a decals mesh through renderer child nodes and keeps their number, meshes and settings in
 * step with it. An update runs the base class step, drops dead handles, then lets
 * SplitOverRenderers add, remove, fill or empty renderers through a small set of callbacks.
 * Filling copies the vertex data into a renderer's mesh and, where the decals mesh asks for it,
 * keeps copies of colours and UVs in the decals mesh. The later colour and UV refreshes walk those
 * kept arrays in renderer order, so they depend on an earlier update and on unchanged vertex
 * counts.
 */
#include "decals/decals.h"

#include "decals/decal_projector_base.h"
#include "decals/decals_mesh.h"
#include "decals/decals_renderer_split.h"
#include "decals/generic_decals_impl.h"
#include "platform/engine/world.h"
#include "platform/errors.h"
#include "platform/mesh/mesh.h"

#include <algorithm>

namespace Qor::DecalSystem {

// Supplies the instantiation that the extern template line in decals.h promises; without it the
// base class members would be missing at link time.
template class GenericDecals<Decals, DecalProjectorBase, DecalsMesh>;

namespace {

constexpr const char* kNoRenderer = "The decals instance has no renderer.";
// Devices below this shader level keep often rewritten meshes in fast memory only when told.
constexpr int kDynamicMeshShaderLevel = 41;

// Asks the world of the component's node first, then the current world. With neither, 45 is
// assumed, which is above kDynamicMeshShaderLevel, so meshes are not marked dynamic.
int ShaderLevelOf(const Engine::Component& c) {
  const Engine::SceneObject* node = c.GetSceneObject();
  if (node) return node->GetWorld().device.graphicsShaderLevel;
  return Engine::World::HasCurrent() ? Engine::World::Current().device.graphicsShaderLevel : 45;
}

// A copy of list[first, first + count), clamped to what the list holds.
template <class T>
std::vector<T> CopyListRange(const std::vector<T>& list, size_t first, size_t count) {
  // A start at or past the end yields an empty list instead of an iterator beyond it. With 5
  // elements, first 3 and count 4 the result is elements 3 and 4.
  if (first >= list.size()) return {};
  return std::vector<T>(list.begin() + static_cast<std::ptrdiff_t>(first),
                        list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), first + count)));
}

}  // namespace

// The renderer list is left out on purpose: copied handles would point at the children of the
// source, and the clone would then write into them.
Decals::Decals(const Decals& other)
    : GenericDecals(other),
      m_MeshMinimizerMode(other.m_MeshMinimizerMode),
      m_MeshMinimizerMaximumAbsoluteError(other.m_MeshMinimizerMaximumAbsoluteError),
      m_MeshMinimizerMaximumRelativeError(other.m_MeshMinimizerMaximumRelativeError) {}

void Decals::SetMeshMinimizerMaximumAbsoluteError(float value) {
  // Zero is accepted. The negated comparison also rejects NaN, which a plain value < 0 test would
  // let through.
  if (!(value >= 0.0f))
    throw Engine::ArgumentOutOfRangeError("The maximum absolute error has to be greater than zero.");
  m_MeshMinimizerMaximumAbsoluteError = value;
}

void Decals::SetMeshMinimizerMaximumRelativeError(float value) {
  // Both bounds are accepted, and NaN fails the test as well. The throw comes before the
  // assignment, so the old tolerance survives.
  if (!(value >= 0.0f && value <= 1.0f))
    throw Engine::ArgumentOutOfRangeError("The maximum relative error has to be within [0.0f, 1.0f].");
  m_MeshMinimizerMaximumRelativeError = value;
}

// --- the renderer list

void Decals::OnEnable() {
  // The search has to come before the emptiness test, otherwise each enabling would add another
  // renderer child beside the existing ones.
  InitializeDecalsMeshRenderers();
  if (m_DecalsMeshRenderers.empty()) PushDecalsMeshRenderer();
}

void Decals::InitializeDecalsMeshRenderers() {
  // Cleared before the node is checked, so an instance without a node ends with an empty list
  // rather than old handles.
  m_DecalsMeshRenderers.clear();
  const Engine::SceneObject* node = CachedNode();
  if (!node) return;
  for (Engine::SceneObject* child : node->Children())
    if (!child->IsDestroyed())
      if (DecalsMeshRenderer* renderer = child->GetComponent<DecalsMeshRenderer>())
        m_DecalsMeshRenderers.emplace_back(renderer);
}

void Decals::ForgetDestroyedRenderers() {
  // A handle tests false once its object is destroyed. Code that indexes the list directly, such
  // as Ops::At, needs this to have run first.
  std::erase_if(m_DecalsMeshRenderers, [](const Engine::Handle<DecalsMeshRenderer>& r) { return !r; });
}

// Dead handles are skipped but stay in the list, since this method is const. Positions in the
// result can therefore differ from those in m_DecalsMeshRenderers.
std::vector<DecalsMeshRenderer*> Decals::DecalsMeshRenderers() const {
  std::vector<DecalsMeshRenderer*> out;
  for (const auto& r : m_DecalsMeshRenderers)
    if (r) out.push_back(r.Get());
  return out;
}

bool Decals::IsDecalsMeshRenderer(const Engine::StaticMeshRenderer* renderer) const {
  if (!renderer) return false;
  for (const auto& r : m_DecalsMeshRenderers)
    if (r && r->Renderer() == renderer) return true;
  return false;
}

DecalsMeshRenderer* Decals::PushDecalsMeshRenderer() {
  Engine::SceneObject* node = CachedNode();
  if (!node)
    throw Engine::InvalidOperationError("Decals renderers need the decals instance to be on a scene node.");
  Engine::SceneObject* child = node->GetWorld().CreateObject("Decals Mesh Renderer", node);
  // With an identity local transform the child's space coincides with that of the instance node,
  // so decals mesh vertices can be copied over unconverted.
  child->SetLocalPosition(Engine::Vec3(0.0f));
  child->SetLocalRotation(Engine::Quat(1, 0, 0, 0));
  child->SetLocalScale(Engine::Vec3(1.0f));
  child->SetLayer(node->Layer());
  child->SetEditableInEditor(AreRenderersEditable());
  DecalsMeshRenderer* renderer = AddDecalsMeshRendererComponentToNode(child);
  // The material of the atlas in use, as every other renderer has it.
  renderer->Renderer()->SetSharedMaterial(RendererMaterial());
  m_DecalsMeshRenderers.emplace_back(renderer);
  return renderer;
}

void Decals::PopDecalsMeshRenderer() {
  // Dead handles go first, so that back() yields a live renderer and the pop removes one that
  // still exists.
  ForgetDestroyedRenderers();
  if (m_DecalsMeshRenderers.empty()) return;
  DecalsMeshRenderer* renderer = m_DecalsMeshRenderers.back().Get();
  m_DecalsMeshRenderers.pop_back();
  // The holder owns the mesh: it goes with the node. Outside play the node goes at
  // once, so no stale renderer child is found again when the instance is enabled.
  renderer->MeshHolder()->SetSharedMesh(nullptr);
  Engine::SceneObject* node = renderer->GetSceneObject();
  if (IsApplicationPlaying())
    node->GetWorld().Destroy(node);
  else
    node->GetWorld().DestroyImmediate(node);
}

// Takes the first live entry, passing over dead handles without removing them. The setting getters
// below get their exception for a missing renderer from here.
DecalsMeshRenderer& Decals::FirstRenderer() const {
  for (const auto& r : m_DecalsMeshRenderers)
    if (r) return *r.Get();
  throw Engine::IndexOutOfRangeError(kNoRenderer);
}

// --- renderer settings

bool Decals::CastShadows() const {
  // Every mode other than Off reads as true, but setting true writes On. Writing the value just
  // read can therefore change a renderer that used another casting mode.
  return FirstRenderer().Renderer()->shadowCasting != Engine::ShadowCasting::Off;
}
// Without renderers this does nothing, whereas the getter throws. The value lives only in the
// renderers, so nothing is remembered for later ones.
void Decals::SetCastShadows(bool value) {
  for (DecalsMeshRenderer* r : DecalsMeshRenderers())
    r->Renderer()->shadowCasting = value ? Engine::ShadowCasting::On : Engine::ShadowCasting::Off;
}
bool Decals::ReceiveShadows() const {
  return FirstRenderer().Renderer()->receiveShadows;
}
void Decals::SetReceiveShadows(bool value) {
  for (DecalsMeshRenderer* r : DecalsMeshRenderers())
    r->Renderer()->receiveShadows = value;
}
bool Decals::UseLightProbes() const {
  // Any probe mode but Off counts as in use, while the setter knows only BlendProbes and Off.
  return FirstRenderer().Renderer()->lightProbes != Engine::LightProbeMode::Off;
}
void Decals::SetUseLightProbes(bool value) {
  for (DecalsMeshRenderer* r : DecalsMeshRenderers())
    r->Renderer()->lightProbes = value ? Engine::LightProbeMode::BlendProbes : Engine::LightProbeMode::Off;
}
Engine::SceneObject* Decals::LightProbeAnchor() const {
  return FirstRenderer().Renderer()->probeAnchor.Get();
}
void Decals::SetLightProbeAnchor(Engine::SceneObject* anchor) {
  for (DecalsMeshRenderer* r : DecalsMeshRenderers())
    r->Renderer()->probeAnchor = anchor;
}

void Decals::ApplyMaterialToMeshRenderers() {
  const std::shared_ptr<Engine::Material> material = RendererMaterial();
  for (DecalsMeshRenderer* r : DecalsMeshRenderers())
    r->Renderer()->SetSharedMaterial(material);
}

void Decals::ApplyRenderersEditability() {
  for (DecalsMeshRenderer* r : DecalsMeshRenderers())
    r->GetSceneObject()->SetEditableInEditor(AreRenderersEditable());
}

void Decals::OptimizeDecalsMeshes() {
  // Nothing is left to do to meshes that went to the renderers already thinned out.
  GenericDecals::OptimizeDecalsMeshes();
}

// --- filling the renderers

Engine::Mesh& Decals::MeshOfDecalsMeshRenderer(DecalsMeshRenderer& renderer) const {
  // An existing mesh is cleared and reused, so old triangles can't refer to vertices that the new
  // data lacks. Ops::Empty relies on this clearing alone to blank a renderer.
  Engine::MeshHolder& holder = *renderer.MeshHolder();
  const bool playing = IsApplicationPlaying();
  std::shared_ptr<Engine::Mesh> mesh = playing ? holder.InstanceMesh() : holder.SharedMesh();
  if (!mesh) {
    mesh = std::make_shared<Engine::Mesh>("Decal Mesh");
    if (playing)
      holder.SetInstanceMesh(mesh);
    else
      holder.SetSharedMesh(mesh);
  } else {
    mesh->Clear();
  }
  return *mesh;
}

void Decals::ApplyToDecalsMeshRenderer(DecalsMesh& decalsMesh, DecalsMeshRenderer& renderer) {
  Engine::Mesh& mesh = MeshOfDecalsMeshRenderer(renderer);
  if (ShaderLevelOf(*this) < kDynamicMeshShaderLevel) mesh.MarkDynamic();
  // Vertices go in before the other channels, which run parallel to them, and before the
  // triangles, which index into them.
  mesh.SetVertices(decalsMesh.Vertices());
  if (CurrentNormalsMode() != NormalsMode::None) mesh.SetNormals(decalsMesh.Normals());
  if (CurrentTangentsMode() != TangentsMode::None) mesh.SetTangents(decalsMesh.Tangents());
  if (UseVertexColors()) {
    mesh.SetColors(decalsMesh.VertexColors());
    // Each filled renderer appends one array, so the order of the arrays follows the order of
    // filling. RefreshThroughPreserved pairs them with the renderers by that order.
    if (decalsMesh.PreserveVertexColorArrays())
      decalsMesh.m_PreservedVertexColorArrays.push_back(decalsMesh.VertexColors());
  }
  mesh.SetUV(decalsMesh.UVs());
  if (decalsMesh.PreserveProjectedUVArrays()) decalsMesh.m_PreservedProjectedUVArrays.push_back(mesh.UV());
  if (CurrentUV2Mode() != UV2Mode::None) {
    mesh.SetUV2(decalsMesh.UV2s());
    if (decalsMesh.PreserveProjectedUV2Arrays())
      decalsMesh.m_PreservedProjectedUV2Arrays.push_back(mesh.UV2());
  }
  mesh.SetTriangles(decalsMesh.Triangles(), 0);
  mesh.RecalculateBounds();
}

void Decals::ApplyToDecalsMeshRenderer(DecalsMesh& decalsMesh, DecalsMeshRenderer& renderer,
                                       const DecalProjectorBase& first, const DecalProjectorBase& last) {
  // Vertex bounds are inclusive, hence the + 1: a first projector starting at vertex 100 and a
  // last one ending at 249 give 150 vertices. The projectors from first to last must lie next to
  // each other in the decals mesh.
  const size_t lowerV = static_cast<size_t>(first.m_DecalsMeshLowerVertexIndex);
  const size_t count =
      static_cast<size_t>(last.m_DecalsMeshUpperVertexIndex - first.m_DecalsMeshLowerVertexIndex + 1);
  // These are inclusive positions in the flat index list, not triangle numbers; each entry there
  // is one vertex index.
  const int lowerT = first.m_DecalsMeshLowerTriangleIndex;
  const int upperT = last.m_DecalsMeshUpperTriangleIndex;

  Engine::Mesh& mesh = MeshOfDecalsMeshRenderer(renderer);
  if (ShaderLevelOf(*this) < kDynamicMeshShaderLevel) mesh.MarkDynamic();
  mesh.SetVertices(CopyListRange(decalsMesh.Vertices(), lowerV, count));
  std::vector<int32_t> triangles;
  // An empty range has its upper bound below the lower one; the clamp keeps a negative size from
  // turning into a huge size_t.
  triangles.reserve(static_cast<size_t>(std::max(0, upperT - lowerT + 1)));
  // Indices are rebased to the copied vertices: with lowerV 100, an entry of 130 becomes 30.
  for (int t = lowerT; t <= upperT; ++t)
    triangles.push_back(decalsMesh.Triangles()[static_cast<size_t>(t)] - static_cast<int32_t>(lowerV));
  mesh.SetTriangles(std::move(triangles), 0);
  mesh.SetUV(CopyListRange(decalsMesh.UVs(), lowerV, count));
  if (decalsMesh.PreserveProjectedUVArrays()) decalsMesh.m_PreservedProjectedUVArrays.push_back(mesh.UV());
  if (CurrentUV2Mode() != UV2Mode::None && CurrentUV2Mode() != UV2Mode::Lightmapping) {
    mesh.SetUV2(CopyListRange(decalsMesh.UV2s(), lowerV, count));
    if (decalsMesh.PreserveProjectedUV2Arrays())
      decalsMesh.m_PreservedProjectedUV2Arrays.push_back(mesh.UV2());
  }
  if (CurrentNormalsMode() != NormalsMode::None)
    mesh.SetNormals(CopyListRange(decalsMesh.Normals(), lowerV, count));
  if (CurrentTangentsMode() != TangentsMode::None)
    mesh.SetTangents(CopyListRange(decalsMesh.Tangents(), lowerV, count));
  if (UseVertexColors()) {
    mesh.SetColors(CopyListRange(decalsMesh.VertexColors(), lowerV, count));
    if (decalsMesh.PreserveVertexColorArrays())
      decalsMesh.m_PreservedVertexColorArrays.push_back(mesh.Colors());
  }
  mesh.RecalculateBounds();
}

void Decals::UpdateDecalsMeshes(DecalsMesh* decalsMesh) {
  GenericDecals::UpdateDecalsMeshes(decalsMesh);
  // Must precede the split, because Ops counts every list entry as a renderer and At dereferences
  // its handle unchecked.
  ForgetDestroyedRenderers();
  // The actions handed to SplitOverRenderers: r is a position in the renderer list, while first
  // and last are projector positions, both inclusive.
  struct Ops {
    Decals& self;
    DecalsMesh& mesh;
    size_t RendererCount() const { return self.m_DecalsMeshRenderers.size(); }
    void Push() { self.PushDecalsMeshRenderer(); }
    void Pop() { self.PopDecalsMeshRenderer(); }
    DecalsMeshRenderer& At(size_t r) { return *self.m_DecalsMeshRenderers[r].Get(); }
    void FillWhole(size_t r) { self.ApplyToDecalsMeshRenderer(mesh, At(r)); }
    void FillRange(size_t r, size_t first, size_t last) {
      self.ApplyToDecalsMeshRenderer(mesh, At(r), *mesh.Projectors()[first], *mesh.Projectors()[last]);
    }
    void Empty(size_t r) { self.MeshOfDecalsMeshRenderer(At(r)); }
  } ops{*this, *decalsMesh};
  detail::SplitOverRenderers(decalsMesh->Vertices().size(), decalsMesh->Projectors(), ops);
  // Reached only when every renderer was filled without an exception.
  SetDecalsMeshesAreNotOptimized();
}

// --- refreshing colours and UVs through the preserved arrays

std::vector<Engine::Mesh*> Decals::RendererMeshes() {
  // A renderer without a mesh contributes a null entry, which RefreshThroughPreserved counts as
  // zero vertices.
  std::vector<Engine::Mesh*> meshes;
  for (DecalsMeshRenderer* r : DecalsMeshRenderers())
    meshes.push_back(r->MeshHolder()->SharedMesh().get());
  return meshes;
}

namespace {
// Copies consecutive ranges of source, one per renderer mesh (as long as that mesh's
// vertex list), into the preserved arrays and hands each to its mesh. A renderer
// that was left empty has no preserved array. Everything is checked first.
template <class T, class Set>
void RefreshThroughPreserved(const std::vector<Engine::Mesh*>& meshes, const std::vector<T>& source,
                             std::vector<std::vector<T>>& preserved, const char* mismatch, Set set) {
  // start is the position in source, used the next preserved array. Meshes of 4, 3 and 0 vertices
  // with preserved arrays of 4 and 3 take source elements 0 to 3 and 4 to 6; the third mesh is
  // skipped.
  size_t start = 0, used = 0;
  for (Engine::Mesh* mesh : meshes) {
    const size_t n = mesh ? mesh->Vertices().size() : 0;
    // An empty mesh is passed over only once the arrays have run out. While some remain, it has to
    // match an array of size zero.
    if (n == 0 && used >= preserved.size()) continue;
    // Throwing in this first pass means that no preserved array and no mesh is changed on a
    // mismatch.
    if (used >= preserved.size() || preserved[used].size() != n || start + n > source.size())
      throw Engine::InvalidOperationError(mismatch);
    start += n;
    ++used;
  }
  // The second pass repeats the same walk and skip rule, so the sizes checked above hold for each
  // copy.
  start = used = 0;
  for (Engine::Mesh* mesh : meshes) {
    const size_t n = mesh ? mesh->Vertices().size() : 0;
    if (n == 0 && used >= preserved.size()) continue;
    // Overwrites the array in place without resizing, which is valid because its size was found
    // equal to n.
    std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(start), n, preserved[used].begin());
    set(*mesh, preserved[used]);
    start += n;
    ++used;
  }
}
}  // namespace

// If colours were not preserved at the last filling, there is no array to pair with, and any
// renderer mesh that has vertices leads to the exception.
void Decals::UpdateVertexColors(DecalsMesh* decalsMesh) {
  GenericDecals::UpdateVertexColors(decalsMesh);
  ForgetDestroyedRenderers();
  RefreshThroughPreserved(
      RendererMeshes(), decalsMesh->VertexColors(), decalsMesh->m_PreservedVertexColorArrays,
      "The preserved vertex color count doesn't match the one from the decals mesh. Avoid changes on the "
      "decals mesh which affect the number of vertices, after it was used to update the decals instance as "
      "preserving arrays are used.",
      [](Engine::Mesh& m, const std::vector<Engine::Color>& a) { m.SetColors(a); });
}

// Takes the same route with the arrays stored under PreserveProjectedUVArrays. Only UVs are
// rewritten; vertices and triangles stay as the last update left them.
void Decals::UpdateProjectedUVs(DecalsMesh* decalsMesh) {
  GenericDecals::UpdateProjectedUVs(decalsMesh);
  ForgetDestroyedRenderers();
  RefreshThroughPreserved(
      RendererMeshes(), decalsMesh->UVs(), decalsMesh->m_PreservedProjectedUVArrays,
      "The preserved UV count doesn't match the one from the decals mesh. Avoid changes on the decals mesh "
      "which affect the number of vertices, after it was used to update the decals instance as preserving "
      "arrays are used.",
      [](Engine::Mesh& m, const std::vector<Engine::Vec2>& a) { m.SetUV(a); });
}

// Both fill methods store UV2 arrays only when they write that channel, so with UV2Mode::None at
// the last update there is nothing here to refresh through.
void Decals::UpdateProjectedUV2s(DecalsMesh* decalsMesh) {
  GenericDecals::UpdateProjectedUV2s(decalsMesh);
  ForgetDestroyedRenderers();
  RefreshThroughPreserved(
      RendererMeshes(), decalsMesh->UV2s(), decalsMesh->m_PreservedProjectedUV2Arrays,
      "The preserved UV2 count doesn't match the one from the decals mesh. Avoid changes on the decals mesh "
      "which affect the number of vertices, after it was used to update the decals instance as preserving "
      "arrays are used.",
      [](Engine::Mesh& m, const std::vector<Engine::Vec2>& a) { m.SetUV2(a); });
}

}  // namespace Qor::DecalSystem
