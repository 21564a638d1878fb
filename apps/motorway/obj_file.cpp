#include "obj_file.h"

#include "command.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Motorway {
namespace {

using Engine::Vec2;
using Engine::Vec3;

// One corner of a face: 0-based indices, -1 where the corner has no such index.
struct Corner {
  int64_t v, t, n;
};

class ObjParser {
 public:
  ObjParser(std::string_view text, const std::string& name) : text(text), name(name) {}

  MeshAsset Parse();

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw CommandFailed(fmt::format("{}:{}: {}", name, line, what));
  }

  bool AtLineEnd() {
    SkipBlanks();
    return pos >= text.size() || text[pos] == '\n' || text[pos] == '\r' || text[pos] == '#';
  }
  void SkipBlanks() {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
      ++pos;
  }
  void SkipLine() {
    size_t end = text.find('\n', pos);
    pos = end == std::string_view::npos ? text.size() : end;
  }
  float Number(const char* what);
  int64_t Index(size_t count, const char* kind);
  void ReadFace();
  int32_t VertexOf(const Corner& c);

  std::string_view text;
  const std::string& name;
  size_t pos = 0;
  size_t line = 1;

  std::vector<Vec3> positions, normals;
  std::vector<Vec2> texcoords;
  std::vector<Corner> corners;      // three per triangle, in order
  std::vector<size_t> cornerLines;  // the line of each face's first corner, per triangle
  int cornerShape = -1;             // bit 0: has t, bit 1: has n; the same for every corner
};

float ObjParser::Number(const char* what) {
  SkipBlanks();
  if (AtLineEnd()) Fail(fmt::format("{}: a number is missing", what));
  const char* first = text.data() + pos;
  const char* last = text.data() + text.size();
  if (*first == '+') ++first;  // from_chars takes no plus sign
  float value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range)
    Fail(fmt::format("{}: {} does not fit a float", what, std::string_view(first, size_t(end - first))));
  if (error != std::errc() || (end < last && *end != ' ' && *end != '\t' && *end != '\r' && *end != '\n'))
    Fail(fmt::format("{}: not a number", what));
  if (!std::isfinite(value))
    Fail(fmt::format("{}: {} is not a finite number", what, std::string_view(first, size_t(end - first))));
  pos = static_cast<size_t>(end - text.data());
  return value;
}

// An index as written (1-based, or negative: counted back from the last one read so
// far), resolved to 0-based against the count so far. Forward references are
// allowed; those are checked against the final count at the end.
int64_t ObjParser::Index(size_t count, const char* kind) {
  const char* first = text.data() + pos;
  const char* last = text.data() + text.size();
  int64_t value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range) Fail(fmt::format("{} index does not fit 64 bits", kind));
  if (error != std::errc()) Fail(fmt::format("{} index is not a number", kind));
  pos = static_cast<size_t>(end - text.data());
  if (value == 0) Fail(fmt::format("{} index 0 (indices start at 1)", kind));
  if (value > 0) return value - 1;
  if (-value > static_cast<int64_t>(count))
    Fail(fmt::format("{} index {} reaches before the first one", kind, value));
  return static_cast<int64_t>(count) + value;
}

void ObjParser::ReadFace() {
  Corner face[3];
  size_t n = 0;
  while (!AtLineEnd()) {
    Corner c{-1, -1, -1};
    c.v = Index(positions.size(), "position");
    if (pos < text.size() && text[pos] == '/') {
      ++pos;
      if (pos < text.size() && text[pos] != '/') c.t = Index(texcoords.size(), "texture coordinate");
      if (pos < text.size() && text[pos] == '/') {
        ++pos;
        c.n = Index(normals.size(), "normal");
      }
    }
    if (pos < text.size() && text[pos] != ' ' && text[pos] != '\t' && text[pos] != '\r' &&
        text[pos] != '\n' && text[pos] != '#')
      Fail("a face corner is not of the form v, v/t, v//n or v/t/n");
    const int shape = (c.t >= 0 ? 1 : 0) | (c.n >= 0 ? 2 : 0);
    if (cornerShape < 0) cornerShape = shape;
    if (shape != cornerShape) Fail("face corners mix with and without normals or texture coordinates");
    // a polygon becomes a fan around its first corner
    if (n < 3) {
      face[n++] = c;
    } else {
      face[1] = face[2];
      face[2] = c;
    }
    if (n == 3) {
      corners.insert(corners.end(), {face[0], face[1], face[2]});
      cornerLines.push_back(line);
    }
  }
  if (n < 3) Fail("a face needs at least three corners");
}

MeshAsset ObjParser::Parse() {
  while (pos < text.size()) {
    SkipBlanks();
    const char c0 = pos < text.size() ? text[pos] : '\n';
    const char c1 = pos + 1 < text.size() ? text[pos + 1] : '\n';
    const bool blankAfter = [&](size_t k) {
      return k >= text.size() || text[k] == ' ' || text[k] == '\t';
    }(pos + (c0 == 'v' && (c1 == 'n' || c1 == 't') ? 2 : 1));
    if (c0 == 'v' && c1 == ' ') {
      pos += 1;
      Vec3 p;
      p.x = Number("vertex x");
      p.y = Number("vertex y");
      p.z = Number("vertex z");
      positions.push_back(p);
      // a w, or an r g b colour, may follow: read and check it, then drop it
      while (!AtLineEnd())
        Number("vertex");
    } else if (c0 == 'v' && c1 == 'n' && blankAfter) {
      pos += 2;
      Vec3 n;
      n.x = Number("normal x");
      n.y = Number("normal y");
      n.z = Number("normal z");
      normals.push_back(n);
      if (!AtLineEnd()) Fail("a normal has three coordinates");
    } else if (c0 == 'v' && c1 == 't' && blankAfter) {
      pos += 2;
      Vec2 t;
      t.x = Number("texture u");
      t.y = AtLineEnd() ? 0.0f : Number("texture v");  // a 1D coordinate has no v
      if (!AtLineEnd()) Number("texture w");
      texcoords.push_back(t);
      if (!AtLineEnd()) Fail("a texture coordinate has at most three numbers");
    } else if (c0 == 'f' && (c1 == ' ' || c1 == '\t')) {
      pos += 1;
      ReadFace();
    } else {
      SkipLine();  // comments, groups, materials, smoothing groups, lines, points
    }
    SkipBlanks();
    if (pos < text.size() && text[pos] == '#') SkipLine();
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size()) {
      if (text[pos] != '\n') Fail("unexpected text at the end of the line");
      ++pos;
      ++line;
    }
  }
  if (corners.empty()) throw CommandFailed(fmt::format("{} has no faces", name));

  // every index within its list, in 64 bits
  for (size_t k = 0; k < corners.size(); ++k) {
    const Corner& c = corners[k];
    auto check = [&](int64_t i, size_t count, const char* kind) {
      if (i >= static_cast<int64_t>(count)) {
        line = cornerLines[k / 3];
        Fail(fmt::format("{} index {} is past the {} in the file", kind, i + 1, count));
      }
    };
    check(c.v, positions.size(), "position");
    if (c.t >= 0) check(c.t, texcoords.size(), "texture coordinate");
    if (c.n >= 0) check(c.n, normals.size(), "normal");
  }

  // the mesh vertices: one per distinct corner
  MeshAsset mesh;
  const bool hasT = cornerShape & 1, hasN = cornerShape & 2;
  mesh.triangles.resize(corners.size());
  if (!hasT && !hasN) {
    mesh.vertices = std::move(positions);
    for (size_t k = 0; k < corners.size(); ++k)
      mesh.triangles[k] = static_cast<int32_t>(corners[k].v);
  } else {
    // Most files pair each position with one texture coordinate and normal: the
    // first combination of each position is kept in a table by position, the rare
    // others in a hash map.
    struct First {
      int64_t t = -1, n = -1;
      int32_t vertex = -1;
    };
    std::vector<First> first(positions.size());
    std::unordered_map<uint64_t, int32_t> others;  // key: corner hash, collisions checked below
    std::vector<Corner> vertexCorner;
    vertexCorner.reserve(positions.size());
    auto add = [&](const Corner& c) {
      const int32_t index = static_cast<int32_t>(vertexCorner.size());
      vertexCorner.push_back(c);
      return index;
    };
    for (size_t k = 0; k < corners.size(); ++k) {
      const Corner& c = corners[k];
      First& f = first[static_cast<size_t>(c.v)];
      int32_t vertex;
      if (f.vertex < 0) {
        f = {c.t, c.n, add(c)};
        vertex = f.vertex;
      } else if (f.t == c.t && f.n == c.n) {
        vertex = f.vertex;
      } else {
        // positions, texture coordinates and normals each fit 32 bits here (checked above
        // against counts that are vector sizes of at most 2^31 elements in practice)
        uint64_t key = (static_cast<uint64_t>(c.v) * 0x9E3779B97F4A7C15ull) ^
                       (static_cast<uint64_t>(c.t + 1) << 32) ^ static_cast<uint64_t>(c.n + 1);
        auto [it, added] = others.try_emplace(key, -1);
        while (!added && !(vertexCorner[static_cast<size_t>(it->second)].v == c.v &&
                           vertexCorner[static_cast<size_t>(it->second)].t == c.t &&
                           vertexCorner[static_cast<size_t>(it->second)].n == c.n)) {
          ++key;  // a different corner with the same hash: probe the next key
          std::tie(it, added) = others.try_emplace(key, -1);
        }
        if (added) it->second = add(c);
        vertex = it->second;
      }
      mesh.triangles[k] = vertex;
    }
    if (vertexCorner.size() > static_cast<size_t>(INT32_MAX))
      throw CommandFailed(fmt::format("{} has more vertices than a mesh can hold", name));
    mesh.vertices.resize(vertexCorner.size());
    if (hasN) mesh.normals.resize(vertexCorner.size());
    if (hasT) mesh.uvs.resize(vertexCorner.size());
    for (size_t i = 0; i < vertexCorner.size(); ++i) {
      const Corner& c = vertexCorner[i];
      mesh.vertices[i] = positions[static_cast<size_t>(c.v)];
      if (hasN) mesh.normals[i] = normals[static_cast<size_t>(c.n)];
      if (hasT) mesh.uvs[i] = texcoords[static_cast<size_t>(c.t)];
    }
  }
  return mesh;
}

}  // namespace

MeshAsset ParseObj(std::string_view text, const std::string& name) {
  return ObjParser(text, name).Parse();
}

std::string FormatObj(const MeshAsset& mesh, const std::string& comment) {
  fmt::memory_buffer out;
  fmt::format_to(std::back_inserter(out), "# {}\n", comment);
  for (const Vec3& v : mesh.vertices)
    fmt::format_to(std::back_inserter(out), "v {} {} {}\n", v.x, v.y, v.z);
  for (const Vec2& t : mesh.uvs)
    fmt::format_to(std::back_inserter(out), "vt {} {}\n", t.x, t.y);
  for (const Vec3& n : mesh.normals)
    fmt::format_to(std::back_inserter(out), "vn {} {} {}\n", n.x, n.y, n.z);
  const bool t = !mesh.uvs.empty(), n = !mesh.normals.empty();
  for (size_t k = 0; k + 2 < mesh.triangles.size(); k += 3) {
    out.push_back('f');
    for (size_t c = 0; c < 3; ++c) {
      const int32_t i = mesh.triangles[k + c] + 1;
      if (t && n)
        fmt::format_to(std::back_inserter(out), " {0}/{0}/{0}", i);
      else if (n)
        fmt::format_to(std::back_inserter(out), " {0}//{0}", i);
      else if (t)
        fmt::format_to(std::back_inserter(out), " {0}/{0}", i);
      else
        fmt::format_to(std::back_inserter(out), " {}", i);
    }
    out.push_back('\n');
  }
  return fmt::to_string(out);
}

}  // namespace Motorway
