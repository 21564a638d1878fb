/*
 * Reads glTF files into a MeshAsset and writes one back out, with Assimp doing the format work in
 * both directions. ReadGltf checks the URIs in the JSON before the importer sees the file, tries
 * the direct reader for binary files, and otherwise flattens the imported scene in two passes:
 * CollectNodes lists the nodes with their world matrices, then CollectMeshes merges the meshes
 * using that list. WriteGltf builds an aiScene by hand, exports it into the strings of MemoryFiles
 * and only then puts those on disk through WriteFileReplacing. A skinned mesh keeps its node tree
 * and bind pose, while a static one is moved into world space and has no nodes.
 */
#include "gltf_file.h"

#include "command.h"
#include "file_output.h"
#include "glb_direct.h"

#include <assimp/Exporter.hpp>
#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace Motorway {
namespace {

using Engine::Mat4;
using Engine::Vec3;

Mat4 FromAssimp(const aiMatrix4x4& m) {
  // assimp stores rows, glm columns
  return Mat4(m.a1, m.b1, m.c1, m.d1, m.a2, m.b2, m.c2, m.d2, m.a3, m.b3, m.c3, m.d3, m.a4, m.b4, m.c4, m.d4);
}

// The reverse of FromAssimp. glm indexes column first, so m[3][0], the x of the translation, goes
// in as the fourth number of the first row.
aiMatrix4x4 ToAssimp(const Mat4& m) {
  return aiMatrix4x4(m[0][0], m[1][0], m[2][0], m[3][0], m[0][1], m[1][1], m[2][1], m[3][1], m[0][2], m[1][2],
                     m[2][2], m[3][2], m[0][3], m[1][3], m[2][3], m[3][3]);
}

// --- buffer URIs stay beside the file

// A binary file's JSON and binary chunks (header: magic, version, length; then
// chunks of length, type, data).
struct GlbChunks {
  // Views into the file's bytes, valid only as long as the mapping they were cut from.
  std::string_view json, bin;
};

// Finds the JSON chunk, whose length is at byte 12, type at 16 and data at 20, and the binary
// chunk if one follows.
GlbChunks SplitGlb(std::string_view file, const std::string& path) {
  auto word = [&](size_t at) {
    uint32_t w = 0;
    std::memcpy(&w, file.data() + at, 4);
    return w;
  };
  GlbChunks out;
  // The size test comes first, since the words read after it lie within those 20 bytes; it also
  // keeps file.size() - 20 from wrapping round.
  if (file.size() < 20 || word(0) != 0x46546C67u || word(16) != 0x4E4F534Au || word(12) > file.size() - 20)
    throw CommandFailed(fmt::format("{} is not a binary glTF file", path));
  out.json = file.substr(20, word(12));
  // Chunks start on multiples of 4: a JSON length of 21 is rounded up to 24, which puts the next
  // chunk at byte 44.
  size_t next = 20 + ((word(12) + 3) & ~size_t{3});
  // A missing, cut off or differently typed second chunk is no error here; bin just stays empty.
  // The first test ensures that the chunk's 8-byte header is there before it is read.
  if (next + 8 <= file.size() && word(next + 4) == 0x004E4942u && word(next) <= file.size() - next - 8)
    out.bin = file.substr(next + 8, word(next));
  return out;
}

// Parses without exceptions, so bad JSON comes back as a discarded value and gets the same message
// as JSON whose top level is no object.
nlohmann::json ParseDocument(std::string_view text, const std::string& path) {
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object())
    throw CommandFailed(fmt::format("{}: the glTF JSON is not valid", path));
  return document;
}

// Must run before the importer opens the file, because the importer follows these URIs. Entries of
// an unexpected form are passed over here, not refused.
void CheckBufferUris(const nlohmann::json& document, const std::string& path) {
  for (const char* list : {"buffers", "images"}) {
    if (!document.contains(list) || !document[list].is_array()) continue;
    for (const auto& entry : document[list]) {
      if (!entry.is_object() || !entry.contains("uri") || !entry["uri"].is_string()) continue;
      const std::string uri = entry["uri"].get<std::string>();
      // A data: URI carries its bytes in itself and names no file.
      if (uri.rfind("data:", 0) == 0) continue;
      std::filesystem::path p(uri);
      // The colon rules out URIs with a scheme and Windows drive letters. In the loop,
      // textures/a.bin passes, but ../a.bin is refused, and so is a/../b.bin, although it would
      // end up inside the folder.
      bool climbs = p.is_absolute() || uri.find(':') != std::string::npos;
      for (const auto& part : p)
        climbs = climbs || part == "..";
      if (climbs)
        throw CommandFailed(
            fmt::format("{}: the {} URI \"{}\" points outside the file's folder", path, list, uri));
    }
  }
}

// --- reading

struct Flattened {
  MeshAsset mesh;
  bool anySkinned = false, anyStatic = false;
  // Node names to indices in mesh.nodes; bones and meshes find their nodes through it.
  std::map<std::string, int> nodeByName;
};

// Appends a node before its children, so a parent always has the lower index. The world matrix on
// the way down needs this, and so does WriteGltf, which looks up parents it has already built.
void CollectNodes(const aiNode* node, int parent, Flattened& out) {
  MeshNode n;
  n.name = node->mName.C_Str();
  n.parent = parent;
  n.local = FromAssimp(node->mTransformation);
  n.world = parent < 0 ? n.local : out.mesh.nodes[static_cast<size_t>(parent)].world * n.local;
  const int index = static_cast<int>(out.mesh.nodes.size());
  out.mesh.nodes.push_back(n);
  out.nodeByName.emplace(n.name, index);
  for (unsigned c = 0; c < node->mNumChildren; ++c)
    CollectNodes(node->mChildren[c], index, out);
}

// The four strongest influences of each vertex, renormalised.
void AddBoneWeights(const aiMesh* m, size_t firstVertex, int firstBone, MeshAsset& out) {
  // Assimp lists vertices per bone, while the mesh wants bones per vertex, so the weights are
  // first turned round into one list for each vertex.
  std::vector<std::vector<std::pair<float, int>>> influences(m->mNumVertices);
  for (unsigned b = 0; b < m->mNumBones; ++b)
    for (unsigned w = 0; w < m->mBones[b]->mNumWeights; ++w) {
      const aiVertexWeight& vw = m->mBones[b]->mWeights[w];
      if (vw.mVertexId < m->mNumVertices && vw.mWeight > 0.0f)
        influences[vw.mVertexId].push_back({vw.mWeight, firstBone + static_cast<int>(b)});
    }
  for (unsigned v = 0; v < m->mNumVertices; ++v) {
    auto& list = influences[v];
    // Stable, so that equal weights keep the order of their bones and the same file gives the same
    // result each time.
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first > b.first; });
    // With 0.4, 0.3, 0.2, 0.06 and 0.04 the last is dropped, the sum is 0.96, and the first weight
    // becomes 0.4 / 0.96, about 0.417.
    list.resize(std::min<size_t>(list.size(), 4));
    float sum = 0;
    for (auto& [w, i] : list)
      sum += w;
    Engine::BoneWeight bw;
    float* weights[] = {&bw.weight0, &bw.weight1, &bw.weight2, &bw.weight3};
    int32_t* indices[] = {&bw.boneIndex0, &bw.boneIndex1, &bw.boneIndex2, &bw.boneIndex3};
    // A vertex without influences skips this loop, so its sum of 0 is never divided by.
    for (size_t k = 0; k < list.size(); ++k) {
      *weights[k] = list[k].first / sum;
      *indices[k] = list[k].second;
    }
    out.boneWeights[firstVertex + v] = bw;
  }
}

// Appends one Assimp mesh to the merged one, moving its vertices by the node's world matrix and
// shifting its indices past the vertices already there.
void AddMesh(const aiScene* scene, const aiMesh* m, const Mat4& world, const std::string& path,
             Flattened& out) {
  MeshAsset& a = out.mesh;
  const bool skinned = m->mNumBones > 0;
  (skinned ? out.anySkinned : out.anyStatic) = true;
  // One merged mesh cannot be partly in bind pose and partly in world space. The flags are set
  // before the triangle test, so a mesh without triangles counts too.
  if (out.anySkinned && out.anyStatic)
    throw CommandFailed(
        fmt::format("{} mixes skinned and static meshes: bake them from separate files", path));
  if (!(m->mPrimitiveTypes & aiPrimitiveType_TRIANGLE)) return;

  const size_t first = a.vertices.size();
  // Normals are taken only if all vertices so far have them; first == 0 is the case where none
  // came before. Once cleared, the list stays empty, as first is above 0 by then. So it matches
  // the vertices in length or is empty, and the same goes for the texture coordinates.
  const bool wantNormals = m->HasNormals() && (first == 0 || !a.normals.empty());
  const bool wantUVs = m->HasTextureCoords(0) && (first == 0 || !a.uvs.empty());
  if (!wantNormals) a.normals.clear();
  if (!wantUVs) a.uvs.clear();
  // A skinned mesh stays in its bind pose; a static one moves into world space.
  const Mat4 place = skinned ? Mat4(1.0f) : world;
  // The inverse transpose keeps normals at right angles to their surface when the scale is uneven.
  const Mat4 normalPlace = glm::transpose(glm::inverse(place));
  const bool unmoved = place == Mat4(1.0f);
  for (unsigned v = 0; v < m->mNumVertices; ++v) {
    const aiVector3D& p = m->mVertices[v];
    a.vertices.push_back(Vec3(place * Engine::Vec4(p.x, p.y, p.z, 1.0f)));
    if (wantNormals) {
      const aiVector3D& n = m->mNormals[v];
      // unmoved normals stay exactly as the file has them
      a.normals.push_back(
          unmoved ? Vec3(n.x, n.y, n.z)
                  : Engine::Math::Normalize(Vec3(normalPlace * Engine::Vec4(n.x, n.y, n.z, 0.0f))));
    }
    if (wantUVs) a.uvs.push_back(Engine::Vec2(m->mTextureCoords[0][v].x, m->mTextureCoords[0][v].y));
  }
  for (unsigned f = 0; f < m->mNumFaces; ++f) {
    const aiFace& face = m->mFaces[f];
    if (face.mNumIndices != 3) continue;  // points and lines left by triangulation
    for (unsigned k = 0; k < 3; ++k)
      a.triangles.push_back(static_cast<int32_t>(first + face.mIndices[k]));
  }
  if (skinned) {
    // Bones of all meshes share one list, so this mesh's bone 0 becomes firstBone. If the first
    // mesh has 20 bones, bone 3 of the second is number 23.
    const int firstBone = static_cast<int>(a.bones.size());
    // Sized before AddBoneWeights, which writes by vertex index and does not grow the list.
    a.boneWeights.resize(a.vertices.size());
    for (unsigned b = 0; b < m->mNumBones; ++b) {
      auto it = out.nodeByName.find(m->mBones[b]->mName.C_Str());
      if (it == out.nodeByName.end())
        throw CommandFailed(
            fmt::format("{}: bone \"{}\" is no node of the scene", path, m->mBones[b]->mName.C_Str()));
      // A bone is stored as the index of its node, and bindposes runs parallel to bones.
      a.bones.push_back(it->second);
      a.bindposes.push_back(FromAssimp(m->mBones[b]->mOffsetMatrix));
    }
    AddBoneWeights(m, first, firstBone, a);
  }
  (void)scene;
}

// Needs the world matrices, so CollectNodes has to be done with the whole tree first. A mesh under
// several nodes is added once for each.
void CollectMeshes(const aiScene* scene, const aiNode* node, const std::string& path, Flattened& out) {
  const Mat4& world = out.mesh.nodes[static_cast<size_t>(out.nodeByName.at(node->mName.C_Str()))].world;
  for (unsigned k = 0; k < node->mNumMeshes; ++k)
    AddMesh(scene, scene->mMeshes[node->mMeshes[k]], world, path, out);
  for (unsigned c = 0; c < node->mNumChildren; ++c)
    CollectMeshes(scene, node->mChildren[c], path, out);
}

// --- writing, into memory first

class MemoryStream : public Assimp::IOStream {
 public:
  explicit MemoryStream(std::string& data) : data(data) {}
  // Export only writes, so reading yields nothing.
  size_t Read(void*, size_t, size_t) override { return 0; }
  // Works like fwrite: it overwrites at the current position, grows the string only past its end,
  // and returns items, not bytes. With 10 bytes held and the position at 4, writing 8 makes it 12
  // long.
  size_t Write(const void* buffer, size_t size, size_t count) override {
    const size_t bytes = size * count;
    if (at + bytes > data.size()) data.resize(at + bytes);
    std::memcpy(data.data() + at, buffer, bytes);
    at += bytes;
    return count;
  }
  // Seeking past the end fills the gap with zero bytes at once, so the position never lies beyond
  // the data.
  aiReturn Seek(size_t offset, aiOrigin origin) override {
    size_t base = origin == aiOrigin_SET ? 0 : origin == aiOrigin_CUR ? at : data.size();
    at = base + offset;
    if (at > data.size()) data.resize(at);
    return aiReturn_SUCCESS;
  }
  size_t Tell() const override { return at; }
  size_t FileSize() const override { return data.size(); }
  void Flush() override {}

 private:
  std::string& data;
  size_t at = 0;
};

// Keeps each exported file as a string under its name. Closing deletes the stream only, so the
// data is still there after the export.
class MemoryFiles : public Assimp::IOSystem {
 public:
  bool Exists(const char* file) const override { return files.count(file) > 0; }
  char getOsSeparator() const override { return '/'; }
  Assimp::IOStream* Open(const char* file, const char* mode) override {
    if (!std::strchr(mode, 'w')) return nullptr;
    // References to map values stay valid when other files are added, so several streams can be
    // open at once.
    std::string& data = files[file];
    data.clear();
    return new MemoryStream(data);
  }
  void Close(Assimp::IOStream* stream) override { delete stream; }

  std::map<std::string, std::string> files;
};

aiNode* NewNode(const std::string& name, const Mat4& local) {
  aiNode* node = new aiNode(name);
  node->mTransformation = ToAssimp(local);
  return node;
}

// Grows the child array by one through a copy, as Assimp keeps a bare array and a count. The
// parent then owns the child and deletes it along with itself.
void AddChild(aiNode* parent, aiNode* child) {
  aiNode** children = new aiNode*[parent->mNumChildren + 1];
  for (unsigned i = 0; i < parent->mNumChildren; ++i)
    children[i] = parent->mChildren[i];
  children[parent->mNumChildren] = child;
  delete[] parent->mChildren;
  parent->mChildren = children;
  parent->mNumChildren++;
  child->mParent = parent;
}

// Expects normals and texture coordinates to be empty or as long as the vertices, and nodes to run
// parallel to a.nodes. The arrays come from new[] because the aiMesh destructor frees them with
// delete[].
aiMesh* BuildMesh(const MeshAsset& a, const std::vector<aiNode*>& nodes) {
  aiMesh* m = new aiMesh();
  m->mName = "Decal";
  m->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
  m->mMaterialIndex = 0;
  m->mNumVertices = static_cast<unsigned>(a.vertices.size());
  m->mVertices = new aiVector3D[m->mNumVertices];
  for (size_t i = 0; i < a.vertices.size(); ++i)
    m->mVertices[i] = aiVector3D(a.vertices[i].x, a.vertices[i].y, a.vertices[i].z);
  if (!a.normals.empty()) {
    m->mNormals = new aiVector3D[m->mNumVertices];
    for (size_t i = 0; i < a.normals.size(); ++i)
      m->mNormals[i] = aiVector3D(a.normals[i].x, a.normals[i].y, a.normals[i].z);
  }
  if (!a.uvs.empty()) {
    m->mTextureCoords[0] = new aiVector3D[m->mNumVertices];
    // Assimp always stores three coordinates; this says that only two of them count.
    m->mNumUVComponents[0] = 2;
    for (size_t i = 0; i < a.uvs.size(); ++i)
      m->mTextureCoords[0][i] = aiVector3D(a.uvs[i].x, a.uvs[i].y, 0.0f);
  }
  m->mNumFaces = static_cast<unsigned>(a.triangles.size() / 3);
  m->mFaces = new aiFace[m->mNumFaces];
  for (unsigned f = 0; f < m->mNumFaces; ++f) {
    m->mFaces[f].mNumIndices = 3;
    m->mFaces[f].mIndices = new unsigned[3];
    for (unsigned k = 0; k < 3; ++k)
      m->mFaces[f].mIndices[k] = static_cast<unsigned>(a.triangles[3 * f + k]);
  }
  if (a.IsSkinned()) {
    // The reverse of AddBoneWeights: four slots per vertex become one list per bone. Unused slots,
    // with weight 0, and indices outside the bone list are left out.
    std::vector<std::vector<aiVertexWeight>> weights(a.bones.size());
    for (size_t v = 0; v < a.boneWeights.size(); ++v) {
      const Engine::BoneWeight& bw = a.boneWeights[v];
      const float w[] = {bw.weight0, bw.weight1, bw.weight2, bw.weight3};
      const int32_t b[] = {bw.boneIndex0, bw.boneIndex1, bw.boneIndex2, bw.boneIndex3};
      for (int k = 0; k < 4; ++k)
        if (w[k] > 0.0f && b[k] >= 0 && static_cast<size_t>(b[k]) < a.bones.size())
          weights[static_cast<size_t>(b[k])].push_back(aiVertexWeight(static_cast<unsigned>(v), w[k]));
    }
    m->mNumBones = static_cast<unsigned>(a.bones.size());
    m->mBones = new aiBone*[m->mNumBones];
    for (size_t b = 0; b < a.bones.size(); ++b) {
      aiBone* bone = new aiBone();
      // The name has to equal the node's, since ReadGltf finds a bone's node by name when it reads
      // such a file.
      bone->mName = a.nodes[static_cast<size_t>(a.bones[b])].name;
      bone->mNode = nodes[static_cast<size_t>(a.bones[b])];
      bone->mOffsetMatrix = ToAssimp(a.bindposes[b]);
      bone->mNumWeights = static_cast<unsigned>(weights[b].size());
      bone->mWeights = new aiVertexWeight[std::max<size_t>(1, weights[b].size())];
      std::copy(weights[b].begin(), weights[b].end(), bone->mWeights);
      m->mBones[b] = bone;
    }
  }
  return m;
}

}  // namespace

// With direct set, a plain binary file never reaches the importer. With it unset, or when
// ReadPlainGlb answers std::nullopt, the importer reads the file again from its path.
MeshAsset ReadGltf(const std::string& path, bool direct) {
  if (MeshFormatOf(path) == MeshFormat::Glb) {
    MappedFile file(path);
    const GlbChunks chunks = SplitGlb(file.View(), path);
    const nlohmann::json document = ParseDocument(chunks.json, path);
    CheckBufferUris(document, path);
    if (direct)
      if (std::optional<MeshAsset> plain = ReadPlainGlb(document, chunks.bin, path)) return std::move(*plain);
  } else {
    // A text file is parsed here just for its URIs; the document is then thrown away.
    CheckBufferUris(ParseDocument(ReadWholeFile(path), path), path);
  }
  Assimp::Importer importer;
  // SortByPType splits meshes by primitive type, and this setting makes it drop the points and
  // lines, which leaves triangles.
  importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
  const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate | aiProcess_SortByPType);
  if (!scene || !scene->mRootNode)
    throw CommandFailed(fmt::format("cannot read {}: {}", path, importer.GetErrorString()));
  // The importer owns the scene and frees it on return, so everything needed is copied into out.
  Flattened out;
  CollectNodes(scene->mRootNode, -1, out);
  CollectMeshes(scene, scene->mRootNode, path, out);
  if (out.mesh.triangles.empty()) throw CommandFailed(fmt::format("{} has no triangles", path));
  for (const Vec3& v : out.mesh.vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      throw CommandFailed(fmt::format("{}: a vertex position is not finite", path));
  for (const Vec3& n : out.mesh.normals)
    if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z))
      throw CommandFailed(fmt::format("{}: a vertex normal is not finite", path));
  // Only bones refer to nodes. A static mesh already has their transforms in its vertices, and
  // keeping the nodes would make WriteGltf write a tree with no use.
  if (!out.mesh.IsSkinned()) out.mesh.nodes.clear();
  return std::move(out.mesh);
}

// Expects a.nodes with parents before children, as CollectNodes leaves them. The scene's
// destructor frees the nodes, materials and meshes, hence the plain new throughout.
void WriteGltf(const std::string& path, const MeshAsset& a, bool binary) {
  aiScene scene;
  scene.mFlags = 0;
  // the node tree: the file's own for a skinned mesh, the decal under it
  std::vector<aiNode*> nodes;
  aiNode* root = nullptr;
  for (const MeshNode& n : a.nodes) {
    aiNode* node = NewNode(n.name, n.local);
    if (n.parent < 0) {
      // Nodes without a parent all go under one added root, as a scene has room for just one.
      if (!root) root = NewNode("Scene", Mat4(1.0f));
      AddChild(root, node);
    } else {
      AddChild(nodes[static_cast<size_t>(n.parent)], node);
    }
    nodes.push_back(node);
  }
  // A static mesh has no nodes, so the root is still missing here.
  if (!root) root = NewNode("Scene", Mat4(1.0f));
  // The mesh hangs under an identity node, so its vertices are written where they already are.
  aiNode* decal = NewNode("Decal", Mat4(1.0f));
  decal->mNumMeshes = 1;
  decal->mMeshes = new unsigned[1]{0};
  AddChild(root, decal);
  scene.mRootNode = root;

  scene.mNumMaterials = 1;
  scene.mMaterials = new aiMaterial*[1];
  scene.mMaterials[0] = new aiMaterial();
  aiString materialName("Decal");
  scene.mMaterials[0]->AddProperty(&materialName, AI_MATKEY_NAME);
  scene.mNumMeshes = 1;
  scene.mMeshes = new aiMesh*[1];
  scene.mMeshes[0] = BuildMesh(a, nodes);

  MemoryFiles* files = new MemoryFiles();  // owned by the exporter
  Assimp::Exporter exporter;
  exporter.SetIOHandler(files);
  // Nothing reaches the disk during the export, so a failure here leaves existing files as they
  // were.
  if (exporter.Export(&scene, binary ? "glb2" : "gltf2", path) != aiReturn_SUCCESS)
    throw CommandFailed(fmt::format("cannot write {}: {}", path, exporter.GetErrorString()));
  // the buffer beside a text file first, so that the new file never points at a missing one
  for (const auto& [name, data] : files->files)
    if (name != path) WriteFileReplacing(name, data);
  // The exporter still owns files, so this lookup and the write must come before the exporter goes
  // out of scope.
  auto main = files->files.find(path);
  if (main == files->files.end())
    throw CommandFailed(fmt::format("cannot write {}: nothing was exported", path));
  WriteFileReplacing(path, main->second);
}

}  // namespace Motorway
