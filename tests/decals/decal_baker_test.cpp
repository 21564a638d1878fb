// Baking decals into a target as the bake command does, and reading its projector files.
#include "decals/decal_baker.h"
#include "platform/errors.h"
#include "platform/mesh/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace {

using namespace Qor::DecalSystem;
using Engine::Vec2;
using Engine::Vec3;

// The 5 x 5 grid of tests/decals/data/grid5.obj: x, z in [-1, 1] at y = 0, 32 triangles.
Engine::Mesh Grid() {
  // Vertices go in row by row with x fastest, so the one at column x and row z has index z * 5 +
  // x; the triangle loop below relies on this.
  std::vector<Vec3> vertices;
  std::vector<int32_t> triangles;
  for (int z = 0; z < 5; ++z)
    for (int x = 0; x < 5; ++x)
      vertices.emplace_back(-1 + 0.5f * x, 0, -1 + 0.5f * z);
  for (int z = 0; z < 4; ++z)
    for (int x = 0; x < 4; ++x) {
      // For x = 1, z = 2 this gives a = 11, b = 12, c = 16, d = 17, hence triangles (11, 16, 17)
      // and (11, 17, 12). Running from a towards +z first makes the cross product of the edges
      // point to +y, so the grid faces up although no normals are set.
      int a = z * 5 + x, b = a + 1, c = a + 5, d = c + 1;
      triangles.insert(triangles.end(), {a, c, d, a, d, b});
    }
  Engine::Mesh mesh("grid");
  mesh.SetVertices(vertices);
  mesh.SetTriangles(triangles);
  return mesh;
}

TEST(DecalBaker, ReadsTheProjectorFileOfTheBakeCommand) {
  // The path starts at the source directory, so the test does not depend on the working directory.
  // If the file cannot be opened, the parser receives an empty string.
  std::ifstream file(std::filesystem::path(MOTORWAY_SOURCE_DIR) / "tests/decals/data/projectors.json");
  std::stringstream text;
  text << file.rdbuf();
  std::vector<DecalBakeProjector> p = DecalBaker::ParseProjectors(text.str());
  // An assertion that stops the test, because the lines below index both entries.
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].scale, Vec3(1, 0.5f, 1));
  EXPECT_EQ(p[0].meshOffset, 0.01f);
  EXPECT_EQ(p[0].uvRectangle.upperRightUV, Vec2(0.5f, 0.5f));
  EXPECT_EQ(p[1].rotation, Vec3(0, 45, 0));
  EXPECT_EQ(p[1].cullingAngle, 90.0f);  // the default
  EXPECT_EQ(p[1].normalsSmoothing, 0.5f);
}

TEST(DecalBaker, MalformedProjectorFilesNameTheFault) {
  struct Case {
    const char* json;
    // Null when only the fixed start of the message is checked, since the rest comes from the JSON
    // parser. Projectors are numbered from 1 in messages, so the empty object in the fourth case
    // passes as projector 1 and the fault is in projector 2.
    const char* message;
  } cases[] = {
      {"[", nullptr},  // not JSON: the parser's own words follow
      {"{\"projectors\": []}", "The projector file must hold a non-empty array of projectors."},
      {"[3]", "Projector 1 must be an object."},
      {"[{}, {\"scale\": [1, 2]}]", "Projector 2: \"scale\" must be an array of 3 finite numbers."},
      {"[{\"cullingAngle\": \"wide\"}]", "Projector 1: \"cullingAngle\" must be a finite number."},
      {"[{\"uvRect\": [0, 0, 1, 1]}]", "Projector 1: unknown member \"uvRect\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A case that parses is recorded without leaving the loop, so the remaining cases still run.
    // An error of another type is not caught here and fails the test.
    try {
      DecalBaker::ParseProjectors(c.json);
      ADD_FAILURE() << "accepted";
    } catch (const Engine::FormatError& e) {
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // the text is a prefix.
      if (c.message)
        EXPECT_STREQ(e.what(), c.message);
      else
        EXPECT_EQ(std::string(e.what()).rfind("The projector file is not valid JSON: ", 0), 0u);
    }
  }
}

TEST(DecalBaker, BakesEachProjectorWithOffsetAndItsRectangle) {
  // Box 1 spans x, z in [-0.5, 0.5] around the grid's centre: 2 x 2 cells, 8 triangles,
  // lifted by 0.01 along the up normals. Box 2 covers one cell corner to corner.
  std::vector<DecalBakeProjector> projectors(2);
  // The box hangs down from its position: with a height of 0.5 it spans y from 0.25 to -0.25,
  // which puts the grid's plane halfway through it.
  projectors[0].position = Vec3(0, 0.25f, 0);
  projectors[0].scale = Vec3(1, 0.5f, 1);
  projectors[0].meshOffset = 0.01f;
  projectors[0].uvRectangle = {"half", {0, 0}, {0.5f, 0.5f}};
  projectors[1].position = Vec3(0.75f, 0.25f, 0.75f);
  projectors[1].scale = Vec3(0.5f, 0.5f, 0.5f);
  Engine::Mesh grid = Grid();
  DecalBaker baker;
  DecalBakeResult r = baker.Bake(grid, projectors, false);
  EXPECT_EQ(r.trianglesPerProjector, (std::vector<int>{8, 2}));
  // The box sides run along grid lines, so no edge is cut: 3 x 3 vertices for the first box, then
  // 2 x 2 for the second. Vertices follow projector order, which makes index 9 the first of box 2.
  ASSERT_EQ(r.vertices.size(), 9u + 4u);
  EXPECT_NEAR(r.vertices[0].y, 0.01f, 1e-6f);
  EXPECT_EQ(r.vertices[9].y, 0.0f);
  // The first box's corner (-0.5, -0.5) maps to the rectangle's lower left, its centre to (0.25, 0.25).
  EXPECT_NEAR(r.uvs[0].x, 0.0f, 1e-6f);
  // Index 4 is the middle of the 3 x 3 block, halfway across a rectangle 0.5 wide.
  EXPECT_NEAR(r.uvs[4].x, 0.25f, 1e-6f);
  EXPECT_NEAR(r.uvs[4].y, 0.25f, 1e-6f);
  EXPECT_EQ(r.uvs.size(), r.vertices.size());
  EXPECT_EQ(r.normals.size(), r.vertices.size());

  // Only the height is zero here, so the base area alone cannot make a projector acceptable.
  projectors[1].scale = Vec3(0.5f, 0, 0.5f);
  EXPECT_THROW(baker.Bake(grid, projectors, false), Engine::ArgumentError);
}

// A scale of 1e-30 used to bake vertices with NaN normals and UVs, and a smoothing of
// -1 was taken as 0 where the mesh operations refuse it; non-finite values went
// through as data. Each is refused before anything is baked.
TEST(DecalBaker, RefusesProjectorsItCannotBakeBeforeBaking) {
  struct Case {
    const char* name;
    // Applied to the second of two default projectors; the first stays valid.
    std::function<void(DecalBakeProjector&)> change;
    const char* message;
  };
  // The lambdas below capture these by reference, so they have to live as long as the table.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"tiny scale", [](auto& p) { p.scale = Vec3(1e-30f, 0.5f, 1); },
       "Projector 2: every scale component must be at least 1e-06 in size (got 1e-30)."},
      {"negative smoothing", [](auto& p) { p.normalsSmoothing = -1; },
       "Projector 2: the normals smoothing has to be in [0.0f, 1.0f] (got -1)."},
      {"smoothing above 1", [](auto& p) { p.normalsSmoothing = 1.5f; },
       "Projector 2: the normals smoothing has to be in [0.0f, 1.0f] (got 1.5)."},
      {"nan smoothing", [&](auto& p) { p.normalsSmoothing = nan; },
       "Projector 2: the normals smoothing has to be in [0.0f, 1.0f] (got nan)."},
      {"nan position", [&](auto& p) { p.position.y = nan; }, "Projector 2: the position must be finite."},
      {"infinite rotation", [&](auto& p) { p.rotation.x = inf; },
       "Projector 2: the rotation must be finite."},
      {"nan culling angle", [&](auto& p) { p.cullingAngle = nan; },
       "Projector 2: the culling angle must be finite."},
      {"nan offset", [&](auto& p) { p.meshOffset = nan; }, "Projector 2: the mesh offset must be finite."},
      {"infinite scale", [&](auto& p) { p.scale.z = inf; }, "Projector 2: the scale must be finite."},
  };
  Engine::Mesh grid = Grid();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New projectors and a new baker for each case keep one case's change, or any decals mesh it
    // left, from affecting the next.
    std::vector<DecalBakeProjector> projectors(2);
    c.change(projectors[1]);
    DecalBaker baker;
    try {
      baker.Bake(grid, projectors, false);
      ADD_FAILURE() << "baked";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // Projector 1 is valid, so a baker that checked each projector just before baking it would
    // have created the mesh by now.
    EXPECT_TRUE(baker.Instance().LinkedDecalsMesh() == nullptr)
        << "baked the first projector before refusing";
  }
}

TEST(DecalBaker, TheSmallestAcceptedBoxBakesFiniteValues) {
  std::vector<DecalBakeProjector> projectors(1);
  // This point lies on a cell's diagonal but on no grid vertex, so the tiny box straddles two
  // triangles and its vertices have to come from cutting.
  projectors[0].position = Vec3(0.1f, 0.25f, 0.1f);
  projectors[0].scale = Vec3(DecalBaker::kMinimumScale, 0.5f, DecalBaker::kMinimumScale);
  projectors[0].normalsSmoothing = 1;
  Engine::Mesh grid = Grid();
  DecalBaker baker;
  DecalBakeResult r = baker.Bake(grid, projectors, true);
  // With no vertices the loop below would pass without checking anything.
  ASSERT_FALSE(r.vertices.empty());
  for (size_t i = 0; i < r.vertices.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(std::isfinite(r.vertices[i].x) && std::isfinite(r.vertices[i].y) &&
                std::isfinite(r.vertices[i].z));
    EXPECT_TRUE(std::isfinite(r.normals[i].x) && std::isfinite(r.normals[i].y) &&
                std::isfinite(r.normals[i].z));
    EXPECT_TRUE(std::isfinite(r.uvs[i].x) && std::isfinite(r.uvs[i].y));
  }
}

// The same range that Bake enforces, but refused while parsing: the error is a FormatError and
// names the JSON member.
TEST(DecalBaker, ProjectorFilesRefuseASmoothingOutsideZeroToOne) {
  for (const char* json : {"[{\"normalsSmoothing\": -1}]", "[{\"normalsSmoothing\": 1.01}]"}) {
    SCOPED_TRACE(json);
    try {
      DecalBaker::ParseProjectors(json);
      ADD_FAILURE() << "accepted";
    } catch (const Engine::FormatError& e) {
      EXPECT_STREQ(e.what(), "Projector 1: \"normalsSmoothing\" must be a number from 0 to 1.");
    }
  }
}

}  // namespace

TEST(DecalBaker, AProjectorFileWithANumberOutOfRangeIsRefusedByPlaceNotByQuote) {
  // Used to escape as the JSON library's raw out-of-range error, quoting the token.
  try {
    // 1e400 is valid JSON syntax but exceeds the largest double, about 1.8e308.
    DecalBaker::ParseProjectors(R"({"projectors": [{"position": [1e400, 0, 0]}]})");
    FAIL() << "accepted a number beyond the double range";
  } catch (const Engine::FormatError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("The projector file is not valid JSON"), std::string::npos) << message;
    EXPECT_EQ(message.find("1e400"), std::string::npos) << message;
  }
}
