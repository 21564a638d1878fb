#pragma once
// glTF 2.0, as text (.gltf with its .bin beside it) or binary (.glb), read and
// written through the asset importer library. Every mesh of the file's scene is
// read into one: a static mesh with its node's world transform applied, a skinned
// one in its bind pose with its bones, weights (the four largest, summing to 1)
// and inverse bind matrices, plus the whole node tree. A file that mixes skinned
// and static meshes is refused.
//
// Buffers must live inside the file or beside it: a buffer URI that is absolute or
// climbs out of the file's folder is refused before anything is read.
#include "mesh_asset.h"

#include <string>

namespace Motorway {

// A plain static binary file is read directly (glb_direct.h) unless `direct` is
// false; everything else through the importer.
MeshAsset ReadGltf(const std::string& path, bool direct = true);
// A skinned mesh is written with the node tree it came with, bound to the nodes of
// the same names; a static one alone under a root node.
void WriteGltf(const std::string& path, const MeshAsset& mesh, bool binary);

}  // namespace Motorway
