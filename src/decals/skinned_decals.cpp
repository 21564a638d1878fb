/*
 * Shows a skinned decals mesh through a list of renderer components on child nodes of the
 * instance. UpdateDecalsMeshes lets a shared splitting routine decide how many renderers are
 * needed and which projectors go to which, and supplies the operations that push, pop, fill and
 * empty them. While filling, copies of colours and UVs may be stored in the decals mesh; the later
 * colour and UV updates write through these copies and depend on the same renderer order and
 * vertex counts. The list holds handles that can go dead, so code that indexes it prunes it first.
 */
#include "decals/skinned_decals.h"

#include "decals/decals_renderer_split.h"
#include "decals/generic_decals_impl.h"
#include "decals/skinned_decal_projector_base.h"
#include "decals/skinned_decals_mesh.h"
#include "platform/engine/world.h"
#include "platform/errors.h"
#include "platform/mesh/mesh.h"

#include <algorithm>

namespace Qor::DecalSystem {

// Emits the template's members for these three types in this translation unit, so that other units
// can link against them.
template class GenericDecals<SkinnedDecals, SkinnedDecalProjectorBase, SkinnedDecalsMesh>;

namespace {

constexpr const char* kNoRenderer = "The skinned decals instance has no renderer.";
constexpr int kDynamicMeshShaderLevel = 41;

// The node's own world has priority over the current one. With neither, the result is 45, which is
// not below kDynamicMeshShaderLevel, so meshes are then not marked dynamic.
int ShaderLevelOf(const Engine::Component& c) {
  const Engine::SceneObject* node = c.GetSceneObject();
  if (node) return node->GetWorld().device.graphicsShaderLevel;
  return Engine::World::HasCurrent() ? Engine::World::Current().device.graphicsShaderLevel : 45;
}

}  // namespace

// --- the renderer list

void SkinnedDecals::OnEnable() {
  // Renderers already present as children are picked up again, so enabling repeatedly does not
  // pile up new ones. Without a scene node the list stays empty and the push throws.
  InitializeDecalsMeshRenderers();
  if (m_SkinnedDecalsMeshRenderers.empty()) PushSkinnedDecalsMeshRenderer();
}

void SkinnedDecals::InitializeDecalsMeshRenderers() {
  m_SkinnedDecalsMeshRenderers.clear();
  const Engine::SceneObject* node = CachedNode();
  if (!node) return;
  // Looks at direct children only, which is where PushSkinnedDecalsMeshRenderer puts its nodes; a
  // renderer deeper in the hierarchy is not found. The list follows the child order.
  for (Engine::SceneObject* child : node->Children())
    if (!child->IsDestroyed())
      if (SkinnedDecalsMeshRenderer* renderer = child->GetComponent<SkinnedDecalsMeshRenderer>())
        m_SkinnedDecalsMeshRenderers.emplace_back(renderer);
}

void SkinnedDecals::ForgetDestroyedRenderers() {
  // Keeps the order of the live renderers, on which the assignment of projector ranges and
  // preserved arrays depends.
  std::erase_if(m_SkinnedDecalsMeshRenderers,
                [](const Engine::Handle<SkinnedDecalsMeshRenderer>& r) { return !r; });
}

std::vector<SkinnedDecalsMeshRenderer*> SkinnedDecals::SkinnedDecalsMeshRenderers() const {
  std::vector<SkinnedDecalsMeshRenderer*> out;
  // Dead handles are skipped but not erased, as the method is const; positions in the result can
  // therefore differ from those in the member list.
  for (const auto& r : m_SkinnedDecalsMeshRenderers)
    if (r) out.push_back(r.Get());
  return out;
}

bool SkinnedDecals::IsSkinnedDecalsMeshRenderer(const Engine::DeformedMeshRenderer* renderer) const {
  // Without this test, null would match a list entry that has no skinned renderer.
  if (!renderer) return false;
  for (const auto& r : m_SkinnedDecalsMeshRenderers)
    if (r && r->SkinnedRenderer() == renderer) return true;
  return false;
}

SkinnedDecalsMeshRenderer* SkinnedDecals::PushSkinnedDecalsMeshRenderer() {
  Engine::SceneObject* node = CachedNode();
  if (!node)
    throw Engine::InvalidOperationError("Decals renderers need the decals instance to be on a scene node.");
  Engine::SceneObject* child = node->GetWorld().CreateObject("Decals Mesh Renderer", node);
  // An identity transform under the instance's node makes the renderer's local space the same as
  // the instance's. The quaternion is given with w first, so this is no rotation.
  child->SetLocalPosition(Engine::Vec3(0.0f));
  child->SetLocalRotation(Engine::Quat(1, 0, 0, 0));
  child->SetLocalScale(Engine::Vec3(1.0f));
  child->SetLayer(node->Layer());
  child->SetEditableInEditor(AreRenderersEditable());
  // This hook is implemented by the class derived from this one and decides the concrete component
  // type.
  SkinnedDecalsMeshRenderer* renderer = AddSkinnedDecalsMeshRendererComponentToNode(child);
  m_SkinnedDecalsMeshRenderers.emplace_back(renderer);
  // The material of the atlas in use, given as every other renderer has it.
  const std::shared_ptr<Engine::Material> material = RendererMaterial();
  if (IsApplicationPlaying())
    renderer->SkinnedRenderer()->SetOwnMaterial(material);
  else
    renderer->SkinnedRenderer()->SetSharedMaterial(material);
  return renderer;
}

void SkinnedDecals::PopSkinnedDecalsMeshRenderer() {
  // Dropping dead handles first ensures that back() below refers to a live renderer.
  ForgetDestroyedRenderers();
  if (m_SkinnedDecalsMeshRenderers.empty()) return;
  SkinnedDecalsMeshRenderer* renderer = m_SkinnedDecalsMeshRenderers.back().Get();
  // The entry leaves the list before its node is destroyed, so the list never holds a renderer
  // that is waiting for its destruction.
  m_SkinnedDecalsMeshRenderers.pop_back();
  renderer->SkinnedRenderer()->SetSharedMesh(nullptr);
  Engine::SceneObject* node = renderer->GetSceneObject();
  if (IsApplicationPlaying())
    node->GetWorld().Destroy(node);
  else
    node->GetWorld().DestroyImmediate(node);
}

SkinnedDecalsMeshRenderer& SkinnedDecals::FirstRenderer() const {
  // Stands for the whole list in the getters below: the setters write the same value to every live
  // renderer, so the first one is enough to read. The getters throw when there is none, whereas
  // the setters then do nothing.
  for (const auto& r : m_SkinnedDecalsMeshRenderers)
    if (r) return *r.Get();
  throw Engine::IndexOutOfRangeError(kNoRenderer);
}

// --- renderer settings

bool SkinnedDecals::CastShadows() const {
  // Any mode other than Off reads as true, but the setter knows only On and Off; writing back a
  // true that was read replaces another mode with On.
  return FirstRenderer().SkinnedRenderer()->shadowCasting != Engine::ShadowCasting::Off;
}
void SkinnedDecals::SetCastShadows(bool value) {
  for (SkinnedDecalsMeshRenderer* r : SkinnedDecalsMeshRenderers())
    r->SkinnedRenderer()->shadowCasting = value ? Engine::ShadowCasting::On : Engine::ShadowCasting::Off;
}
bool SkinnedDecals::ReceiveShadows() const {
  return FirstRenderer().SkinnedRenderer()->receiveShadows;
}
void SkinnedDecals::SetReceiveShadows(bool value) {
  for (SkinnedDecalsMeshRenderer* r : SkinnedDecalsMeshRenderers())
    r->SkinnedRenderer()->receiveShadows = value;
}
bool SkinnedDecals::UseLightProbes() const {
  return FirstRenderer().SkinnedRenderer()->lightProbes != Engine::LightProbeMode::Off;
}
void SkinnedDecals::SetUseLightProbes(bool value) {
  // As with shadows, true always stores BlendProbes, whatever other mode was set before.
  for (SkinnedDecalsMeshRenderer* r : SkinnedDecalsMeshRenderers())
    r->SkinnedRenderer()->lightProbes =
        value ? Engine::LightProbeMode::BlendProbes : Engine::LightProbeMode::Off;
}
Engine::SceneObject* SkinnedDecals::LightProbeAnchor() const {
  return FirstRenderer().SkinnedRenderer()->probeAnchor.Get();
}
void SkinnedDecals::SetLightProbeAnchor(Engine::SceneObject* anchor) {
  for (SkinnedDecalsMeshRenderer* r : SkinnedDecalsMeshRenderers())
    r->SkinnedRenderer()->probeAnchor = anchor;
}

void SkinnedDecals::ApplyMaterialToMeshRenderers() {
  // Fetched once, so all renderers are given the same material. The choice between own and shared
  // has to match the one in PushSkinnedDecalsMeshRenderer, or renderers added later would be
  // treated differently.
  const std::shared_ptr<Engine::Material> material = RendererMaterial();
  const bool playing = IsApplicationPlaying();
  for (SkinnedDecalsMeshRenderer* r : SkinnedDecalsMeshRenderers()) {
    if (playing)
      r->SkinnedRenderer()->SetOwnMaterial(material);
    else
      r->SkinnedRenderer()->SetSharedMaterial(material);
  }
}

void SkinnedDecals::ApplyRenderersEditability() {
  for (SkinnedDecalsMeshRenderer* r : SkinnedDecalsMeshRenderers())
    r->GetSceneObject()->SetEditableInEditor(AreRenderersEditable());
}

void SkinnedDecals::OptimizeDecalsMeshes() {
  // The qualified name calls the base version; without it the method would call itself.
  GenericDecals::OptimizeDecalsMeshes();
}

// --- filling the renderers

Engine::Mesh& SkinnedDecals::MeshOfSkinnedDecalsMeshRenderer(SkinnedDecalsMeshRenderer& renderer) const {
  Engine::DeformedMeshRenderer& skinned = *renderer.SkinnedRenderer();
  // Returns an empty mesh that the renderer already holds. An existing mesh is cleared and reused,
  // so anything else that shares it sees the new contents too.
  std::shared_ptr<Engine::Mesh> mesh = skinned.SharedMesh();
  if (!mesh) {
    mesh = std::make_shared<Engine::Mesh>("Skinned Decal Mesh");
    skinned.SetSharedMesh(mesh);
  } else {
    mesh->Clear();
  }
  return *mesh;
}

void SkinnedDecals::ApplyToSkinnedDecalsMeshRenderer(SkinnedDecalsMesh& decalsMesh,
                                                     SkinnedDecalsMeshRenderer& renderer) {
  Engine::Mesh& mesh = MeshOfSkinnedDecalsMeshRenderer(renderer);
  Engine::DeformedMeshRenderer& skinned = *renderer.SkinnedRenderer();
  if (ShaderLevelOf(*this) < kDynamicMeshShaderLevel) mesh.MarkDynamic();

  // No decal: one placeholder vertex bound to the renderer's own node, and no triangles.
  if (decalsMesh.OriginalVertices().empty()) {
    mesh.SetVertices({Engine::Vec3(0.0f)});
    if (CurrentNormalsMode() != NormalsMode::None) mesh.SetNormals({Engine::Vec3(0.0f)});
    if (CurrentTangentsMode() != TangentsMode::None) mesh.SetTangents({Engine::Vec4(0.0f)});
    if (UseVertexColors()) mesh.SetColors({Engine::Color()});
    mesh.SetUV({Engine::Vec2(0.0f)});
    if (CurrentUV2Mode() != UV2Mode::None) mesh.SetUV2({Engine::Vec2(0.0f)});
    mesh.SetBoneWeights({Engine::BoneWeight{}});
    mesh.SetBindposes({Engine::Mat4(0.0f)});
    mesh.RecalculateBounds();
    skinned.bones = {Engine::Handle<Engine::SceneObject>(renderer.GetSceneObject())};
    skinned.localBounds = mesh.GetBounds();
    skinned.updateWhenOffscreen = false;
    return;
  }

  // These are the undeformed positions: the renderer applies the bones itself, so the posed ones
  // from Vertices() would be deformed twice.
  mesh.SetVertices(decalsMesh.OriginalVertices());
  if (CurrentNormalsMode() != NormalsMode::None) mesh.SetNormals(decalsMesh.Normals());
  if (CurrentTangentsMode() != TangentsMode::None) mesh.SetTangents(decalsMesh.Tangents());
  if (UseVertexColors()) {
    mesh.SetColors(decalsMesh.VertexColors());
    // The stored array is tied to this renderer by its position alone: renderers are matched with
    // arrays in list order when colours are refreshed later. The UV and UV2 arrays below follow
    // the same rule.
    if (decalsMesh.PreserveVertexColorArrays())
      decalsMesh.m_PreservedVertexColorArrays.push_back(mesh.Colors());
  }
  mesh.SetUV(decalsMesh.UVs());
  if (decalsMesh.PreserveProjectedUVArrays()) decalsMesh.m_PreservedProjectedUVArrays.push_back(mesh.UV());
  if (CurrentUV2Mode() != UV2Mode::None) {
    mesh.SetUV2(decalsMesh.UV2s());
    if (decalsMesh.PreserveProjectedUV2Arrays())
      decalsMesh.m_PreservedProjectedUV2Arrays.push_back(mesh.UV2());
  }
  mesh.SetBoneWeights(decalsMesh.BoneWeights());
  mesh.SetTriangles(decalsMesh.Triangles(), 0);
  mesh.SetBindposes(decalsMesh.BindPoses());
  mesh.RecalculateBounds();
  skinned.bones = decalsMesh.Bones();
  skinned.localBounds = mesh.GetBounds();
  skinned.updateWhenOffscreen = true;
}

void SkinnedDecals::ApplyToSkinnedDecalsMeshRenderer(SkinnedDecalsMesh& decalsMesh,
                                                     SkinnedDecalsMeshRenderer& renderer,
                                                     const SkinnedDecalProjectorBase& first,
                                                     const SkinnedDecalProjectorBase& last) {
  // The range runs from the start of the first projector to the end of the last, so the projectors
  // between them must lie next to each other in the mesh, in list order.
  const int lowerV = first.m_DecalsMeshLowerVertexIndex, upperV = last.m_DecalsMeshUpperVertexIndex;
  const int lowerT = first.m_DecalsMeshLowerTriangleIndex, upperT = last.m_DecalsMeshUpperTriangleIndex;
  Engine::Mesh& mesh = MeshOfSkinnedDecalsMeshRenderer(renderer);
  Engine::DeformedMeshRenderer& skinned = *renderer.SkinnedRenderer();
  if (ShaderLevelOf(*this) < kDynamicMeshShaderLevel) mesh.MarkDynamic();

  mesh.SetVertices(CopyListRangeToArray(decalsMesh.OriginalVertices(), lowerV, upperV));
  // The bone indices keep referring to the whole bone list, which every renderer gets.
  mesh.SetBoneWeights(CopyListRangeToArray(decalsMesh.BoneWeights(), lowerV, upperV));
  std::vector<int32_t> triangles = CopyListRangeToArray(decalsMesh.Triangles(), lowerT, upperT);
  // The copied vertices start at 0 in the new mesh, so the triangle indices move down by the start
  // of the range: with lowerV = 120, index 125 becomes 5.
  for (int32_t& index : triangles)
    index -= lowerV;
  mesh.SetTriangles(std::move(triangles), 0);
  mesh.SetUV(CopyListRangeToArray(decalsMesh.UVs(), lowerV, upperV));
  if (decalsMesh.PreserveProjectedUVArrays()) decalsMesh.m_PreservedProjectedUVArrays.push_back(mesh.UV());
  if (CurrentUV2Mode() != UV2Mode::None && CurrentUV2Mode() != UV2Mode::Lightmapping) {
    mesh.SetUV2(CopyListRangeToArray(decalsMesh.UV2s(), lowerV, upperV));
    if (decalsMesh.PreserveProjectedUV2Arrays())
      decalsMesh.m_PreservedProjectedUV2Arrays.push_back(mesh.UV2());
  }
  if (CurrentNormalsMode() != NormalsMode::None)
    mesh.SetNormals(CopyListRangeToArray(decalsMesh.Normals(), lowerV, upperV));
  if (CurrentTangentsMode() != TangentsMode::None)
    mesh.SetTangents(CopyListRangeToArray(decalsMesh.Tangents(), lowerV, upperV));
  if (UseVertexColors()) {
    mesh.SetColors(CopyListRangeToArray(decalsMesh.VertexColors(), lowerV, upperV));
    if (decalsMesh.PreserveVertexColorArrays())
      decalsMesh.m_PreservedVertexColorArrays.push_back(mesh.Colors());
  }
  // All bind poses and bones are passed on, not just those of the range, because the copied
  // weights still use indices into the full lists.
  mesh.SetBindposes(decalsMesh.BindPoses());
  mesh.RecalculateBounds();
  skinned.bones = decalsMesh.Bones();
  skinned.localBounds = mesh.GetBounds();
  skinned.updateWhenOffscreen = true;
}

void SkinnedDecals::UpdateDecalsMeshes(SkinnedDecalsMesh* decalsMesh) {
  GenericDecals::UpdateDecalsMeshes(decalsMesh);
  // Must come before the split: Ops counts and addresses renderers by list position and
  // dereferences the handle found there without testing it.
  ForgetDestroyedRenderers();
  // Adapter between the splitting routine, which knows renderers and projectors only by position,
  // and the methods above. first and last in FillRange are both included.
  struct Ops {
    SkinnedDecals& self;
    SkinnedDecalsMesh& mesh;
    size_t RendererCount() const { return self.m_SkinnedDecalsMeshRenderers.size(); }
    void Push() { self.PushSkinnedDecalsMeshRenderer(); }
    void Pop() { self.PopSkinnedDecalsMeshRenderer(); }
    SkinnedDecalsMeshRenderer& At(size_t r) { return *self.m_SkinnedDecalsMeshRenderers[r].Get(); }
    void FillWhole(size_t r) { self.ApplyToSkinnedDecalsMeshRenderer(mesh, At(r)); }
    void FillRange(size_t r, size_t first, size_t last) {
      self.ApplyToSkinnedDecalsMeshRenderer(mesh, At(r), *mesh.Projectors()[first], *mesh.Projectors()[last]);
    }
    void Empty(size_t r) {
      // Called for its effect: it clears the renderer's mesh or creates an empty one. The renderer
      // itself stays in the list with no vertices and no bones.
      self.MeshOfSkinnedDecalsMeshRenderer(At(r));
      At(r).SkinnedRenderer()->bones.clear();
    }
  } ops{*this, *decalsMesh};
  // The split is driven by the total vertex count and the projector list; since Push and Pop
  // change the renderer list while it runs, Ops reads the size anew on each call.
  detail::SplitOverRenderers(decalsMesh->Vertices().size(), decalsMesh->Projectors(), ops);
  SetDecalsMeshesAreNotOptimized();
}

// --- refreshing colours and UVs through the preserved arrays

std::vector<Engine::Mesh*> SkinnedDecals::RendererMeshes() {
  std::vector<Engine::Mesh*> meshes;
  // A renderer without a mesh contributes a null entry, which the refresh counts as zero vertices.
  for (SkinnedDecalsMeshRenderer* r : SkinnedDecalsMeshRenderers())
    meshes.push_back(r->SkinnedRenderer()->SharedMesh().get());
  return meshes;
}

namespace {
// As for static decals: consecutive ranges of source, one per renderer mesh with
// vertices that has a preserved array, checked before anything changes.
template <class T, class Set>
void RefreshThroughPreserved(const std::vector<Engine::Mesh*>& meshes, const std::vector<T>& source,
                             std::vector<std::vector<T>>& preserved, const char* mismatch, Set set) {
  // First pass, which only checks. With meshes of 100 and 60 vertices, the preserved arrays must
  // have 100 and 60 elements and source at least 160; the second mesh then takes elements 100 to
  // 159.
  size_t start = 0, used = 0;
  for (Engine::Mesh* mesh : meshes) {
    const size_t n = mesh ? mesh->Vertices().size() : 0;
    if (used >= preserved.size() && n <= 1) continue;  // emptied, or the placeholder vertex
    // Also throws when nothing was preserved during the last fill, since a mesh with two or more
    // vertices then has no array to match.
    if (used >= preserved.size() || preserved[used].size() != n || start + n > source.size())
      throw Engine::InvalidOperationError(mismatch);
    start += n;
    ++used;
  }
  // The second pass repeats the walk with the same skip test, so each mesh gets exactly the range
  // that was checked for it.
  start = used = 0;
  for (Engine::Mesh* mesh : meshes) {
    const size_t n = mesh ? mesh->Vertices().size() : 0;
    if (used >= preserved.size() && n <= 1) continue;
    // Overwrites the preserved array in place; its size was checked to be n, so it needs no
    // resizing before it is handed to the mesh.
    std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(start), n, preserved[used].begin());
    set(*mesh, preserved[used]);
    start += n;
    ++used;
  }
}
constexpr const char* kColorMismatch =
    "The preserved vertex color count doesn't match the one from the decals mesh. Avoid changes on the "
    "decals "
    "mesh which affect the number of vertices, after it was used to update the decals instance as preserving "
    "arrays are used.";
constexpr const char* kUVMismatch =
    "The preserved UV count doesn't match the one from the decals mesh. Avoid changes on the decals mesh "
    "which "
    "affect the number of vertices, after it was used to update the decals instance as preserving arrays are "
    "used.";
constexpr const char* kUV2Mismatch =
    "The preserved UV2 count doesn't match the one from the decals mesh. Avoid changes on the decals mesh "
    "which "
    "affect the number of vertices, after it was used to update the decals instance as preserving arrays are "
    "used.";
}  // namespace

void SkinnedDecals::UpdateVertexColors(SkinnedDecalsMesh* decalsMesh) {
  GenericDecals::UpdateVertexColors(decalsMesh);
  // Arrays are matched by position, so losing a renderer since the last fill can shift the
  // pairing: with arrays of 100 and 60 and the first renderer gone, the remaining mesh of 60 meets
  // the array of 100 and the update throws, leaving the meshes unchanged.
  ForgetDestroyedRenderers();
  RefreshThroughPreserved(RendererMeshes(), decalsMesh->VertexColors(),
                          decalsMesh->m_PreservedVertexColorArrays, kColorMismatch,
                          [](Engine::Mesh& m, const std::vector<Engine::Color>& a) { m.SetColors(a); });
}

void SkinnedDecals::UpdateProjectedUVs(SkinnedDecalsMesh* decalsMesh) {
  GenericDecals::UpdateProjectedUVs(decalsMesh);
  ForgetDestroyedRenderers();
  // Needs UVs preserved by an earlier UpdateDecalsMeshes with the same decals mesh, and no change
  // in vertex count since then.
  RefreshThroughPreserved(RendererMeshes(), decalsMesh->UVs(), decalsMesh->m_PreservedProjectedUVArrays,
                          kUVMismatch,
                          [](Engine::Mesh& m, const std::vector<Engine::Vec2>& a) { m.SetUV(a); });
}

void SkinnedDecals::UpdateProjectedUV2s(SkinnedDecalsMesh* decalsMesh) {
  GenericDecals::UpdateProjectedUV2s(decalsMesh);
  ForgetDestroyedRenderers();
  // Works like the UV update but with its own list of arrays, so preserving UVs alone is not
  // enough for it.
  RefreshThroughPreserved(RendererMeshes(), decalsMesh->UV2s(), decalsMesh->m_PreservedProjectedUV2Arrays,
                          kUV2Mismatch,
                          [](Engine::Mesh& m, const std::vector<Engine::Vec2>& a) { m.SetUV2(a); });
}

}  // namespace Qor::DecalSystem

// Supplies the concrete renderer type to PushSkinnedDecalsMeshRenderer, which stores the returned
// component in the list and sets its material.
Qor::DecalSystem::SkinnedDecalsMeshRenderer* DS_SkinnedDecals::AddSkinnedDecalsMeshRendererComponentToNode(
    Engine::SceneObject* node) {
  return node->AddComponent<DS_SkinnedDecalsMeshRenderer>();
}
