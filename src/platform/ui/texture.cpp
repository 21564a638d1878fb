/*
 * Keeps a pixel grid in one contiguous array and counts the textures alive in the process. The
 * constructor fixes the size, and the accessors rely on the array holding exactly width times
 * height entries, with pixel (x, y) at y * width + x.
 */
#include "platform/ui/texture.h"

#include "platform/log/log.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Engine::UI {

namespace {

// Per process, not per run: the texture memory alive, whichever run made it.
std::atomic<int> gLiveTextures{0};

uint8_t ToByte(float channel) {
  // NaN fails the first comparison and becomes 0. Example: 0.5 gives 127.5, which rounds to the
  // even 128.
  const float clamped = channel >= 0.0f ? (channel <= 1.0f ? channel : 1.0f) : 0.0f;
  // std::nearbyint under the default rounding mode rounds halves to even.
  return static_cast<uint8_t>(std::nearbyint(clamped * 255.0f));
}

}  // namespace

Color32 Color32::FromColor(const Color& c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Texture::Texture(int w, int h, std::string textureName) : name(std::move(textureName)) {
  if (w < 0 || h < 0 || w > kMaxSide || h > kMaxSide) {
    Log::Error("[Texture] A texture of " + std::to_string(w) + " x " + std::to_string(h) +
               " pixels is outside 0.." + std::to_string(kMaxSide) + " per side; made empty.");
    w = 0;
    h = 0;
  }
  width = w;
  height = h;
  pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Color32{});
  // Counted last: if allocating the pixels throws, the destructor does not run, and an earlier
  // increment would never be undone.
  ++gLiveTextures;
}

Texture::~Texture() {
  --gLiveTextures;
}

int Texture::LiveCount() {
  return gLiveTextures.load();
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = c;
}

Color32 Texture::GetPixel(int x, int y) const {
  // Must come before the clamps, whose upper bound would be -1 for an empty texture, below the
  // lower bound std::clamp requires.
  if (pixels.empty()) return {0, 0, 0, 0};
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

bool Texture::SetPixels(std::span<const Color32> source) {
  if (source.size() != pixels.size()) {
    Log::Error("[Texture] SetPixels: " + std::to_string(source.size()) + " pixels given for a texture of " +
               std::to_string(pixels.size()) + "; nothing changed.");
    return false;
  }
  // Copies into the existing storage, so spans handed out by Pixels() stay valid and see the new
  // colours.
  std::copy(source.begin(), source.end(), pixels.begin());
  return true;
}

}  // namespace Engine::UI
