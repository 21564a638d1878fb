#pragma once
// GenericDecalsBase: a decals instance, the component that owns one kind of decal on
// its scene node: the projection modes, the material and the texture-atlas
// rectangles. All decal geometry is stored in the node's local space (decals space).
//
// While a decals mesh is linked with the instance (it holds at least one of its
// projectors), the modes that shape that geometry are frozen: their setters raise
// an InvalidOperationError naming the mode. Every setter validates before it
// stores anything.
#include "decals/decal_types.h"
#include "platform/engine/component.h"
#include "platform/math/math.h"
#include "platform/mesh/material.h"

#include <memory>
#include <string>
#include <vector>

namespace Qor::DecalSystem {

class GenericDecalsMeshBase;

class GenericDecalsBase : public Engine::Component {
 public:
  // The largest vertex count one renderer's mesh receives (16-bit indices).
  static constexpr int c_MaximumVertexCount = 65535;

  Engine::SceneObject* CachedNode() const { return GetSceneObject(); }
  // Decals space to world and back: the node's matrices. An instance that is not
  // on a node (as in tools and tests that build meshes without a scene) sits at the
  // origin, unrotated and unscaled.
  Engine::Mat4 LocalToWorldMatrix() const;
  Engine::Mat4 WorldToLocalMatrix() const;
  // Whether the application plays: the instance's World, or the current one for an
  // instance that is not on a node.
  bool IsApplicationPlaying() const;

  ProjectionMode CurrentProjectionMode() const { return m_ProjectionMode; }
  // Every mode but Advanced applies its preset of the four modes below.
  void SetCurrentProjectionMode(ProjectionMode mode);
  UVMode CurrentUVMode() const { return m_UVMode; }
  void SetCurrentUVMode(UVMode mode);  // Advanced projection mode only
  UV2Mode CurrentUV2Mode() const { return m_UV2Mode; }
  void SetCurrentUV2Mode(UV2Mode mode);  // Advanced projection mode only
  NormalsMode CurrentNormalsMode() const { return m_NormalsMode; }
  void SetCurrentNormalsMode(NormalsMode mode);  // Advanced projection mode only
  TangentsMode CurrentTangentsMode() const { return m_TangentsMode; }
  void SetCurrentTangentsMode(TangentsMode mode);  // Advanced projection mode only
  bool UseVertexColors() const { return m_UseVertexColors; }
  void SetUseVertexColors(bool value);
  const Engine::Color& VertexColorTint() const { return m_VertexColorTint; }
  void SetVertexColorTint(const Engine::Color& value) { m_VertexColorTint = value; }

  bool AffectSameLODOnly() const { return m_AffectSameLODOnly; }
  void SetAffectSameLODOnly(bool value);  // not while the application is playing
  LightmapUpdateMode CurrentLightmapUpdateMode() const { return m_LightmapUpdateMode; }
  void SetLightmapUpdateMode(LightmapUpdateMode value);  // not while the application is playing
  bool AreRenderersEditable() const { return m_AreRenderersEditable; }
  void SetAreRenderersEditable(bool value);

  TextureAtlasType CurrentTextureAtlasType() const { return m_TextureAtlasType; }
  void SetCurrentTextureAtlasType(TextureAtlasType value);
  const std::shared_ptr<TextureAtlas::TextureAtlasAsset>& CurrentTextureAtlasAsset() const {
    return m_TextureAtlasAsset;
  }
  void SetCurrentTextureAtlasAsset(std::shared_ptr<TextureAtlas::TextureAtlasAsset> value);
  const std::shared_ptr<Engine::Material>& CurrentMaterial() const { return m_Material; }
  void SetCurrentMaterial(std::shared_ptr<Engine::Material> value);
  // The rectangles in use: the own ones for a built-in atlas, the asset's for a
  // referenced one; nullptr when a referenced atlas has no asset.
  const std::vector<UVRectangle>* CurrentUvRectangles() const;
  const std::vector<UVRectangle>* CurrentUv2Rectangles() const;

  GenericDecalsMeshBase* LinkedDecalsMesh() const { return m_LinkedDecalsMesh; }
  void SetLinkedDecalsMesh(GenericDecalsMeshBase* mesh) { m_LinkedDecalsMesh = mesh; }
  bool IsLinkedWithADecalsMesh() const { return m_LinkedDecalsMesh != nullptr; }
  bool AreDecalsMeshesOptimized() const { return m_AreDecalsMeshesOptimized; }
  virtual void OptimizeDecalsMeshes() { m_AreDecalsMeshesOptimized = true; }
  void SetDecalsMeshesAreNotOptimized() { m_AreDecalsMeshesOptimized = false; }
  const std::string& MeshAssetFolder() const { return m_MeshAssetFolder; }
  void SetMeshAssetFolder(std::string value) { m_MeshAssetFolder = std::move(value); }

  // The renderers that show the instance's decals, held by the instance types.
  // Finds the renderer children again (as when the instance is enabled).
  virtual void InitializeDecalsMeshRenderers() = 0;
  // Read from the first renderer (an IndexOutOfRangeError without one), set on all.
  virtual bool CastShadows() const = 0;
  virtual void SetCastShadows(bool value) = 0;
  virtual bool ReceiveShadows() const = 0;
  virtual void SetReceiveShadows(bool value) = 0;
  virtual bool UseLightProbes() const = 0;
  virtual void SetUseLightProbes(bool value) = 0;
  virtual Engine::SceneObject* LightProbeAnchor() const = 0;
  virtual void SetLightProbeAnchor(Engine::SceneObject* anchor) = 0;
  // The material the renderers draw with: the atlas asset's for a referenced atlas
  // (none without an asset), else the instance's own.
  std::shared_ptr<Engine::Material> RendererMaterial() const;

  std::vector<UVRectangle> uvRectangles;
  std::vector<UVRectangle> uv2Rectangles;

 protected:
  GenericDecalsBase() = default;
  GenericDecalsBase(const GenericDecalsBase& other);

  // Hooks for the instance's renderers: the material to show and whether their
  // nodes may be edited. An instance without renderers has nothing to apply.
  virtual void ApplyMaterialToMeshRenderers() {}
  virtual void ApplyRenderersEditability() {}

 private:
  void RefuseWhileLinked(const char* message) const;
  void RefuseUnlessAdvanced(const char* message) const;

  GenericDecalsMeshBase* m_LinkedDecalsMesh = nullptr;  // not copied: a clone is linked with nothing
  ProjectionMode m_ProjectionMode = ProjectionMode::Diffuse;
  UVMode m_UVMode = UVMode::Project;
  UV2Mode m_UV2Mode = UV2Mode::None;
  NormalsMode m_NormalsMode = NormalsMode::Target;
  TangentsMode m_TangentsMode = TangentsMode::None;
  bool m_UseVertexColors = false;
  Engine::Color m_VertexColorTint = Engine::Color::White();
  bool m_AffectSameLODOnly = false;
  LightmapUpdateMode m_LightmapUpdateMode = LightmapUpdateMode::Always;
  bool m_AreRenderersEditable = false;
  TextureAtlasType m_TextureAtlasType = TextureAtlasType::Builtin;
  std::shared_ptr<TextureAtlas::TextureAtlasAsset> m_TextureAtlasAsset;
  std::shared_ptr<Engine::Material> m_Material;
  bool m_AreDecalsMeshesOptimized = false;
  std::string m_MeshAssetFolder = "Assets";
};

}  // namespace Qor::DecalSystem
