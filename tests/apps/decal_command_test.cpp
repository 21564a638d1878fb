// `motorway decal` through the real program: what it refuses (naming the line or
// the option, exiting non-zero and writing nothing), how it writes its output, and
// the files it writes.
#include "common/run_command.h"
#include "mesh_asset.h"
#include "skinned_leg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Testing::RunCommand;

const std::string kBinary = MOTORWAY_BINARY;
const std::string kData = std::string(MOTORWAY_SOURCE_DIR) + "/tests/decals/data/";

class DecalCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "decal-command-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  Testing::CommandResult Decal(const std::string& arguments) {
    return RunCommand(kBinary + " decal " + arguments);
  }
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
      names.insert(entry.path().filename().string());
    return names;
  }

  fs::path dir;
};

// A triangle facing up under the default box (x, z in [-0.5, 0.5], y in [-1, 0]).
constexpr const char* kTriangleObj =
    "v -0.2 -0.5 -0.2\nv -0.2 -0.5 0.2\nv 0.2 -0.5 0.2\nvn 0 1 0\nf 1//1 2//1 3//1\n";

// These used to be read as data and reported as success: a coordinate of 1e39
// wrote NaN lines, "nan" or a missing coordinate read as 0, a normal index past
// the end was recalculated, face indices overflowed int or wrapped at 2^32.
TEST_F(DecalCommand, RefusesTargetsItCannotReadNamingTheLine) {
  struct Case {
    const char* name;
    const char* obj;
    const char* message;
  } cases[] = {
      {"too large", "v 0 0 0\nv 1e39 0 0\nv 0 0 1\nf 1 2 3\n", ":2: vertex x: 1e39 does not fit a float"},
      {"nan", "v 0 0 0\nv 1 0 0\nv 0 nan 1\nf 1 2 3\n", ":3: vertex y: nan is not a finite number"},
      {"infinite normal", "v 0 0 0\nv 1 0 0\nv 0 0 1\nvn 0 inf 0\nf 1//1 2//1 3//1\n",
       ":4: normal y: inf is not a finite number"},
      {"missing coordinate", "v 0 0 0\nv 1 0\nv 0 0 1\nf 1 2 3\n", ":2: vertex z: a number is missing"},
      {"not a number", "v 0 0 0\nv 1 x 0\nv 0 0 1\nf 1 2 3\n", ":2: vertex y: not a number"},
      {"normal index past the end", "v 0 0 0\nv 1 0 0\nv 0 0 1\nvn 0 1 0\nf 1//1 2//1 3//2\n",
       ":5: normal index 2 is past the 1 in the file"},
      {"index that overflows int", "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 1431655767\n",
       ":4: position index 1431655767 is past the 3 in the file"},
      {"index at 2^32 + 1", "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 4294967297\n",
       ":4: position index 4294967297 is past the 3 in the file"},
      {"index beyond 64 bits", "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 99999999999999999999\n",
       ":4: position index does not fit 64 bits"},
      {"index 0", "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 0 1 2\n", ":4: position index 0 (indices start at 1)"},
      {"relative index before the first", "v 0 0 0\nv 1 0 0\nv 0 0 1\nf -1 -2 -4\n",
       ":4: position index -4 reaches before the first one"},
      {"two corners", "v 0 0 0\nv 1 0 0\nf 1 2\n", ":3: a face needs at least three corners"},
      {"mixed corners", "v 0 0 0\nv 1 0 0\nv 0 0 1\nvn 0 1 0\nf 1//1 2 3\n",
       ":5: face corners mix with and without normals or texture coordinates"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = Write("target.obj", c.obj);
    auto r = Decal(target + " -o " + (dir / "out.obj").string());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find(target + c.message), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "out.obj"));
  }
}

// These used to give NaN output or an empty decal with exit 0, or were ignored.
TEST_F(DecalCommand, RefusesOptionsItCannotBakeNamingTheOption) {
  const std::string target = Write("target.obj", kTriangleObj);
  struct Case {
    const char* options;
    const char* message;
  } cases[] = {
      {"--offset nan", "--offset: nan is not a finite number"},
      {"--position 0 nan 0", "--position: nan is not a finite number"},
      {"--culling-angle nan", "--culling-angle: nan is not a finite number"},
      {"--rotation inf 0 0", "--rotation: inf is not a finite number"},
      {"--smoothing -1", "--smoothing: -1 is not within [0, 1]"},
      {"--scale 1e-30 1 1", "--scale: 1e-30 is smaller than 1e-06"},
      {"--uv-rect 0 0 1 nan", "--uv-rect: nan is not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    auto r = Decal(target + " -o " + (dir / "out.obj").string() + " " + c.options);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "out.obj"));
  }
}

// A full disk used to be reported as "wrote ...: 8 triangles" with exit 0.
TEST_F(DecalCommand, AFullDiskIsAFailure) {
  const std::string target = Write("target.obj", kTriangleObj);
  // /dev/full takes no byte: it is written in place (a device is never replaced by a rename)
  auto r = RunCommand("ln -s /dev/full " + (dir / "full.obj").string() + " && " + kBinary + " decal " +
                      target + " -o " + (dir / "full.obj").string());
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("cannot write " + (dir / "full.obj").string() + ": No space left on device"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("wrote"), std::string::npos) << r.output;
}

// An output cut short used to leave a truncated file with the previous one gone.
TEST_F(DecalCommand, AFailedWriteKeepsTheOldFile) {
  const std::string out = Write("out.obj", "previous decal\n");
  // a file size limit of one block makes the write fail part way (the signal it
  // would raise is ignored, so the write reports the error instead)
  auto r = RunCommand("trap '' XFSZ; ulimit -f 1; " + kBinary + " decal " + kData +
                      "grid5.obj --projectors " + kData + "projectors.json -o " + out);
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("cannot write " + out + ": File too large"), std::string::npos) << r.output;
  EXPECT_EQ(Read(out), "previous decal\n");
  EXPECT_EQ(Files(), (std::set<std::string>{"out.obj"})) << "a temporary file was left behind";
}

// The written file used to keep vertices no triangle uses: a box touching the
// grid from inside wrote 9 vertices and no triangle.
TEST_F(DecalCommand, WritesOnlyTheVerticesItsTrianglesUse) {
  struct Case {
    const char* name;
    std::string options;
    int vertices, triangles;
  } cases[] = {
      {"box touching the grid from inside", "--position 0 0 0 --scale 1 0.5 1", 0, 0},
      {"two projectors", "--projectors " + kData + "projectors.json", 23, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = (dir / "out.obj").string();
    auto r = Decal(kData + "grid5.obj -o " + out + " " + c.options);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::istringstream text(Read(out));
    std::string line;
    int vertices = 0, triangles = 0;
    std::set<int> used;
    while (std::getline(text, line)) {
      if (line.rfind("v ", 0) == 0) ++vertices;
      if (line.rfind("f ", 0) == 0) {
        ++triangles;
        std::istringstream corners(line.substr(2));
        std::string corner;
        while (corners >> corner)
          used.insert(std::stoi(corner));
      }
    }
    EXPECT_EQ(vertices, c.vertices);
    EXPECT_EQ(triangles, c.triangles);
    EXPECT_EQ(used.size(), static_cast<size_t>(vertices));
  }
}

TEST_F(DecalCommand, BakesGltfTargetsIntoGltfAndDrawsAPreview) {
  // the OBJ grid as a binary glTF target first, then baked from it
  const std::string glb = (dir / "grid.glb").string(), gltf = (dir / "decal.gltf").string();
  const std::string png = (dir / "preview.png").string();
  auto r = Decal(kData + "grid5.obj --position 0 0.5 0 --scale 10 1 10 --culling-angle 180 -o " + glb);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("wrote " + glb + ": 32 triangles, 25 vertices"), std::string::npos) << r.output;
  r = Decal(glb + " --projectors " + kData + "projectors.json -o " + gltf + " --preview " + png +
            " --preview-size 300");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("read " + glb + ": 32 triangles, 25 vertices"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("wrote " + gltf + ": 20 triangles, 23 vertices"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::exists(dir / "decal.bin"));
  // the text file names its buffer beside it
  EXPECT_NE(Read(gltf).find("\"decal.bin\""), std::string::npos);
  const std::string image = Read(png);
  ASSERT_GT(image.size(), 24u);
  EXPECT_EQ(image.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (unsigned(uint8_t(image[at])) << 24) | (unsigned(uint8_t(image[at + 1])) << 16) |
           (unsigned(uint8_t(image[at + 2])) << 8) | unsigned(uint8_t(image[at + 3]));
  };
  EXPECT_EQ(be32(16), 300u);  // width, then height: the boxes' frame is square here
  EXPECT_EQ(be32(20), 300u);
}

TEST_F(DecalCommand, RefusesBufferUrisOutsideTheFilesFolder) {
  const std::string gltf =
      Write("target.gltf",
            R"({"asset": {"version": "2.0"}, "buffers": [{"uri": "../../etc/passwd", "byteLength": 36}]})");
  auto r = Decal(gltf + " -o " + (dir / "out.obj").string());
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("the buffers URI \"../../etc/passwd\" points outside the file's folder"),
            std::string::npos)
      << r.output;
  EXPECT_FALSE(fs::exists(dir / "out.obj"));
}

// The leg stands in its rest pose; a box over its upper half (y from -0.5 to 0)
// cuts the quad (its sides and its diagonal) halfway. The decal comes out skinned to the leg's own bones: the
// hip's vertices fully on the hip, the cut ones blended between hip and knee.
TEST_F(DecalCommand, BakesASkinnedTargetIntoASkinnedDecalOfTheSameBones) {
  const std::string leg = (dir / "leg.glb").string(), out = (dir / "decal.glb").string();
  Motorway::WriteMeshFile(leg, SkinnedLeg());
  auto r = Decal(leg + " --position 0 0 0 --scale 1 0.5 1 --culling-angle 180 -o " + out);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("read " + leg + ": 2 triangles, 4 vertices, 2 bones"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("skinned to 2 bones"), std::string::npos) << r.output;

  const Motorway::MeshAsset decal = Motorway::ReadMeshFile(out);
  ASSERT_TRUE(decal.IsSkinned());
  ASSERT_EQ(decal.bones.size(), 2u);
  EXPECT_EQ(decal.nodes[static_cast<size_t>(decal.bones[0])].name, "Hip");
  EXPECT_EQ(decal.nodes[static_cast<size_t>(decal.bones[1])].name, "Knee");
  ASSERT_FALSE(decal.triangles.empty());
  int hip = 0, cut = 0;
  for (size_t i = 0; i < decal.vertices.size(); ++i) {
    SCOPED_TRACE(i);
    const Engine::BoneWeight& w = decal.boneWeights[i];
    EXPECT_NEAR(w.weight0 + w.weight1 + w.weight2 + w.weight3, 1.0f, 1e-5f);
    if (decal.vertices[i].y == 0.0f) {
      ++hip;
      EXPECT_EQ(w.boneIndex0, 0);
      EXPECT_EQ(w.weight0, 1.0f);
    } else {
      ++cut;
      EXPECT_NEAR(decal.vertices[i].y, -0.5f, 1e-6f);
      EXPECT_GT(w.weight1, 0.0f);  // a second bone takes part
    }
  }
  EXPECT_EQ(hip, 2);
  EXPECT_EQ(cut, 3);  // the two sides and the diagonal
  // OBJ holds no skeleton: refused, nothing written
  r = Decal(leg + " --position 0 0 0 --scale 1 0.5 1 --culling-angle 180 -o " + (dir / "decal.obj").string());
  EXPECT_NE(r.exitCode, 0);
  EXPECT_FALSE(fs::exists(dir / "decal.obj"));
}

}  // namespace
