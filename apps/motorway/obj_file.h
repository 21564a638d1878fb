#pragma once
// Wavefront OBJ: positions, normals and texture coordinates indexed separately per
// face corner. The reader turns each distinct (position, texture coordinate,
// normal) combination into one mesh vertex and fans polygons into triangles; it
// reads the whole file from memory in one pass.
//
// It refuses what it cannot read faithfully, naming the line: a number that is
// not finite or does not fit a float, a missing coordinate, an index of 0, one
// past the data it refers to (checked in 64 bits) or one that does not fit 64
// bits, a face of fewer than three corners, faces that give some corners normals
// or texture coordinates and others none. Statements it does not use (groups,
// materials, smoothing, lines, points) are skipped.
#include "mesh_asset.h"

#include <string>
#include <string_view>

namespace Motorway {

// `name` is used in messages ("NAME:12: ...").
MeshAsset ParseObj(std::string_view text, const std::string& name);
// One v, vt (when the mesh has UVs), vn (when it has normals) line per vertex, then
// the faces; numbers in their shortest exact form.
std::string FormatObj(const MeshAsset& mesh, const std::string& comment);

}  // namespace Motorway
