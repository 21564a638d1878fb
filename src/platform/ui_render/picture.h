#pragma once
// Picture: an RGB image in memory, 8 bits a channel, stored as the drawing
// library's native 32-bit pixels (0xAARRGGBB, premultiplied, rows from the top).
// A screen picture is opaque, so the premultiplication never shows.
#include "platform/ui/texture.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine::UI::Render {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // width × height, row by row from the top

  // The pixel at column x, row y counted from the top; transparent outside.
  Color32 At(int x, int y) const;
};

// Writes the picture as a PNG file; false and `error` when it cannot.
bool WritePng(const Picture& picture, const std::filesystem::path& file, std::string& error);
// Reads a PNG file into `picture`; false and `error` when it is no readable PNG.
bool ReadPng(const std::filesystem::path& file, Picture& picture, std::string& error);

}  // namespace Engine::UI::Render
