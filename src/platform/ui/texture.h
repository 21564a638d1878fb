#pragma once
// Texture: a picture whose pixels the game writes (gradients, colour boxes), shown
// by a RawImage. Pixels are 8-bit RGBA, row by row from the bottom. Apply() stands
// for the upload to the graphics device and only counts.
//
// Textures are shared through std::shared_ptr; the last owner releasing it destroys
// it. LiveCount() tells tests whether code that replaces textures frees the old ones.
#include "platform/math/math.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine::UI {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;

  // Each channel clamped to 0..1, times 255, rounded to the nearest integer with
  // halves to even.
  static Color32 FromColor(const Color& c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  friend bool operator==(const Color32&, const Color32&) = default;
};

class Texture {
 public:
  static constexpr int kMaxSide = 8192;

  // A side outside 0..kMaxSide is refused with an error line and becomes 0.
  Texture(int width, int height, std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width; }
  int Height() const { return height; }
  const std::string& Name() const { return name; }

  // Writes outside the texture are ignored; reads outside it are clamped to the edge
  // (transparent black for an empty texture).
  void SetPixel(int x, int y, Color32 c);
  Color32 GetPixel(int x, int y) const;
  // Replaces every pixel; false (and an error line) when the count is not width × height.
  bool SetPixels(std::span<const Color32> pixels);
  std::span<const Color32> Pixels() const { return pixels; }

  void Apply() { ++applyCount; }
  int ApplyCount() const { return applyCount; }

  // Kept out of saved scenes and assets.
  bool DontSave() const { return dontSave; }
  void SetDontSave(bool value) { dontSave = value; }

  static int LiveCount();

 private:
  int width = 0;
  int height = 0;
  std::string name;
  std::vector<Color32> pixels;
  int applyCount = 0;
  bool dontSave = false;
};

}  // namespace Engine::UI
