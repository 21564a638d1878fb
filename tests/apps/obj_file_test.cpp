// The OBJ reader on files large enough to be read by several threads: relative
// indices, the vertex order and line numbers in messages come out as in one pass.
#include "obj_file.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Vec3;

// A strip of quads along x, written as relative faces after each pair of new
// positions (each quad: -4 -3 -1 -2), padded with comments so that it spans
// well over one reading chunk.
std::string Strip(int quads, int badLine = -1) {
  fmt::memory_buffer out;
  int line = 1;
  auto put = [&](const std::string& text) {
    if (line == badLine)
      fmt::format_to(std::back_inserter(out), "v 1 nan 0\n");
    else
      fmt::format_to(std::back_inserter(out), "{}\n", text);
    ++line;
  };
  put("v 0 0 0");
  put("v 0 0 1");
  for (int q = 1; q <= quads; ++q) {
    put(fmt::format("v {} 0 0", q));
    put(fmt::format("v {} 0 1", q));
    put("f -4 -3 -1 -2");
    put("# a comment line to make the file larger than its faces and positions need");
  }
  return fmt::to_string(out);
}

TEST(ObjFile, ALargeFileReadsAsInOnePass) {
  const int quads = 120000;  // about 11 MB: several chunks
  const std::string text = Strip(quads);
  ASSERT_GT(text.size(), size_t{10} << 20);
  Motorway::MeshAsset mesh = Motorway::ParseObj(text, "strip.obj");
  ASSERT_EQ(mesh.vertices.size(), size_t(2 * quads + 2));
  ASSERT_EQ(mesh.triangles.size(), size_t(6 * quads));
  for (int q : {1, quads / 3, quads / 2, quads}) {
    SCOPED_TRACE(q);
    EXPECT_EQ(mesh.vertices[size_t(2 * q)], Vec3(float(q), 0, 0));
    // quad q: (2q - 2, 2q - 1, 2q + 1, 2q) fanned into two triangles
    const size_t t = size_t(6 * (q - 1));
    EXPECT_EQ(mesh.triangles[t], 2 * q - 2);
    EXPECT_EQ(mesh.triangles[t + 1], 2 * q - 1);
    EXPECT_EQ(mesh.triangles[t + 2], 2 * q + 1);
    EXPECT_EQ(mesh.triangles[t + 5], 2 * q);
  }
}

TEST(ObjFile, AFaultInALaterChunkNamesItsLine) {
  for (int badLine : {400000, 479000}) {
    SCOPED_TRACE(badLine);
    try {
      Motorway::ParseObj(Strip(120000, badLine), "strip.obj");
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()),
                fmt::format("strip.obj:{}: vertex y: nan is not a finite number", badLine));
    }
  }
}

}  // namespace
