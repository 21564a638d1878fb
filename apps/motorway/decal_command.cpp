// `motorway decal`: bakes decals into a mesh file. It reads a target mesh (OBJ),
// takes projectors from the options or a JSON file, runs add -> cut -> offset and
// smoothing -> projected UVs and writes the decal mesh as OBJ with normals and UVs.
#include "command.h"

#include "decals/decal_baker.h"
#include "platform/mesh/mesh.h"

#include <fmt/format.h>
#include <tiny_obj_loader.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace Motorway {
namespace {

using Engine::Vec2;
using Engine::Vec3;

// OBJ corners index positions, normals and texture coordinates separately; a mesh
// vertex is one distinct combination of the three.
Engine::Mesh ReadObj(const std::string& path) {
  tinyobj::ObjReader reader;
  tinyobj::ObjReaderConfig config;
  config.triangulate = true;
  if (!reader.ParseFromFile(path, config))
    throw CommandFailed(
        fmt::format("cannot read {}: {}", path, reader.Error().empty() ? "unknown error" : reader.Error()));
  const tinyobj::attrib_t& attrib = reader.GetAttrib();

  std::vector<Vec3> vertices, normals;
  std::vector<Vec2> uvs;
  std::vector<int32_t> triangles;
  std::map<std::tuple<int, int, int>, int32_t> vertexOf;
  bool allNormals = true, allUVs = true;
  for (const tinyobj::shape_t& shape : reader.GetShapes()) {
    for (const tinyobj::index_t& corner : shape.mesh.indices) {
      auto key = std::make_tuple(corner.vertex_index, corner.normal_index, corner.texcoord_index);
      auto [it, added] = vertexOf.emplace(key, static_cast<int32_t>(vertices.size()));
      if (added) {
        if (corner.vertex_index < 0 || size_t(3 * corner.vertex_index + 2) >= attrib.vertices.size())
          throw CommandFailed(fmt::format("{}: a face uses a vertex that is not in the file", path));
        const float* v = &attrib.vertices[size_t(3 * corner.vertex_index)];
        vertices.emplace_back(v[0], v[1], v[2]);
        if (corner.normal_index >= 0 && size_t(3 * corner.normal_index + 2) < attrib.normals.size()) {
          const float* n = &attrib.normals[size_t(3 * corner.normal_index)];
          normals.emplace_back(n[0], n[1], n[2]);
        } else {
          allNormals = false;
          normals.emplace_back(0.0f);
        }
        if (corner.texcoord_index >= 0 && size_t(2 * corner.texcoord_index + 1) < attrib.texcoords.size()) {
          const float* t = &attrib.texcoords[size_t(2 * corner.texcoord_index)];
          uvs.emplace_back(t[0], t[1]);
        } else {
          allUVs = false;
          uvs.emplace_back(0.0f);
        }
      }
      triangles.push_back(it->second);
    }
  }
  if (triangles.empty()) throw CommandFailed(fmt::format("{} has no faces", path));

  Engine::Mesh mesh(path);
  mesh.SetVertices(std::move(vertices));
  if (allNormals) mesh.SetNormals(std::move(normals));  // otherwise the decal system recalculates them
  if (allUVs) mesh.SetUV(std::move(uvs));
  mesh.SetTriangles(std::move(triangles));
  return mesh;
}

void WriteObj(const std::string& path, const Qor::DecalSystem::DecalBakeResult& r) {
  std::ofstream out(path);
  if (!out) throw CommandFailed(fmt::format("cannot write {}", path));
  out << "# decal mesh baked by motorway decal\n";
  for (const Vec3& v : r.vertices)
    out << fmt::format("v {} {} {}\n", v.x, v.y, v.z);
  for (const Vec3& n : r.normals)
    out << fmt::format("vn {} {} {}\n", n.x, n.y, n.z);
  for (const Vec2& t : r.uvs)
    out << fmt::format("vt {} {}\n", t.x, t.y);
  for (size_t k = 0; k + 2 < r.triangles.size(); k += 3) {
    int a = r.triangles[k] + 1, b = r.triangles[k + 1] + 1, c = r.triangles[k + 2] + 1;
    out << fmt::format("f {0}/{0}/{0} {1}/{1}/{1} {2}/{2}/{2}\n", a, b, c);
  }
  if (!out) throw CommandFailed(fmt::format("cannot write {}", path));
}

void AddDecalOptions(CLI::App& sub) {
  struct Arguments {
    std::string input, output, projectorFile;
    std::vector<float> position{0, 0, 0}, rotation{0, 0, 0}, scale{1, 1, 1}, uvRectangle{0, 0, 1, 1};
    float cullingAngle = 90.0f, meshOffset = 0.0f, smoothing = 0.0f;
    bool wrapped = false;
    bool minimize = false;
  };
  auto a = std::make_shared<Arguments>();
  sub.add_option("input", a->input, "target mesh (OBJ)")->required()->check(CLI::ExistingFile);
  sub.add_option("-o,--output", a->output, "decal mesh to write (OBJ)")->required();
  sub.add_option("--projectors", a->projectorFile,
                 "JSON file of projectors: {\"projectors\": [{\"position\": [x,y,z], \"rotation\": [x,y,z], "
                 "\"scale\": [x,y,z], \"cullingAngle\": a, \"meshOffset\": o, \"normalsSmoothing\": s, "
                 "\"uvRectangle\": [u0,v0,u1,v1]}]}; replaces the single projector of the options below")
      ->check(CLI::ExistingFile);
  sub.add_option("--position", a->position, "projector position x y z (world)")->expected(3);
  sub.add_option("--rotation", a->rotation, "projector rotation, Euler degrees x y z")->expected(3);
  sub.add_option("--scale", a->scale, "projector box size x y z (projects along local -y, depth y)")
      ->expected(3);
  sub.add_option("--culling-angle", a->cullingAngle,
                 "largest angle in degrees between a face and the projector");
  sub.add_option("--offset", a->meshOffset, "push the decal out along the normals by this many units");
  sub.add_option("--smoothing", a->smoothing, "bend the normals towards the projector's axis, 0 to 1");
  sub.add_option("--uv-rect", a->uvRectangle, "texture rectangle u0 v0 u1 v1")->expected(4);
  sub.add_flag("--wrapped", a->wrapped, "project UVs wrapped: steep faces are not smeared");
  sub.add_flag("--minimize", a->minimize,
               "after cutting, remove the vertices that add no shape (inside flat areas, along straight "
               "borders), within the decals instance's tolerances");

  sub.callback([a] {
    using Qor::DecalSystem::DecalBaker;
    std::vector<Qor::DecalSystem::DecalBakeProjector> projectors;
    if (!a->projectorFile.empty()) {
      std::ifstream in(a->projectorFile);
      std::stringstream text;
      text << in.rdbuf();
      projectors = DecalBaker::ParseProjectors(text.str());
    } else {
      Qor::DecalSystem::DecalBakeProjector p;
      p.position = Vec3(a->position[0], a->position[1], a->position[2]);
      p.rotation = Vec3(a->rotation[0], a->rotation[1], a->rotation[2]);
      p.scale = Vec3(a->scale[0], a->scale[1], a->scale[2]);
      p.cullingAngle = a->cullingAngle;
      p.meshOffset = a->meshOffset;
      p.normalsSmoothing = a->smoothing;
      p.uvRectangle.lowerLeftUV = Vec2(a->uvRectangle[0], a->uvRectangle[1]);
      p.uvRectangle.upperRightUV = Vec2(a->uvRectangle[2], a->uvRectangle[3]);
      projectors.push_back(p);
    }

    Engine::Mesh target = ReadObj(a->input);
    const size_t trianglesIn = target.GetTriangles(0).size() / 3;
    std::printf("read %s: %zu triangles, %zu vertices%s\n", a->input.c_str(), trianglesIn,
                target.Vertices().size(), target.Normals().empty() ? " (no normals: recalculated)" : "");
    DecalBaker baker;
    if (a->minimize)
      baker.Instance().SetCurrentMeshMinimizerMode(Qor::DecalSystem::MeshMinimizerMode::Always);
    auto start = std::chrono::steady_clock::now();
    Qor::DecalSystem::DecalBakeResult result = baker.Bake(target, projectors, a->wrapped);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (size_t i = 0; i < projectors.size(); ++i)
      std::printf("projector %zu: %d triangles\n", i + 1, result.trianglesPerProjector[i]);
    if (a->minimize) std::printf("minimized: %d vertices removed\n", result.verticesRemoved);
    WriteObj(a->output, result);
    std::printf("wrote %s: %zu triangles, %zu vertices (baked in %.3f ms)\n", a->output.c_str(),
                result.triangles.size() / 3, result.vertices.size(), ms);
  });
}

const Command kDecal{"decal", "Bake decals into a mesh file", &AddDecalOptions};

}  // namespace
}  // namespace Motorway
