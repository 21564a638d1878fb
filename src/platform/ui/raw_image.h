#pragma once
// RawImage: a texture drawn in a UI rectangle through a UV rectangle (x, y, width,
// height in texture space; a width of 2 repeats the texture twice across).
#include "platform/ui/graphic.h"
#include "platform/ui/texture.h"

#include <memory>

namespace Engine::UI {

struct UvRect {
  float x = 0, y = 0, width = 1, height = 1;
  friend bool operator==(const UvRect&, const UvRect&) = default;
};

class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  void SetTexture(std::shared_ptr<Texture> value) { texture = std::move(value); }
  const UvRect& GetUvRect() const { return uvRect; }
  void SetUvRect(const UvRect& value) { uvRect = value; }

 private:
  std::shared_ptr<Texture> texture;
  UvRect uvRect;
};

}  // namespace Engine::UI
