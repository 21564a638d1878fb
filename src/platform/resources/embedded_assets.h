#pragma once
// The default assets compiled into the binary from data/ (see cmake/embed.cmake).
#include <span>
#include <string_view>

namespace Engine {

struct EmbeddedAsset {
  std::string_view fileName;  // "Translation.json"
  std::string_view bytes;
};

class EmbeddedAssets {
 public:
  static std::span<const EmbeddedAsset> All();
  EmbeddedAssets() = delete;
};

}  // namespace Engine
