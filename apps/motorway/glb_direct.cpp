/*
 * Turns a parsed glTF document and its binary chunk into one merged MeshAsset. ReadPlainGlb rules
 * out what the document's top level already shows to be unsuitable, then Gather walks the node
 * tree of one scene, multiplying transforms on the way down and appending each primitive to the
 * shared mesh. Gather gets its data through Reader, which checks references and byte ranges before
 * handing out a pointer. Two kinds of exception steer the outcome: NotPlain becomes std::nullopt,
 * so that the caller can use the importer, while CommandFailed means the file itself is refused.
 */
#include "glb_direct.h"

#include "command.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <vector>

namespace Motorway {
namespace {

using Engine::Mat4;
using Engine::Vec2;
using Engine::Vec3;
using nlohmann::json;

constexpr int kUnsignedByte = 5121, kUnsignedShort = 5123, kUnsignedInt = 5125, kFloat = 5126;

// Not the plain case: read through the importer instead.
struct NotPlain {};

// Holds references and a view only, so the document, the chunk and the path must outlive it. Bad
// is for broken files, NotPlain for those left to the importer.
struct Reader {
  const json& doc;
  std::string_view bin;
  const std::string& path;

  [[noreturn]] void Bad(const std::string& what) const {
    throw CommandFailed(fmt::format("{}: {}", path, what));
  }
  // Negative and fractional indices fail the unsigned test, and an index equal to the list's size
  // is refused as well. The result refers into the document.
  const json& At(const char* list, const json& index) const {
    if (!index.is_number_unsigned() || !doc.contains(list) || !doc[list].is_array() ||
        index.get<size_t>() >= doc[list].size())
      Bad(fmt::format("a reference into \"{}\" is not valid", list));
    return doc[list][index.get<size_t>()];
  }

  // The bytes of an accessor's elements: where the first is, the step between them.
  struct View {
    const char* first;
    size_t stride, count;
  };
  // Callers name the exact component type and shape they can copy; another one is no error but
  // NotPlain. A missing count reads as 0 and a missing or zero stride means tightly packed
  // elements.
  View Accessor(const json& index, int componentType, const char* type, size_t elementBytes) const {
    const json& a = At("accessors", index);
    if (a.contains("sparse") || a.value("normalized", false) || !a.contains("bufferView")) throw NotPlain{};
    if (a.value("componentType", 0) != componentType || a.value("type", "") != type) throw NotPlain{};
    const json& v = At("bufferViews", a["bufferView"]);
    if (v.value("buffer", 0) != 0) throw NotPlain{};
    const size_t count = a.value("count", size_t{0});
    const size_t viewOffset = v.value("byteOffset", size_t{0});
    const size_t within = a.value("byteOffset", size_t{0});
    const size_t length = v.value("byteLength", size_t{0});
    const size_t stride = v.value("byteStride", size_t{0}) ? v["byteStride"].get<size_t>() : elementBytes;
    if (stride < elementBytes) Bad("a buffer view's stride is smaller than its elements");
    // The bounds subtract from a size already known to be large enough, so a huge offset cannot
    // wrap round and pass. For the test below, a view of 36 bytes with 12-byte elements and stride
    // gives (36 - 0 - 12) / 12 = 2, so a count of 3 passes and 4 is refused.
    if (viewOffset > bin.size() || length > bin.size() - viewOffset)
      Bad("a buffer view reaches past the data");
    // the last element must end within the view
    if (count > 0 && (within > length || elementBytes > length - within ||
                      count - 1 > (length - within - elementBytes) / stride))
      Bad("an accessor reaches past its buffer view");
    // The address may be unaligned for floats or ints, which is why the callers copy elements out
    // with memcpy.
    const size_t offset = viewOffset + within;
    return {bin.data() + offset, stride, count};
  }
};

// A node's local transform, from its matrix if it has one and otherwise from translation, rotation
// and scale, each optional. An array that is too short makes at() throw a json exception, which
// ReadPlainGlb turns into CommandFailed.
Mat4 NodeMatrix(const json& node) {
  if (node.contains("matrix")) {
    const json& m = node["matrix"];
    if (!m.is_array() || m.size() != 16) throw NotPlain{};
    Mat4 out;
    // The 16 numbers run column by column: number 13 is column 3, row 1, the y of the translation.
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        out[c][r] = m[static_cast<size_t>(4 * c + r)].get<float>();
    return out;
  }
  // Each step multiplies on the right, giving T * R * S, so a point is scaled first, then rotated,
  // then moved. Another order would shear or misplace nodes.
  Mat4 out(1.0f);
  if (node.contains("translation")) {
    const json& t = node["translation"];
    out = glm::translate(out, Vec3(t.at(0).get<float>(), t.at(1).get<float>(), t.at(2).get<float>()));
  }
  if (node.contains("rotation")) {
    const json& q = node["rotation"];  // x, y, z, w
    out = out * glm::mat4_cast(Engine::Quat(q.at(3).get<float>(), q.at(0).get<float>(), q.at(1).get<float>(),
                                            q.at(2).get<float>()));
  }
  if (node.contains("scale")) {
    const json& s = node["scale"];
    out = glm::scale(out, Vec3(s.at(0).get<float>(), s.at(1).get<float>(), s.at(2).get<float>()));
  }
  return out;
}

// Collects all primitives into one mesh. It may be left half filled by an exception, as
// ReadPlainGlb then drops it.
struct Gather {
  Reader& reader;
  MeshAsset mesh;
  bool normals = true, uvs = true;  // every primitive has them so far

  // Appends one primitive: its vertices go after those already there, and its indices are shifted
  // by the same amount. A missing mode means 4, triangles.
  void Primitive(const json& p, const Mat4& world) {
    if (p.value("mode", 4) != 4 || p.contains("targets") || !p.contains("attributes")) throw NotPlain{};
    const json& attributes = p["attributes"];
    if (attributes.contains("JOINTS_0") || attributes.contains("WEIGHTS_0") ||
        !attributes.contains("POSITION"))
      throw NotPlain{};
    const Reader::View positions = reader.Accessor(attributes["POSITION"], kFloat, "VEC3", 12);
    const size_t first = mesh.vertices.size();
    const size_t n = positions.count;
    // Keeps every shifted index within int32_t, the type the triangle list stores.
    if (first + n > static_cast<size_t>(INT32_MAX)) reader.Bad("more vertices than a mesh can hold");

    // normals and texture coordinates only while every primitive has them
    normals = normals && attributes.contains("NORMAL");
    uvs = uvs && attributes.contains("TEXCOORD_0");
    // Once a primitive lacks normals, those gathered so far are dropped and the flag stays false.
    // A later primitive cannot start the list again, so it is either empty or as long as the
    // vertices. Texture coordinates follow the same rule.
    if (!normals) mesh.normals.clear();
    if (!uvs) mesh.uvs.clear();

    // Under an identity transform the values are copied as they are, without rounding or
    // renormalising.
    const bool identity = world == Mat4(1.0f);
    mesh.vertices.resize(first + n);
    for (size_t i = 0; i < n; ++i) {
      Vec3 v;
      std::memcpy(&v, positions.first + i * positions.stride, 12);
      mesh.vertices[first + i] = identity ? v : Vec3(world * Engine::Vec4(v, 1.0f));
    }
    if (normals) {
      const Reader::View view = reader.Accessor(attributes["NORMAL"], kFloat, "VEC3", 12);
      if (view.count != n) reader.Bad("a primitive has another number of normals than of positions");
      // The inverse transpose keeps normals perpendicular under uneven scale: with x scaled by 2,
      // the normal (1, 1, 0) turns into (0.5, 1, 0) before it is normalised. The w of 0 below
      // leaves the translation out.
      const Mat4 place = glm::transpose(glm::inverse(world));
      mesh.normals.resize(first + n);
      for (size_t i = 0; i < n; ++i) {
        Vec3 v;
        std::memcpy(&v, view.first + i * view.stride, 12);
        mesh.normals[first + i] = identity ? v : Engine::Math::Normalize(Vec3(place * Engine::Vec4(v, 0.0f)));
      }
    }
    if (uvs) {
      const Reader::View view = reader.Accessor(attributes["TEXCOORD_0"], kFloat, "VEC2", 8);
      if (view.count != n)
        reader.Bad("a primitive has another number of texture coordinates than of positions");
      mesh.uvs.resize(first + n);
      // v counted from the bottom, as the importer gives it (the file counts from the top)
      for (size_t i = 0; i < n; ++i) {
        Vec2 t;
        std::memcpy(&t, view.first + i * view.stride, 8);
        mesh.uvs[first + i] = Vec2(t.x, 1.0f - t.y);
      }
    }

    // the indices, each checked against the primitive's vertices
    const size_t before = mesh.triangles.size();
    // Without indices each three vertices in a row form a triangle; with 7 vertices that makes
    // two, and the last vertex is in none.
    if (!p.contains("indices")) {
      for (size_t i = 0; i + 2 < n; i += 3)
        for (size_t k = 0; k < 3; ++k)
          mesh.triangles.push_back(static_cast<int32_t>(first + i + k));
      return;
    }
    const json& a = reader.At("accessors", p["indices"]);
    // The width has to be known before Accessor is called, since that insists on one component
    // type.
    const int type = a.value("componentType", 0);
    const size_t bytes = type == kUnsignedByte    ? 1
                         : type == kUnsignedShort ? 2
                         : type == kUnsignedInt   ? 4
                                                  : 0;
    if (bytes == 0) reader.Bad("indices are not unsigned bytes, shorts or ints");
    const Reader::View view = reader.Accessor(p["indices"], type, "SCALAR", bytes);
    // Rounds down to whole triangles: 8 indices give 6 entries.
    mesh.triangles.resize(before + view.count / 3 * 3);
    for (size_t i = 0; i < view.count / 3 * 3; ++i) {
      uint32_t index = 0;
      const char* at = view.first + i * view.stride;
      // Through uint8_t, because a plain char may be signed and would turn 200 into a negative
      // number.
      if (bytes == 1) index = static_cast<uint8_t>(*at);
      if (bytes == 2) {
        uint16_t s;
        std::memcpy(&s, at, 2);
        index = s;
      }
      if (bytes == 4) std::memcpy(&index, at, 4);
      // Checked before the shift: past the primitive's own vertices, an index could land on those
      // of another primitive and go unnoticed.
      if (index >= n) reader.Bad(fmt::format("index {} is past the {} vertices of its primitive", index, n));
      mesh.triangles[before + i] = static_cast<int32_t>(first + index);
    }
  }

  // Adds a node's mesh and then its children, under parent * local. A mesh used by two nodes is
  // added twice, once in each place. Roots start at depth 0, and the limit is what ends the
  // recursion if a node is its own descendant.
  void Node(const json& index, const Mat4& parent, int depth) {
    if (depth > 64) reader.Bad("the node tree is deeper than 64 (or has a cycle)");
    const json& node = reader.At("nodes", index);
    if (node.contains("skin")) throw NotPlain{};
    const Mat4 world = parent * NodeMatrix(node);
    if (node.contains("mesh")) {
      const json& m = reader.At("meshes", node["mesh"]);
      if (!m.contains("primitives") || !m["primitives"].is_array()) reader.Bad("a mesh has no primitives");
      for (const json& p : m["primitives"])
        Primitive(p, world);
    }
    if (node.contains("children"))
      for (const json& child : node["children"])
        Node(child, world, depth + 1);
  }
};

}  // namespace

std::optional<MeshAsset> ReadPlainGlb(const json& doc, std::string_view binaryChunk,
                                      const std::string& path) {
  try {
    if (doc.contains("extensionsRequired") || doc.contains("skins")) return std::nullopt;
    if (!doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty()) return std::nullopt;
    if (doc.contains("buffers"))
      for (const json& b : doc["buffers"])
        if (b.contains("uri")) return std::nullopt;
    Reader reader{doc, binaryChunk, path};
    // The default index must be unsigned: json(0) would be a signed number, which At refuses.
    const json& scene = reader.At("scenes", doc.contains("scene") ? doc["scene"] : json(0u));
    Gather gather{reader, {}};
    if (scene.contains("nodes"))
      for (const json& node : scene["nodes"])
        gather.Node(node, Mat4(1.0f), 0);
    // Tested after the transforms, so this also catches finite input that overflowed when it was
    // multiplied.
    for (const Vec3& v : gather.mesh.vertices)
      if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        throw CommandFailed(fmt::format("{}: a vertex position is not finite", path));
    for (const Vec3& v : gather.mesh.normals)
      if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        throw CommandFailed(fmt::format("{}: a vertex normal is not finite", path));
    if (gather.mesh.triangles.empty()) throw CommandFailed(fmt::format("{} has no triangles", path));
    return std::move(gather.mesh);
  } catch (const NotPlain&) {
    // Nothing gathered so far is passed on, so the importer starts afresh.
    return std::nullopt;
  } catch (const json::exception& e) {
    throw CommandFailed(
        fmt::format("{}: the glTF JSON does not have the expected form ({})", path, e.what()));
  }
}

}  // namespace Motorway
