// `motorway decal`: bakes decals into a mesh file. It reads a target mesh (OBJ or
// glTF 2.0), takes projectors from the options or a JSON file, runs add -> cut ->
// offset and smoothing -> projected UVs and writes the decal mesh (OBJ or glTF),
// optionally with a PNG preview of the result. A skinned target (glTF) is baked in
// the pose its node tree gives and yields a skinned decal bound to the same bones.
#include "command.h"
#include "decal_preview.h"
#include "file_output.h"
#include "mesh_asset.h"

#include "decals/decal_baker.h"
#include "decals/skinned_decal_baker.h"
#include "platform/errors.h"
#include "platform/mesh/mesh.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Motorway {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Qor::DecalSystem::DecalBakeProjector;
using Qor::DecalSystem::DecalBaker;
using Qor::DecalSystem::DecalBakeResult;

// An option value that is a finite number (CLI11 would take "nan" and "inf").
CLI::Validator FiniteNumber() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0;
        const char* first = text.data();
        if (!text.empty() && *first == '+') ++first;
        auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
            !std::isfinite(static_cast<float>(value)))
          return fmt::format("{} is not a finite number", text);
        return {};
      },
      "FINITE");
}

CLI::Validator ScaleComponent() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = std::strtod(text.c_str(), nullptr);
        if (std::fabs(value) < DecalBaker::kMinimumScale)
          return fmt::format("{} is smaller than {}: the box needs a size", text, DecalBaker::kMinimumScale);
        return {};
      },
      "SIZE");
}

CLI::Validator UnitRange() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = std::strtod(text.c_str(), nullptr);
        if (!(value >= 0.0 && value <= 1.0)) return fmt::format("{} is not within [0, 1]", text);
        return {};
      },
      "[0, 1]");
}

// The target's lists move into the mesh: on a large target a copy costs as much as
// the bake.
Engine::Mesh TargetMesh(MeshAsset&& a, const std::string& name) {
  Engine::Mesh mesh(name);
  mesh.SetVertices(std::move(a.vertices));
  mesh.SetNormals(std::move(a.normals));  // none: the decal system recalculates them
  mesh.SetUV(std::move(a.uvs));
  mesh.SetTangents(std::move(a.tangents));
  mesh.SetTriangles(std::move(a.triangles));
  return mesh;
}

// The baked decal with only the vertices its triangles use: cutting leaves vertices
// behind that no triangle keeps (a box touching a face from inside keeps the face's
// corners and none of its triangles), and a mesh file should not carry them.
MeshAsset UsedVertices(const MeshAsset& in) {
  MeshAsset out;
  out.bones = in.bones;
  out.bindposes = in.bindposes;
  out.nodes = in.nodes;
  std::vector<int32_t> newIndex(in.vertices.size(), -1);
  out.triangles.reserve(in.triangles.size());
  for (int32_t i : in.triangles) {
    const size_t k = static_cast<size_t>(i);
    int32_t& n = newIndex[k];
    if (n < 0) {
      n = static_cast<int32_t>(out.vertices.size());
      out.vertices.push_back(in.vertices[k]);
      if (!in.normals.empty()) out.normals.push_back(in.normals[k]);
      if (!in.uvs.empty()) out.uvs.push_back(in.uvs[k]);
      if (!in.boneWeights.empty()) out.boneWeights.push_back(in.boneWeights[k]);
    }
    out.triangles.push_back(n);
  }
  return out;
}

MeshAsset AsAsset(const DecalBakeResult& r) {
  MeshAsset a;
  a.vertices = r.vertices;
  a.normals = r.normals;
  a.uvs = r.uvs;
  a.triangles = r.triangles;
  return a;
}

// The target as its bones pose it: each bone's world matrix times its bind pose,
// blended by the vertex's weights.
std::vector<Vec3> Posed(const MeshAsset& target) {
  std::vector<Engine::Mat4> skin(target.bones.size());
  for (size_t b = 0; b < skin.size(); ++b)
    skin[b] = target.nodes[static_cast<size_t>(target.bones[b])].world * target.bindposes[b];
  std::vector<Vec3> posed(target.vertices.size());
  for (size_t i = 0; i < posed.size(); ++i) {
    const Engine::BoneWeight& w = target.boneWeights[i];
    const float weights[] = {w.weight0, w.weight1, w.weight2, w.weight3};
    const int32_t bones[] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
    Engine::Vec4 sum(0.0f);
    for (int k = 0; k < 4; ++k)
      if (weights[k] > 0.0f)
        sum += weights[k] * (skin[static_cast<size_t>(bones[k])] * Engine::Vec4(target.vertices[i], 1.0f));
    posed[i] = Vec3(sum);
  }
  return posed;
}

// A skinned target: the decals are baked where its bones put it and come out in its
// bind pose, weighted to the same bones.
struct SkinnedBake {
  MeshAsset decal;                  // bind pose, for the file
  std::vector<Vec3> posedVertices;  // aligned with decal.vertices, for the preview
  std::vector<int> trianglesPerProjector;
};

SkinnedBake BakeSkinned(const MeshAsset& target, const std::vector<DecalBakeProjector>& projectors,
                        bool wrapped) {
  Engine::Mesh mesh("target");
  mesh.SetVertices(target.vertices);
  mesh.SetNormals(target.normals);
  mesh.SetUV(target.uvs);
  mesh.SetBoneWeights(target.boneWeights);
  mesh.SetBindposes(target.bindposes);
  mesh.SetTriangles(target.triangles);
  std::vector<Engine::Mat4> pose;
  for (int node : target.bones)
    pose.push_back(target.nodes[static_cast<size_t>(node)].world);
  Qor::DecalSystem::SkinnedDecalBakeResult r =
      Qor::DecalSystem::BakeSkinnedDecals(mesh, pose, projectors, wrapped);

  MeshAsset baked;
  baked.vertices = r.mesh.Vertices();
  baked.normals = r.mesh.Normals();
  baked.uvs = r.mesh.UV();
  baked.boneWeights = r.mesh.BoneWeights();
  baked.triangles = r.mesh.GetTriangles(0);
  baked.bones = target.bones;
  baked.bindposes = target.bindposes;
  baked.nodes = target.nodes;
  // the posed positions ride along as the normals of a copy, to be compacted alike
  MeshAsset posed = baked;
  posed.normals = r.posedVertices;
  SkinnedBake out;
  out.decal = UsedVertices(baked);
  out.posedVertices = UsedVertices(posed).normals;
  out.trianglesPerProjector = r.trianglesPerProjector;
  return out;
}

bool AllFinite(const MeshAsset& m) {
  auto finite = [](float v) { return std::isfinite(v); };
  for (const Vec3& v : m.vertices)
    if (!finite(v.x) || !finite(v.y) || !finite(v.z)) return false;
  for (const Vec3& v : m.normals)
    if (!finite(v.x) || !finite(v.y) || !finite(v.z)) return false;
  for (const Vec2& v : m.uvs)
    if (!finite(v.x) || !finite(v.y)) return false;
  return true;
}

struct Arguments {
  std::string input, output, projectorFile, preview;
  std::vector<float> position{0, 0, 0}, rotation{0, 0, 0}, scale{1, 1, 1}, uvRectangle{0, 0, 1, 1};
  float cullingAngle = 90.0f, meshOffset = 0.0f, smoothing = 0.0f;
  int previewSize = 768;
  bool wrapped = false;
  bool minimize = false;
};

std::vector<DecalBakeProjector> Projectors(const Arguments& a) {
  if (!a.projectorFile.empty()) {
    try {
      return DecalBaker::ParseProjectors(ReadWholeFile(a.projectorFile));
    } catch (const Engine::FormatError& e) {
      throw CommandFailed(fmt::format("{}: {}", a.projectorFile, e.what()));
    }
  }
  DecalBakeProjector p;
  p.position = Vec3(a.position[0], a.position[1], a.position[2]);
  p.rotation = Vec3(a.rotation[0], a.rotation[1], a.rotation[2]);
  p.scale = Vec3(a.scale[0], a.scale[1], a.scale[2]);
  p.cullingAngle = a.cullingAngle;
  p.meshOffset = a.meshOffset;
  p.normalsSmoothing = a.smoothing;
  p.uvRectangle.lowerLeftUV = Vec2(a.uvRectangle[0], a.uvRectangle[1]);
  p.uvRectangle.upperRightUV = Vec2(a.uvRectangle[2], a.uvRectangle[3]);
  return {p};
}

void Run(const Arguments& a) {
  // everything that can be refused is refused before the first file is written
  std::vector<DecalBakeProjector> projectors = Projectors(a);
  for (size_t i = 0; i < projectors.size(); ++i)
    DecalBaker::CheckProjector(projectors[i], i);
  MeshFormatOf(a.output);

  auto start = std::chrono::steady_clock::now();
  MeshAsset target = ReadMeshFile(a.input);
  double readMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("read %s: %zu triangles, %zu vertices%s%s (%.1f ms)\n", a.input.c_str(),
              target.triangles.size() / 3, target.vertices.size(),
              target.normals.empty() ? " (no normals: recalculated)" : "",
              target.IsSkinned() ? fmt::format(", {} bones", target.bones.size()).c_str() : "", readMs);
  if (target.IsSkinned()) {
    if (a.minimize) std::printf("skinned decals are not minimized\n");
    start = std::chrono::steady_clock::now();
    SkinnedBake bake = BakeSkinned(target, projectors, a.wrapped);
    double bakeMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (size_t i = 0; i < projectors.size(); ++i)
      std::printf("projector %zu: %d triangles\n", i + 1, bake.trianglesPerProjector[i]);
    if (!AllFinite(bake.decal))
      throw CommandFailed("the baked decal has coordinates that are not finite; nothing was written");
    WriteMeshFile(a.output, bake.decal);
    std::printf("wrote %s: %zu triangles, %zu vertices, skinned to %zu bones (baked in %.3f ms)\n",
                a.output.c_str(), bake.decal.triangles.size() / 3, bake.decal.vertices.size(),
                bake.decal.bones.size(), bakeMs);
    if (!a.preview.empty()) {
      // both drawn in the pose the decals were baked in
      Engine::Mesh posedTarget("target");
      posedTarget.SetVertices(Posed(target));
      posedTarget.SetTriangles(target.triangles);
      MeshAsset posedDecal = bake.decal;
      posedDecal.vertices = bake.posedVertices;
      posedDecal.normals.clear();
      WriteDecalPreview(a.preview, posedTarget, posedDecal, projectors, a.previewSize);
      std::printf("wrote %s\n", a.preview.c_str());
    }
    return;
  }

  Engine::Mesh mesh = TargetMesh(std::move(target), a.input);
  DecalBaker baker;
  if (a.minimize) baker.Instance().SetCurrentMeshMinimizerMode(Qor::DecalSystem::MeshMinimizerMode::Always);
  start = std::chrono::steady_clock::now();
  DecalBakeResult result = baker.Bake(mesh, projectors, a.wrapped);
  double bakeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  for (size_t i = 0; i < projectors.size(); ++i)
    std::printf("projector %zu: %d triangles\n", i + 1, result.trianglesPerProjector[i]);
  if (a.minimize) std::printf("minimized: %d vertices removed\n", result.verticesRemoved);

  MeshAsset decal = UsedVertices(AsAsset(result));
  if (!AllFinite(decal))
    throw CommandFailed("the baked decal has coordinates that are not finite; nothing was written");
  WriteMeshFile(a.output, decal);
  std::printf("wrote %s: %zu triangles, %zu vertices (baked in %.3f ms)\n", a.output.c_str(),
              decal.triangles.size() / 3, decal.vertices.size(), bakeMs);
  if (!a.preview.empty()) {
    WriteDecalPreview(a.preview, mesh, decal, projectors, a.previewSize);
    std::printf("wrote %s\n", a.preview.c_str());
  }
}

void AddDecalOptions(CLI::App& sub) {
  auto a = std::make_shared<Arguments>();
  sub.add_option("input", a->input, "target mesh: .obj, .gltf or .glb")->required()->check(CLI::ExistingFile);
  sub.add_option("-o,--output", a->output, "decal mesh to write: .obj, .gltf or .glb")->required();
  sub.add_option("--projectors", a->projectorFile,
                 "JSON file of projectors: {\"projectors\": [{\"position\": [x,y,z], \"rotation\": [x,y,z], "
                 "\"scale\": [x,y,z], \"cullingAngle\": a, \"meshOffset\": o, \"normalsSmoothing\": s, "
                 "\"uvRectangle\": [u0,v0,u1,v1]}, ...]}; replaces the single projector of the options below")
      ->check(CLI::ExistingFile);
  sub.add_option("--position", a->position, "projector position x y z (world)")
      ->expected(3)
      ->check(FiniteNumber());
  sub.add_option("--rotation", a->rotation, "projector rotation, Euler degrees x y z")
      ->expected(3)
      ->check(FiniteNumber());
  sub.add_option("--scale", a->scale, "projector box size x y z (projects along local -y, depth y)")
      ->expected(3)
      ->check(FiniteNumber() & ScaleComponent());
  sub.add_option("--culling-angle", a->cullingAngle,
                 "largest angle in degrees between a face and the projector")
      ->check(FiniteNumber());
  sub.add_option("--offset", a->meshOffset, "push the decal out along the normals by this many units")
      ->check(FiniteNumber());
  sub.add_option("--smoothing", a->smoothing, "bend the normals towards the projector's axis, 0 to 1")
      ->check(FiniteNumber() & UnitRange());
  sub.add_option("--uv-rect", a->uvRectangle, "texture rectangle u0 v0 u1 v1")
      ->expected(4)
      ->check(FiniteNumber());
  sub.add_flag("--wrapped", a->wrapped, "project UVs wrapped: steep faces are not smeared");
  sub.add_flag("--minimize", a->minimize,
               "after cutting, remove the vertices that add no shape (inside flat areas, along straight "
               "borders), within the decals instance's tolerances");
  sub.add_option("--preview", a->preview,
                 "also draw the target and the decals from the first projector's view into this PNG");
  sub.add_option("--preview-size", a->previewSize, "longer side of the preview in pixels")
      ->check(CLI::Range(16, 8192));
  sub.callback([a] { Run(*a); });
}

const Command kDecal{"decal", "Bake decals into a mesh file", &AddDecalOptions};

}  // namespace
}  // namespace Motorway
