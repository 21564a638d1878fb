#pragma once
// A picture of baked decals for a person to check: the target and the decals drawn
// from the first projector's point of view (orthographic, looking along its
// projection axis, its x to the right and its z up, the way the decal texture
// reads), framed on every projector's box with a margin. The target is grey,
// lit from the viewer; the decals are coloured by their texture coordinates (red
// grows with u, green with v) with their triangle edges drawn, and each box is
// outlined. Triangles are painted far to near.
#include "decals/decal_baker.h"
#include "mesh_asset.h"

#include <string>
#include <vector>

namespace Motorway {

// Writes a PNG whose longer side is `size` pixels (replacing the file only once it
// is complete); CommandFailed when it cannot.
void WriteDecalPreview(const std::string& path, const Engine::Mesh& target, const MeshAsset& decals,
                       const std::vector<Qor::DecalSystem::DecalBakeProjector>& projectors, int size);

}  // namespace Motorway
