#pragma once
// The targets the peer decal harness exports (bash ../shared/peers/run.sh decal):
// <case>.bin is "ANCHMSH1", u32 V, u32 T, f32 positions[3V], f32 normals[3V],
// u32 indices[3T], little-endian; <case>.json holds the decal box and the peer's
// own figures. Benchmarks only.
#include "platform/math/math.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace PeerData {

inline const char* Directory() {
  const char* dir = std::getenv("MOTORWAY_PEER_DATA");
  return dir ? dir : "/tmp/motorway-peers/data";
}

struct Case {
  std::vector<Engine::Vec3> positions, normals;
  std::vector<int32_t> indices;
  nlohmann::json meta;  // "box": position, axisX, axisY, axisZ, size; "reference": the peer's figures
};

inline Engine::Vec3 ReadVec(const nlohmann::json& j) {
  return Engine::Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

// False when the case was not exported (or its files are damaged).
inline bool Load(const std::string& name, Case& out) {
  namespace fs = std::filesystem;
  std::ifstream in(fs::path(Directory()) / (name + ".bin"), std::ios::binary);
  std::ifstream js(fs::path(Directory()) / (name + ".json"));
  if (!in || !js) return false;
  char magic[8];
  uint32_t v = 0, t = 0;
  in.read(magic, 8);
  in.read(reinterpret_cast<char*>(&v), 4);
  in.read(reinterpret_cast<char*>(&t), 4);
  if (!in || std::memcmp(magic, "ANCHMSH1", 8) != 0) return false;
  out.positions.resize(v);
  out.normals.resize(v);
  out.indices.resize(size_t{3} * t);
  in.read(reinterpret_cast<char*>(out.positions.data()), std::streamsize(sizeof(Engine::Vec3) * v));
  in.read(reinterpret_cast<char*>(out.normals.data()), std::streamsize(sizeof(Engine::Vec3) * v));
  in.read(reinterpret_cast<char*>(out.indices.data()), std::streamsize(sizeof(int32_t) * 3 * t));
  if (!in) return false;
  out.meta = nlohmann::json::parse(js, nullptr, false);
  return out.meta.is_object() && out.meta.contains("box");
}

}  // namespace PeerData
