/*
 * Holds the settings of a decals instance and decides when they may change. Modes that shape
 * geometry are refused while a decals mesh is linked, and the UV, UV2, normals and tangents modes
 * can be set singly only in the Advanced projection mode; choosing another projection mode
 * overwrites these four from a preset. Atlas and material setters store first and then call a
 * virtual hook, so an override that reads RendererMaterial() sees the new state. Material and
 * rectangles come from the instance or from the referenced atlas asset, depending on the atlas
 * type.
 */
#include "decals/generic_decals_base.h"

#include "platform/engine/world.h"
#include "platform/errors.h"

namespace Qor::DecalSystem {

namespace {
struct ModePreset {
  UVMode uv;
  UV2Mode uv2;
  NormalsMode normals;
  TangentsMode tangents;
};

// The modes each projection mode stands for; Advanced leaves them as they are.
ModePreset PresetOf(ProjectionMode mode) {
  switch (mode) {
    case ProjectionMode::BumpedDiffuse:
      return {UVMode::Project, UV2Mode::None, NormalsMode::Target, TangentsMode::Project};
    case ProjectionMode::LightmappedDiffuse:
      return {UVMode::Project, UV2Mode::Lightmapping, NormalsMode::Target, TangentsMode::None};
    case ProjectionMode::LightmappedBumpedDiffuse:
      return {UVMode::Project, UV2Mode::Lightmapping, NormalsMode::Target, TangentsMode::Project};
    case ProjectionMode::BumpOfTarget:
      return {UVMode::Project, UV2Mode::TargetUV, NormalsMode::Target, TangentsMode::Target};
    case ProjectionMode::Diffuse:
    // Also catches values without a case of their own. The result equals the initial values of the
    // mode fields in the class, which a new instance has without this function being run; change
    // both together.
    default:
      return {UVMode::Project, UV2Mode::None, NormalsMode::Target, TangentsMode::None};
  }
}

constexpr const char* kEditorOnly =
    "This operation can only be executed in the editor, meaning while the application is not playing.";
}  // namespace

// Written out to leave the mesh link out of the copy. A field added to the class has to be added
// here too, or a clone silently gets its default. Material and atlas asset are shared pointers, so
// clone and source use the same objects.
GenericDecalsBase::GenericDecalsBase(const GenericDecalsBase& other)
    : Engine::Component(other),
      uvRectangles(other.uvRectangles),
      uv2Rectangles(other.uv2Rectangles),
      m_ProjectionMode(other.m_ProjectionMode),
      m_UVMode(other.m_UVMode),
      m_UV2Mode(other.m_UV2Mode),
      m_NormalsMode(other.m_NormalsMode),
      m_TangentsMode(other.m_TangentsMode),
      m_UseVertexColors(other.m_UseVertexColors),
      m_VertexColorTint(other.m_VertexColorTint),
      m_AffectSameLODOnly(other.m_AffectSameLODOnly),
      m_LightmapUpdateMode(other.m_LightmapUpdateMode),
      m_AreRenderersEditable(other.m_AreRenderersEditable),
      m_TextureAtlasType(other.m_TextureAtlasType),
      m_TextureAtlasAsset(other.m_TextureAtlasAsset),
      m_Material(other.m_Material),
      m_AreDecalsMeshesOptimized(other.m_AreDecalsMeshesOptimized),
      m_MeshAssetFolder(other.m_MeshAssetFolder) {}

Engine::Mat4 GenericDecalsBase::LocalToWorldMatrix() const {
  const Engine::SceneObject* node = CachedNode();
  return node ? node->LocalToWorldMatrix() : Engine::Mat4(1.0f);
}

Engine::Mat4 GenericDecalsBase::WorldToLocalMatrix() const {
  const Engine::SceneObject* node = CachedNode();
  return node ? node->WorldToLocalMatrix() : Engine::Mat4(1.0f);
}

bool GenericDecalsBase::IsApplicationPlaying() const {
  const Engine::SceneObject* node = CachedNode();
  return node ? node->GetWorld().IsApplicationPlaying() : Engine::IsApplicationPlaying();
}

// Setters call this before their first assignment, so a refused change leaves the instance as it
// was.
void GenericDecalsBase::RefuseWhileLinked(const char* message) const {
  if (IsLinkedWithADecalsMesh()) throw Engine::InvalidOperationError(message);
}

void GenericDecalsBase::RefuseUnlessAdvanced(const char* message) const {
  if (m_ProjectionMode != ProjectionMode::Advanced) throw Engine::InvalidOperationError(message);
}

void GenericDecalsBase::SetCurrentProjectionMode(ProjectionMode mode) {
  RefuseWhileLinked(
      "The projection mode can't be changed as long as the instance is linked with a decals mesh.");
  m_ProjectionMode = mode;
  // The previous preset becomes the starting point: after BumpedDiffuse, the tangents mode is
  // still Project until SetCurrentTangentsMode changes it.
  if (mode == ProjectionMode::Advanced) return;
  ModePreset preset = PresetOf(mode);
  m_UVMode = preset.uv;
  m_UV2Mode = preset.uv2;
  m_NormalsMode = preset.normals;
  m_TangentsMode = preset.tangents;
}

void GenericDecalsBase::SetCurrentUVMode(UVMode mode) {
  // The link is tested first, so a linked instance outside Advanced reports the link, not the
  // projection mode. The next three setters keep this order.
  RefuseWhileLinked("The uv mode can't be changed as long as the instance is linked with a decals mesh.");
  RefuseUnlessAdvanced("Setting a new uv mode is only possible in the advanced projection mode!");
  m_UVMode = mode;
}

void GenericDecalsBase::SetCurrentUV2Mode(UV2Mode mode) {
  RefuseWhileLinked("The uv2 mode can't be changed as long as the instance is linked with a decals mesh.");
  RefuseUnlessAdvanced("Setting a new uv2 mode is only possible in the advanced projection mode!");
  m_UV2Mode = mode;
}

void GenericDecalsBase::SetCurrentNormalsMode(NormalsMode mode) {
  RefuseWhileLinked(
      "The normals mode can't be changed as long as the instance is linked with a decals mesh.");
  RefuseUnlessAdvanced("Setting a new normals mode is only possible in the advanced projection mode!");
  m_NormalsMode = mode;
}

void GenericDecalsBase::SetCurrentTangentsMode(TangentsMode mode) {
  RefuseWhileLinked(
      "The tangents mode can't be changed as long as the instance is linked with a decals mesh.");
  RefuseUnlessAdvanced("Setting a new tangents mode is only possible in the advanced projection mode!");
  m_TangentsMode = mode;
}

void GenericDecalsBase::SetUseVertexColors(bool value) {
  RefuseWhileLinked(
      "The vertex color mode can't be changed as long as the instance is linked with a decals mesh.'");
  m_UseVertexColors = value;
}

void GenericDecalsBase::SetAffectSameLODOnly(bool value) {
  if (IsApplicationPlaying()) throw Engine::InvalidOperationError(kEditorOnly);
  m_AffectSameLODOnly = value;
}

void GenericDecalsBase::SetLightmapUpdateMode(LightmapUpdateMode value) {
  if (IsApplicationPlaying()) throw Engine::InvalidOperationError(kEditorOnly);
  m_LightmapUpdateMode = value;
}

void GenericDecalsBase::SetAreRenderersEditable(bool value) {
  // Stored before the hook runs: the hook takes no argument, so an override has to read the flag
  // from the instance.
  m_AreRenderersEditable = value;
  ApplyRenderersEditability();
}

void GenericDecalsBase::SetCurrentTextureAtlasType(TextureAtlasType value) {
  m_TextureAtlasType = value;
  // A change of type switches which material RendererMaterial() returns, so the renderers are
  // refreshed for either value.
  ApplyMaterialToMeshRenderers();
}

void GenericDecalsBase::SetCurrentTextureAtlasAsset(std::shared_ptr<TextureAtlas::TextureAtlasAsset> value) {
  m_TextureAtlasAsset = std::move(value);
  // Under Builtin the asset is only kept; it takes effect when the type becomes Reference, whose
  // setter applies the material.
  if (m_TextureAtlasType == TextureAtlasType::Reference) ApplyMaterialToMeshRenderers();
}

void GenericDecalsBase::SetCurrentMaterial(std::shared_ptr<Engine::Material> value) {
  m_Material = std::move(value);
  if (m_TextureAtlasType == TextureAtlasType::Builtin) ApplyMaterialToMeshRenderers();
}

std::shared_ptr<Engine::Material> GenericDecalsBase::RendererMaterial() const {
  if (m_TextureAtlasType == TextureAtlasType::Reference)
    return m_TextureAtlasAsset ? m_TextureAtlasAsset->material : nullptr;
  return m_Material;
}

const std::vector<UVRectangle>* GenericDecalsBase::CurrentUvRectangles() const {
  // The pointer leads into this instance, or below into the asset, and the caller does not own it.
  // An empty list still gives a non-null pointer.
  if (m_TextureAtlasType == TextureAtlasType::Builtin) return &uvRectangles;
  return m_TextureAtlasAsset ? &m_TextureAtlasAsset->uvRectangles : nullptr;
}

const std::vector<UVRectangle>* GenericDecalsBase::CurrentUv2Rectangles() const {
  if (m_TextureAtlasType == TextureAtlasType::Builtin) return &uv2Rectangles;
  return m_TextureAtlasAsset ? &m_TextureAtlasAsset->uv2Rectangles : nullptr;
}

}  // namespace Qor::DecalSystem
