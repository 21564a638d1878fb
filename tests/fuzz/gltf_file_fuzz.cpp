// The glTF reader of `motorway decal` on any bytes, as a binary (.glb) or text
// (.gltf) file in a scratch folder (first byte: bit 0 text, bit 1 through the
// importer only). It answers a mesh or refuses with CommandFailed, nothing else.
// A mesh has whole triangles of indices within its vertices, per-vertex lists of
// the vertex count, and for a skinned mesh bones, bind poses and weights that
// refer to each other within range and nodes whose parents come first.
//
// A file whose buffer names a file outside its folder (absolute, or climbing out
// with "..") must never read: a canary buffer "outside.bin" waits beside the
// folder. And where the direct reader takes a binary file, the importer reads the
// same mesh from it.
#include "command.h"
#include "fuzz_support.h"
#include "gltf_file.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace {

namespace fs = std::filesystem;
using FuzzSupport::Check;
using Motorway::MeshAsset;

void CheckMesh(const MeshAsset& mesh) {
  const size_t n = mesh.vertices.size();
  Check(mesh.triangles.size() % 3 == 0, "a partial triangle");
  for (int32_t index : mesh.triangles)
    Check(index >= 0 && static_cast<size_t>(index) < n, "an index outside the vertices");
  Check(mesh.normals.empty() || mesh.normals.size() == n, "normals of another count");
  Check(mesh.uvs.empty() || mesh.uvs.size() == n, "UVs of another count");
  Check(mesh.tangents.empty() || mesh.tangents.size() == n, "tangents of another count");
  for (size_t i = 0; i < mesh.nodes.size(); ++i)
    Check(mesh.nodes[i].parent >= -1 && mesh.nodes[i].parent < static_cast<int>(i),
          "a node before its parent");
  if (!mesh.IsSkinned()) return;
  Check(mesh.boneWeights.size() == n, "bone weights of another count");
  Check(mesh.bindposes.size() == mesh.bones.size(), "bind poses of another count than the bones");
  for (int node : mesh.bones)
    Check(node >= 0 && static_cast<size_t>(node) < mesh.nodes.size(), "a bone that is not a node");
  const int bones = static_cast<int>(mesh.bones.size());
  for (const Engine::BoneWeight& w : mesh.boneWeights)
    for (int32_t b : {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3})
      Check(b >= 0 && b < bones, "a weight of a bone that does not exist");
}

std::optional<MeshAsset> Read(const std::string& path, bool direct) {
  try {
    return Motorway::ReadGltf(path, direct);
  } catch (const Motorway::CommandFailed&) {
    return std::nullopt;
  } catch (const std::exception& e) {
    FuzzSupport::Fail(std::string("an error of another kind ") + typeid(e).name() + ": " + e.what());
  }
}

// Three positions (scaled by `unit`) and three 16-bit indices, like any small buffer.
void WriteCanary(float unit) {
  std::ofstream canary(FuzzSupport::ScratchDirectory() / "outside.bin", std::ios::binary | std::ios::trunc);
  const float positions[9] = {0, 0, 0, unit, 0, 0, 0, 0, unit};
  const uint16_t indices[4] = {0, 2, 1, 0};
  canary.write(reinterpret_cast<const char*>(positions), sizeof positions);
  canary.write(reinterpret_cast<const char*>(indices), sizeof indices);
}

// Bit for bit, so that a NaN read from the file compares equal to itself.
template <class V>
bool SameBits(const std::vector<V>& a, const std::vector<V>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(V)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSupport::QuietLog();
  if (size == 0) return 0;
  const bool text = data[0] & 1, importerOnly = data[0] & 2;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  static const fs::path folder = [] {
    const fs::path f = FuzzSupport::ScratchDirectory() / "gltf";
    fs::create_directories(f);
    WriteCanary(1.0f);
    return f;
  }();
  const std::string path = (folder / (text ? "in.gltf" : "in.glb")).string();
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  const std::optional<MeshAsset> first = Read(path, !importerOnly);
  if (first) {
    CheckMesh(*first);
    if (bytes.find("outside.bin") != std::string_view::npos) {
      // read again with other bytes in the canary: the mesh must not follow them
      WriteCanary(2.0f);
      const std::optional<MeshAsset> again = Read(path, !importerOnly);
      WriteCanary(1.0f);
      Check(again && again->vertices == first->vertices, "a buffer outside the file's folder was read");
    }
  }
  if (first && !text && !importerOnly) {
    const std::optional<MeshAsset> imported = Read(path, false);
    if (imported) {
      Check(SameBits(first->vertices, imported->vertices) && SameBits(first->normals, imported->normals) &&
                SameBits(first->uvs, imported->uvs) && first->triangles == imported->triangles,
            "the direct reader and the importer read different meshes");
    }
  }
  fs::remove(path);
  return 0;
}
