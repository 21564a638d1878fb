#include "obj_file.h"

#include "command.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Motorway {
namespace {

using Engine::Vec2;
using Engine::Vec3;

// One corner of a face: 0-based indices, -1 where the corner has no such index.
// An index of kHuge or more is past any list a mesh can hold; the value as written
// is kept aside for the message (HugeIndex).
struct Corner {
  int32_t v, t, n;
};
constexpr int32_t kHuge = INT32_MAX;
struct HugeIndex {
  size_t line;
  int kind;  // 0 position, 1 texture coordinate, 2 normal
  int64_t value;
};

// What a line holds, from its first word; the counting pass and the parser agree on it.
enum class LineKind { Position, Normal, Texcoord, Face, Other };

LineKind KindOf(std::string_view text, size_t pos) {
  auto blank = [&](size_t k) { return k < text.size() && (text[k] == ' ' || text[k] == '\t'); };
  while (blank(pos))
    ++pos;
  if (pos >= text.size()) return LineKind::Other;
  if (text[pos] == 'v') {
    if (blank(pos + 1)) return LineKind::Position;
    if (pos + 1 < text.size() && text[pos + 1] == 'n' && blank(pos + 2)) return LineKind::Normal;
    if (pos + 1 < text.size() && text[pos + 1] == 't' && blank(pos + 2)) return LineKind::Texcoord;
  }
  if (text[pos] == 'f' && blank(pos + 1)) return LineKind::Face;
  return LineKind::Other;
}

// One piece of the file, cut at a line end, with what the lines before it hold.
struct ObjChunk {
  std::string_view text;
  size_t firstLine = 1;
  size_t positionsBefore = 0, normalsBefore = 0, texcoordsBefore = 0;

  // Each chunk writes its lines' positions, normals and texture coordinates into
  // the file's lists at its own place (the counts before it), so they need no joining.
  template <class T>
  struct Slice {
    T* at = nullptr;
    size_t size = 0, capacity = 0;
    void push_back(const T& value) {
      if (size == capacity) throw std::logic_error("OBJ chunk: more entries than counted");
      at[size++] = value;
    }
  };
  Slice<Vec3> positions, normals;
  Slice<Vec2> texcoords;
  std::vector<Corner> corners;      // three per triangle, in order
  std::vector<size_t> cornerLines;  // the line of each triangle's face
  std::vector<HugeIndex> huge;
  int cornerShape = -1;  // bit 0: has t, bit 1: has n; the same for every corner
  size_t firstFaceLine = 0;
  std::string error;  // the first fault, with its line; the chunk stops there
};

class ObjParser {
 public:
  ObjParser(ObjChunk& chunk, const std::string& name)
      : text(chunk.text), name(name), line(chunk.firstLine), out(chunk) {}

  void Parse();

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
  int32_t Stored(int64_t index, int kind) {
    if (index < kHuge) return static_cast<int32_t>(index);
    out.huge.push_back({line, kind, index});
    return kHuge;
  }
  void ReadFace();

  std::string_view text;
  const std::string& name;
  size_t pos = 0;
  size_t line;
  ObjChunk& out;
};

float ObjParser::Number(const char* what) {
  SkipBlanks();
  if (AtLineEnd()) Fail(fmt::format("{}: a number is missing", what));
  const char* first = text.data() + pos;
  const char* last = text.data() + text.size();
  if (*first == '+') ++first;  // from_chars takes no plus sign
  float value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range) {
    // too small for a float is zero (or a denormal); too large is refused
    double wide = 0;
    auto [wideEnd, wideError] = std::from_chars(first, last, wide);
    if (wideError == std::errc() && std::fabs(wide) < 1.0) {
      value = static_cast<float>(wide);
      end = wideEnd;
      error = std::errc();
    } else {
      Fail(fmt::format("{}: {} does not fit a float", what, std::string_view(first, size_t(end - first))));
    }
  }
  if (error != std::errc() || (end < last && *end != ' ' && *end != '\t' && *end != '\r' && *end != '\n'))
    Fail(fmt::format("{}: not a number", what));
  if (!std::isfinite(value))
    Fail(fmt::format("{}: {} is not a finite number", what, std::string_view(first, size_t(end - first))));
  pos = static_cast<size_t>(end - text.data());
  return value;
}

// No file holds this many of anything; beyond it an index is refused at once.
constexpr int64_t kLargestIndex = int64_t{1} << 59;

// An index as written (1-based, or negative: counted back from the last one read so
// far), resolved to 0-based against the count so far. Forward references are
// allowed; those are checked against the final count at the end.
int64_t ObjParser::Index(size_t count, const char* kind) {
  const char* first = text.data() + pos;
  const char* last = text.data() + text.size();
  // the common case inline: up to 18 digits cannot overflow 64 bits
  const char* p = first;
  uint64_t digits = 0;
  while (p < last && p - first < 18 && static_cast<unsigned char>(*p - '0') < 10)
    digits = digits * 10 + static_cast<uint64_t>(*p++ - '0');
  if (p > first && (p == last || static_cast<unsigned char>(*p - '0') >= 10)) {
    pos = static_cast<size_t>(p - text.data());
    if (digits == 0) Fail(fmt::format("{} index 0 (indices start at 1)", kind));
    if (static_cast<int64_t>(digits) > kLargestIndex)
      Fail(fmt::format("{} index {} is past anything a file can hold", kind, digits));
    return static_cast<int64_t>(digits) - 1;
  }
  int64_t value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range) Fail(fmt::format("{} index does not fit 64 bits", kind));
  if (error != std::errc()) Fail(fmt::format("{} index is not a number", kind));
  pos = static_cast<size_t>(end - text.data());
  if (value == 0) Fail(fmt::format("{} index 0 (indices start at 1)", kind));
  if (value > kLargestIndex) Fail(fmt::format("{} index {} is past anything a file can hold", kind, value));
  if (value > 0) return value - 1;
  if (value < -static_cast<int64_t>(count))
    Fail(fmt::format("{} index {} reaches before the first one", kind, value));
  return static_cast<int64_t>(count) + value;
}

void ObjParser::ReadFace() {
  Corner face[3];
  size_t n = 0;
  while (!AtLineEnd()) {
    Corner c{-1, -1, -1};
    c.v = Stored(Index(out.positionsBefore + out.positions.size, "position"), 0);
    if (pos < text.size() && text[pos] == '/') {
      ++pos;
      if (pos < text.size() && text[pos] != '/')
        c.t = Stored(Index(out.texcoordsBefore + out.texcoords.size, "texture coordinate"), 1);
      if (pos < text.size() && text[pos] == '/') {
        ++pos;
        c.n = Stored(Index(out.normalsBefore + out.normals.size, "normal"), 2);
      }
    }
    if (pos < text.size() && text[pos] != ' ' && text[pos] != '\t' && text[pos] != '\r' &&
        text[pos] != '\n' && text[pos] != '#')
      Fail("a face corner is not of the form v, v/t, v//n or v/t/n");
    const int shape = (c.t >= 0 ? 1 : 0) | (c.n >= 0 ? 2 : 0);
    if (out.cornerShape < 0) {
      out.cornerShape = shape;
      out.firstFaceLine = line;
    }
    if (shape != out.cornerShape) Fail("face corners mix with and without normals or texture coordinates");
    // a polygon becomes a fan around its first corner
    if (n < 3) {
      face[n++] = c;
    } else {
      face[1] = face[2];
      face[2] = c;
    }
    if (n == 3) {
      out.corners.insert(out.corners.end(), {face[0], face[1], face[2]});
      out.cornerLines.push_back(line);
    }
  }
  if (n < 3) Fail("a face needs at least three corners");
}

void ObjParser::Parse() {
  while (pos < text.size()) {
    switch (KindOf(text, pos)) {
      case LineKind::Position: {
        SkipBlanks();
        pos += 1;
        Vec3 p;
        p.x = Number("vertex x");
        p.y = Number("vertex y");
        p.z = Number("vertex z");
        out.positions.push_back(p);
        // a w, or an r g b colour, may follow: read and check it, then drop it
        while (!AtLineEnd())
          Number("vertex");
        break;
      }
      case LineKind::Normal: {
        SkipBlanks();
        pos += 2;
        Vec3 n;
        n.x = Number("normal x");
        n.y = Number("normal y");
        n.z = Number("normal z");
        out.normals.push_back(n);
        if (!AtLineEnd()) Fail("a normal has three coordinates");
        break;
      }
      case LineKind::Texcoord: {
        SkipBlanks();
        pos += 2;
        Vec2 t;
        t.x = Number("texture u");
        t.y = AtLineEnd() ? 0.0f : Number("texture v");  // a 1D coordinate has no v
        if (!AtLineEnd()) Number("texture w");
        out.texcoords.push_back(t);
        if (!AtLineEnd()) Fail("a texture coordinate has at most three numbers");
        break;
      }
      case LineKind::Face:
        SkipBlanks();
        pos += 1;
        ReadFace();
        break;
      case LineKind::Other:
        SkipLine();  // comments, groups, materials, smoothing groups, lines, points
        break;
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
}

// What each chunk's lines hold, so that every chunk can start with the counts
// before it. A plain scan from line start to line start.
void CountLines(ObjChunk& chunk, size_t& lines, size_t& positions, size_t& normals, size_t& texcoords,
                size_t& faces) {
  std::string_view t = chunk.text;
  size_t pos = 0;
  while (pos < t.size()) {
    switch (KindOf(t, pos)) {
      case LineKind::Position:
        ++positions;
        break;
      case LineKind::Normal:
        ++normals;
        break;
      case LineKind::Texcoord:
        ++texcoords;
        break;
      case LineKind::Face:
        ++faces;  // sizes the corner lists (a triangle's three corners at least)
        break;
      default:
        break;
    }
    size_t end = t.find('\n', pos);
    if (end == std::string_view::npos) break;
    ++lines;
    pos = end + 1;
  }
}

// Large files are read by several threads, each a run of whole lines: first each
// counts what its lines hold, then each parses its run knowing the counts before
// it, so relative indices and line numbers come out as in one pass.
constexpr size_t kChunkBytes = size_t{4} << 20;

struct ObjLists {
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> texcoords;
};

std::vector<ObjChunk> ParseChunks(std::string_view text, const std::string& name, ObjLists& lists) {
  const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
  const size_t count = std::clamp<size_t>(text.size() / kChunkBytes, 1, threads);
  std::vector<ObjChunk> chunks(count);
  lists.positions.clear();
  lists.normals.clear();
  lists.texcoords.clear();
  size_t begin = 0;
  for (size_t k = 0; k < count; ++k) {
    size_t end = k + 1 == count ? text.size() : std::max(begin, text.size() * (k + 1) / count);
    if (end < text.size()) {
      size_t newline = text.find('\n', end);
      end = newline == std::string_view::npos ? text.size() : newline + 1;
    }
    chunks[k].text = text.substr(begin, end - begin);
    begin = end;
  }
  auto run = [&](auto&& work) {
    std::vector<std::thread> pool;
    for (size_t k = 1; k < count; ++k)
      pool.emplace_back(work, k);
    work(0);
    for (std::thread& t : pool)
      t.join();
  };
  {
    struct Counts {
      size_t lines = 0, positions = 0, normals = 0, texcoords = 0, faces = 0;
    };
    std::vector<Counts> counts(count);
    run([&](size_t k) {
      Counts& n = counts[k];
      CountLines(chunks[k], n.lines, n.positions, n.normals, n.texcoords, n.faces);
      // sized once: a triangle per face line (polygons add to it)
      chunks[k].corners.reserve(3 * n.faces);
      chunks[k].cornerLines.reserve(n.faces);
    });
    for (size_t k = 1; k < count; ++k) {
      chunks[k].firstLine = chunks[k - 1].firstLine + counts[k - 1].lines;
      chunks[k].positionsBefore = chunks[k - 1].positionsBefore + counts[k - 1].positions;
      chunks[k].normalsBefore = chunks[k - 1].normalsBefore + counts[k - 1].normals;
      chunks[k].texcoordsBefore = chunks[k - 1].texcoordsBefore + counts[k - 1].texcoords;
    }
    const ObjChunk& last = chunks.back();
    const Counts& lastCount = counts.back();
    lists.positions.resize(last.positionsBefore + lastCount.positions);
    lists.normals.resize(last.normalsBefore + lastCount.normals);
    lists.texcoords.resize(last.texcoordsBefore + lastCount.texcoords);
    for (size_t k = 0; k < count; ++k) {
      chunks[k].positions = {lists.positions.data() + chunks[k].positionsBefore, 0, counts[k].positions};
      chunks[k].normals = {lists.normals.data() + chunks[k].normalsBefore, 0, counts[k].normals};
      chunks[k].texcoords = {lists.texcoords.data() + chunks[k].texcoordsBefore, 0, counts[k].texcoords};
    }
  }
  run([&](size_t k) {
    try {
      ObjParser(chunks[k], name).Parse();
    } catch (const std::exception& e) {
      chunks[k].error = e.what();
    }
  });
  return chunks;
}

MeshAsset Build(std::vector<ObjChunk>& chunks, ObjLists& lists, const std::string& name) {
  // the first fault in file order: a chunk's own, or corners shaped unlike the chunks' before
  int cornerShape = -1;
  for (const ObjChunk& c : chunks) {
    if (!c.error.empty()) throw CommandFailed(c.error);
    if (c.cornerShape < 0) continue;
    if (cornerShape < 0) cornerShape = c.cornerShape;
    if (c.cornerShape != cornerShape)
      throw CommandFailed(fmt::format(
          "{}:{}: face corners mix with and without normals or texture coordinates", name, c.firstFaceLine));
  }
  std::vector<Vec3>& positions = lists.positions;
  std::vector<Vec3>& normals = lists.normals;
  std::vector<Vec2>& texcoords = lists.texcoords;
  size_t cornerCount = 0;
  for (const ObjChunk& c : chunks)
    cornerCount += c.corners.size();
  // corner k of the file, over the chunks in order
  auto forEachCorner = [&](auto&& visit) {
    size_t k = 0;
    for (const ObjChunk& chunk : chunks)
      for (size_t j = 0; j < chunk.corners.size(); ++j, ++k)
        visit(k, chunk.corners[j], chunk, j);
  };
  size_t line = 0;
  if (positions.size() >= static_cast<size_t>(kHuge) || normals.size() >= static_cast<size_t>(kHuge) ||
      texcoords.size() >= static_cast<size_t>(kHuge))
    throw CommandFailed(fmt::format("{} holds more than a mesh can", name));
  auto Fail = [&](const std::string& what) {
    throw CommandFailed(fmt::format("{}:{}: {}", name, line, what));
  };

  if (cornerCount == 0) throw CommandFailed(fmt::format("{} has no faces", name));

  // every index within its list (in 64 bits as written), checked in file order as
  // the corners are turned into vertices below
  const size_t positionCount = positions.size(), normalCount = normals.size(),
               texcoordCount = texcoords.size();
  auto checkCorner = [&](const Corner& c, const ObjChunk& chunk, size_t j) {
    auto check = [&](int32_t i, size_t count, int kind) {
      if (i < static_cast<int64_t>(count)) return;
      static const char* kKinds[] = {"position", "texture coordinate", "normal"};
      line = chunk.cornerLines[j / 3];
      int64_t written = int64_t{i} + 1;
      if (i == kHuge)
        for (const HugeIndex& h : chunk.huge)
          if (h.line == line && h.kind == kind) written = h.value + 1;
      Fail(fmt::format("{} index {} is past the {} in the file", kKinds[kind], written, count));
    };
    check(c.v, positionCount, 0);
    if (c.t >= 0) check(c.t, texcoordCount, 1);
    if (c.n >= 0) check(c.n, normalCount, 2);
  };

  // the mesh vertices: one per distinct corner
  MeshAsset mesh;
  const bool hasT = cornerShape & 1, hasN = cornerShape & 2;
  mesh.triangles.resize(cornerCount);
  if (!hasT && !hasN) {
    mesh.vertices = std::move(positions);
    forEachCorner([&](size_t k, const Corner& c, const ObjChunk& chunk, size_t j) {
      checkCorner(c, chunk, j);
      mesh.triangles[k] = c.v;
    });
  } else {
    // Most files pair each position with one texture coordinate and normal: the
    // first combination of each position is kept in a table by position, the rare
    // others in a hash map.
    struct First {
      int32_t t = -1, n = -1;
      int32_t vertex = -1;
    };
    std::vector<First> first(positions.size());
    std::unordered_map<uint64_t, int32_t> others;  // key: corner hash, collisions checked below
    std::vector<Corner> vertexCorner;
    vertexCorner.reserve(positions.size());
    // whether vertex i is position i with normal i and texture coordinate i, as files
    // written from an indexed mesh have it: then the lists are the mesh's as they are
    bool sameOrder = true;
    auto add = [&](const Corner& c) {
      const int32_t index = static_cast<int32_t>(vertexCorner.size());
      sameOrder = sameOrder && c.v == index && (!hasN || c.n == index) && (!hasT || c.t == index);
      vertexCorner.push_back(c);
      return index;
    };
    forEachCorner([&](size_t k, const Corner& c, const ObjChunk& chunk, size_t j) {
      checkCorner(c, chunk, j);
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
    });
    if (vertexCorner.size() > static_cast<size_t>(INT32_MAX))
      throw CommandFailed(fmt::format("{} has more vertices than a mesh can hold", name));
    const size_t n = vertexCorner.size();
    if (sameOrder && positions.size() == n && (!hasN || normals.size() == n) &&
        (!hasT || texcoords.size() == n)) {
      mesh.vertices = std::move(positions);
      if (hasN) mesh.normals = std::move(normals);
      if (hasT) mesh.uvs = std::move(texcoords);
      return mesh;
    }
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
  ObjLists lists;
  std::vector<ObjChunk> chunks = ParseChunks(text, name, lists);
  return Build(chunks, lists, name);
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
