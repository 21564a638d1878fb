/*
 * Picks the reader or writer for a mesh file from its extension alone; the content is not looked
 * at. Both directions go through MeshFormatOf, which throws for an unknown extension before any
 * file is opened. The formats' own code does the rest.
 */
#include "mesh_asset.h"

#include "command.h"
#include "file_output.h"
#include "gltf_file.h"
#include "obj_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Motorway {

MeshFormat MeshFormatOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // Taken as unsigned char because tolower is undefined for negative values, which bytes outside
  // ASCII can be.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".obj") return MeshFormat::Obj;
  if (extension == ".gltf") return MeshFormat::Gltf;
  if (extension == ".glb") return MeshFormat::Glb;
  throw CommandFailed(fmt::format("{}: unknown mesh format (use .obj, .gltf or .glb)", path));
}

MeshAsset ReadMeshFile(const std::string& path) {
  if (MeshFormatOf(path) == MeshFormat::Obj) {
    // The view points into the mapping, which must outlive the parse; the returned mesh owns its
    // data.
    MappedFile file(path);
    return ParseObj(file.View(), path);
  }
  return ReadGltf(path);
}

void WriteMeshFile(const std::string& path, const MeshAsset& mesh) {
  switch (MeshFormatOf(path)) {
    case MeshFormat::Obj:
      if (mesh.IsSkinned())
        throw CommandFailed(
            fmt::format("{}: OBJ holds no skeleton; write the skinned decal as .gltf or .glb", path));
      WriteFileReplacing(path, FormatObj(mesh, "decal mesh baked by motorway decal"));
      return;
    case MeshFormat::Gltf:
      WriteGltf(path, mesh, false);
      return;
    case MeshFormat::Glb:
      WriteGltf(path, mesh, true);
      return;
  }
}

}  // namespace Motorway
