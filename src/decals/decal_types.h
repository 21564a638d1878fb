#pragma once
// The vocabulary shared by the decal system: the enumerations that configure a
// decals instance (their values are stored in scene data and never change), the
// atlas entries, and the small value types used while clipping meshes.
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/math/math.h"
#include "platform/mesh/material.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Qor::DecalSystem {

enum class ProjectionMode : int32_t {
  Diffuse = 0,
  BumpedDiffuse = 1,
  LightmappedDiffuse = 2,
  LightmappedBumpedDiffuse = 3,
  BumpOfTarget = 4,
  Advanced = 5
};
enum class UVMode : int32_t { Project = 0, TargetUV = 1, TargetUV2 = 2, ProjectWrapped = 3 };
enum class UV2Mode : int32_t {
  None = 0,
  Project = 1,
  TargetUV = 2,
  TargetUV2 = 3,
  Lightmapping = 4,
  ProjectWrapped = 5
};
enum class NormalsMode : int32_t { None = 0, Target = 1 };
enum class TangentsMode : int32_t { None = 0, Project = 1, Target = 2 };
enum class MeshMinimizerMode : int32_t { Never = 0, Always = 1, OnOptimize = 2 };
enum class LightmapUpdateMode : int32_t { Always = 0, OnOptimize = 1 };
enum class DetailsMode : int32_t { Disabled = 0, AffectRenderers = 1, ExcludeRenderers = 2 };
enum class RendererInclusion : int32_t { Current = 0, CurrentAndChildren = 1 };
enum class TextureAtlasType : int32_t { Builtin = 0, Reference = 1 };
enum class RelativeVertexLocation : int32_t { Outside = -1, OnPlane = 0, Inside = 1 };

// The mode groups the mesh code branches on.
inline bool IsProjected(UVMode m) {
  return m == UVMode::Project || m == UVMode::ProjectWrapped;
}
inline bool IsProjected(UV2Mode m) {
  return m == UV2Mode::Project || m == UV2Mode::ProjectWrapped;
}
inline bool IsTargetChannel(UVMode m) {
  return m == UVMode::TargetUV || m == UVMode::TargetUV2;
}
inline bool IsTargetChannel(UV2Mode m) {
  return m == UV2Mode::TargetUV || m == UV2Mode::TargetUV2;
}

// One entry of a texture atlas: the part of the texture a decal shows.
struct UVRectangle {
  std::string name = "UVRectangle";
  Engine::Vec2 lowerLeftUV{0, 0};
  Engine::Vec2 upperRightUV{1, 1};

  // Component-wise, neither clamped nor made positive: a flipped rectangle mirrors the decal.
  Engine::Vec2 Size() const { return upperRightUV - lowerLeftUV; }
  const std::string& ToString() const { return name; }
};

// A scene node whose renderers a projector includes or excludes.
struct AffectedDetail {
  Engine::Handle<Engine::SceneObject> detailNode;
  RendererInclusion rendererInclusion = RendererInclusion::Current;
};

// A ray from origin along direction. The direction is not normalised: for an edge
// A->B it is B - A, so factor 0 is A and factor 1 is B.
struct DecalRay {
  Engine::Vec3 origin{0, 0, 0};
  Engine::Vec3 direction{0, 0, 0};

  DecalRay() = default;
  DecalRay(const Engine::Vec3& origin, const Engine::Vec3& direction)
      : origin(origin), direction(direction) {}
};

// An edge cut by a clipping plane, keyed by its unordered vertex pair: (a, b) and
// (b, a) are the same key. The new indices record which endpoint the cut replaced.
struct CutEdge {
  int32_t vertex1Index = 0;
  int32_t vertex2Index = 0;
  int32_t newVertex1Index = 0;
  int32_t newVertex2Index = 0;

  CutEdge() = default;
  CutEdge(int32_t a, int32_t b) : vertex1Index(a), vertex2Index(b), newVertex1Index(a), newVertex2Index(b) {}

  int32_t SmallerIndex() const { return std::min(vertex1Index, vertex2Index); }
  int32_t GreaterIndex() const { return std::max(vertex1Index, vertex2Index); }
  // The one index the cut replaced.
  int32_t ModifiedIndex() const {
    return vertex1Index == newVertex1Index ? newVertex2Index : newVertex1Index;
  }
  // Smaller index first, greater second; the new indices take no part.
  int CompareTo(const CutEdge& other) const {
    if (SmallerIndex() != other.SmallerIndex()) return SmallerIndex() < other.SmallerIndex() ? -1 : 1;
    if (GreaterIndex() != other.GreaterIndex()) return GreaterIndex() < other.GreaterIndex() ? -1 : 1;
    return 0;
  }
  friend bool operator<(const CutEdge& a, const CutEdge& b) { return a.CompareTo(b) < 0; }
};

}  // namespace Qor::DecalSystem

namespace TextureAtlas {

enum class UVChannelModificationEnum : int32_t { Combined = 0, Separately = 1 };

// A settings asset holding an atlas: a material and the rectangles of its texture.
struct TextureAtlasAsset {
  std::shared_ptr<Engine::Material> material;
  UVChannelModificationEnum uvChannelModification = UVChannelModificationEnum::Combined;
  std::vector<Qor::DecalSystem::UVRectangle> uvRectangles;
  std::vector<Qor::DecalSystem::UVRectangle> uv2Rectangles;
};

}  // namespace TextureAtlas
