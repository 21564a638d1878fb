#pragma once
// UiRenderer: draws what a player would see of the World's UI into a Picture.
//
// Root canvases are drawn in sorting order (the later created on top among equal
// orders), each one's objects depth first in hierarchy order, parents under their
// children. An inactive object draws nothing and neither do its children; a
// disabled graphic, slider or toggle is not drawn; a disabled root canvas hides
// its whole tree. Every element is drawn in its rectangle as the layout placed it
// (scaled and rotated with its transform), in its colour times its press tint
// times the alpha of the canvas groups above it:
//   - Image: its sprite from `<sprites>/<name>.png` when that file exists, tinted
//     by the colour; otherwise a placeholder box in the colour with the sprite's
//     name, so a layout reads without art; without a sprite a plain rectangle of
//     the colour. Filled images show their fill amount by their fill method
//     (horizontal from the left, vertical from the bottom, radial from the top,
//     the bottom centre or the bottom-left corner); sliced and tiled images are
//     drawn stretched.
//   - RawImage: its texture through its UV rectangle (repeated outside 0..1).
//   - Label: its text at its font size and alignment, wrapped to its rectangle,
//     with the rich-text tags of label_markup.h. Text is drawn in the order it is
//     stored, left to right (Arabic arrives in visual order from the shaper).
//   - Slider: its first child with an image is its fill, spread over the part of
//     the slider's rectangle its normalized value fills along its direction; a
//     slider without child objects shows a track filled so far and a handle.
//   - Toggle without child objects (no check mark of its own): a box with a check
//     mark while it is on; a check mark graphic shows and hides by its tint.
// The screen is cleared to black first (nothing drawn where no canvas covers it).
//
// Cost: one pass over the loaded objects; the picture's buffer, the text layout
// and the sprites read from disk are kept from one drawing to the next, so a
// second drawing of the same size allocates little. Not thread-safe; main thread.
#include "platform/ui_render/picture.h"

#include <filesystem>
#include <memory>

namespace Engine {
class World;
}

namespace Engine::UI::Render {

class UiRenderer {
 public:
  // Sprites are looked up as `<spritesDirectory>/<sprite name>.png`; an empty
  // directory draws every sprite as its placeholder.
  explicit UiRenderer(std::filesystem::path spritesDirectory = {});
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Lays the canvases out for a screen of width × height and draws them into
  // `picture` (resized to it). The World's device screen size is set to it for the
  // layout and put back after. A side outside 1..Texture::kMaxSide draws nothing
  // and leaves an empty picture.
  void Draw(World& world, int width, int height, Picture& picture);
  // At the device's screen size.
  void Draw(World& world, Picture& picture);

  struct State;  // the drawing library's objects, kept between drawings

 private:
  std::unique_ptr<State> state;
};

}  // namespace Engine::UI::Render
