#include "decals/decal_baker.h"

#include "platform/errors.h"
#include "platform/mesh/mesh.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace Qor::DecalSystem {

namespace {

using nlohmann::json;

[[noreturn]] void Malformed(size_t projector, const char* member, const char* what) {
  throw Engine::FormatError(fmt::format("Projector {}: \"{}\" must be {}.", projector + 1, member, what));
}

float Number(const json& value, size_t projector, const char* member) {
  if (!value.is_number() || !std::isfinite(value.get<double>()))
    Malformed(projector, member, "a finite number");
  return value.get<float>();
}

template <size_t N>
std::array<float, N> Numbers(const json& value, size_t projector, const char* member) {
  static const std::string what = fmt::format("an array of {} finite numbers", N);
  if (!value.is_array() || value.size() != N) Malformed(projector, member, what.c_str());
  std::array<float, N> out{};
  for (size_t i = 0; i < N; ++i) {
    if (!value[i].is_number() || !std::isfinite(value[i].get<double>()))
      Malformed(projector, member, what.c_str());
    out[i] = value[i].get<float>();
  }
  return out;
}

Engine::Vec3 Vector(const json& value, size_t projector, const char* member) {
  auto a = Numbers<3>(value, projector, member);
  return Engine::Vec3(a[0], a[1], a[2]);
}

}  // namespace

DecalBaker::DecalBaker() : mesh(std::make_unique<DecalsMesh>(&decals)) {}

std::vector<DecalBakeProjector> DecalBaker::ParseProjectors(const std::string& jsonText) {
  json document;
  try {
    document = json::parse(jsonText);
  } catch (const json::parse_error& e) {
    throw Engine::FormatError(fmt::format("The projector file is not valid JSON: {}", e.what()));
  }
  const json& list =
      document.is_object() && document.contains("projectors") ? document["projectors"] : document;
  if (!list.is_array() || list.empty())
    throw Engine::FormatError("The projector file must hold a non-empty array of projectors.");

  std::vector<DecalBakeProjector> out;
  static const char* kMembers[] = {"position",   "rotation",         "scale",      "cullingAngle",
                                   "meshOffset", "normalsSmoothing", "uvRectangle"};
  for (size_t i = 0; i < list.size(); ++i) {
    const json& p = list[i];
    if (!p.is_object()) throw Engine::FormatError(fmt::format("Projector {} must be an object.", i + 1));
    for (const auto& [key, value] : p.items())
      if (std::find(std::begin(kMembers), std::end(kMembers), key) == std::end(kMembers))
        throw Engine::FormatError(fmt::format("Projector {}: unknown member \"{}\".", i + 1, key));
    DecalBakeProjector d;
    if (p.contains("position")) d.position = Vector(p["position"], i, "position");
    if (p.contains("rotation")) d.rotation = Vector(p["rotation"], i, "rotation");
    if (p.contains("scale")) d.scale = Vector(p["scale"], i, "scale");
    if (p.contains("cullingAngle")) d.cullingAngle = Number(p["cullingAngle"], i, "cullingAngle");
    if (p.contains("meshOffset")) d.meshOffset = Number(p["meshOffset"], i, "meshOffset");
    if (p.contains("normalsSmoothing"))
      d.normalsSmoothing = Number(p["normalsSmoothing"], i, "normalsSmoothing");
    if (p.contains("uvRectangle")) {
      auto r = Numbers<4>(p["uvRectangle"], i, "uvRectangle");
      d.uvRectangle.lowerLeftUV = Engine::Vec2(r[0], r[1]);
      d.uvRectangle.upperRightUV = Engine::Vec2(r[2], r[3]);
    }
    out.push_back(d);
  }
  return out;
}

DecalBakeResult DecalBaker::Bake(Engine::Mesh& target, const std::vector<DecalBakeProjector>& specs,
                                 bool wrappedUVs) {
  // a box without volume cannot be inverted into projector space
  for (size_t i = 0; i < specs.size(); ++i)
    if (specs[i].scale.x == 0.0f || specs[i].scale.y == 0.0f || specs[i].scale.z == 0.0f)
      throw Engine::ArgumentError(
          fmt::format("Projector {}: the scale must not have a zero component.", i + 1));

  mesh->ClearAll();
  projectors.clear();
  decals.SetCurrentProjectionMode(ProjectionMode::Advanced);
  decals.SetCurrentUVMode(wrappedUVs ? UVMode::ProjectWrapped : UVMode::Project);
  decals.uvRectangles.clear();
  for (const DecalBakeProjector& s : specs)
    decals.uvRectangles.push_back(s.uvRectangle);

  DecalBakeResult result;
  const Engine::Mat4 identity(1.0f);
  for (size_t i = 0; i < specs.size(); ++i) {
    const DecalBakeProjector& s = specs[i];
    projectors.push_back(std::make_unique<DecalProjector>(s.position, Engine::Math::Euler(s.rotation),
                                                          s.scale, s.cullingAngle, s.meshOffset,
                                                          static_cast<int>(i), 0));
    mesh->AddProjector(projectors.back().get());
    const size_t before = mesh->Triangles().size();
    mesh->Add(&target, identity, identity);
    cutter.CutDecalsPlanes(mesh.get());
    // Thinning out belongs here, between cutting and offsetting: the instance's
    // CurrentMeshMinimizerMode() and tolerances are set for DecalsMeshMinimizer.
    if (decals.CurrentMeshMinimizerMode() == MeshMinimizerMode::Always) {
      const size_t vertices = mesh->Vertices().size();
      minimizer.MinimizeActiveProjectorOfDecalsMesh(mesh.get());
      result.verticesRemoved += static_cast<int>(vertices - mesh->Vertices().size());
    }
    mesh->OffsetActiveProjectorVertices();
    if (s.normalsSmoothing > 0.0f) mesh->SmoothActiveProjectorNormals(s.normalsSmoothing);
    result.trianglesPerProjector.push_back(static_cast<int>((mesh->Triangles().size() - before) / 3));
  }

  result.uvs = mesh->UVs();
  result.vertices = mesh->Vertices();
  result.normals = mesh->Normals();
  result.triangles = mesh->Triangles();
  return result;
}

}  // namespace Qor::DecalSystem
