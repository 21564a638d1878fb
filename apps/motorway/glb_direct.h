#pragma once
// The plain case of binary glTF read straight from the mapped file: static
// triangle meshes whose float positions, normals and texture coordinates and
// whose 8, 16 or 32-bit indices all lie in the file's own binary chunk, placed by
// their nodes' transforms. The asset importer takes about fifty times the time a
// pass over those bytes takes (it copies every list and allocates per face); this
// reads them in one pass each.
//
// Anything else (skins, morph targets, sparse or normalised accessors, other
// primitive modes, external buffers, required extensions) answers std::nullopt,
// and the caller reads the file through the importer. Out-of-range offsets,
// strides and indices are refused with CommandFailed, never read.
#include "mesh_asset.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Motorway {

std::optional<MeshAsset> ReadPlainGlb(const nlohmann::json& document, std::string_view binaryChunk,
                                      const std::string& path);

}  // namespace Motorway
