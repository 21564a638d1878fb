#pragma once
// Small helpers of the scene builders: canvases, images, labels and buttons placed
// by anchors, and the sorting orders of the game's canvases.
#include "platform/engine/world.h"
#include "platform/math/math.h"

#include <string>

namespace Engine::UI {
class Button;
class Image;
class Label;
}  // namespace Engine::UI

namespace Content {

// The game's screens, the black fade over them, and the loading overlays over the
// fade so the bar stays visible while the screen is black.
inline constexpr int kScreenOrder = 0;
inline constexpr int kFadeOrder = 9999;
inline constexpr int kLoadingOrder = 10000;

void Stretch(Engine::SceneObject* o);  // over the whole parent
void Place(Engine::SceneObject* o, Engine::Vec2 position,
           Engine::Vec2 size);  // `size` at `position` from the parent's centre

Engine::SceneObject* MakeCanvas(Engine::World& world, const char* name, int order, bool receivesTaps);
Engine::UI::Image* MakeImage(Engine::World& world, const char* name, Engine::SceneObject* parent,
                             const std::string& sprite, Engine::Color color);
Engine::UI::Label* MakeLabel(Engine::World& world, Engine::SceneObject* parent, std::string text,
                             float fontSize);
// A button of `size` with its sprite and a centred caption.
Engine::UI::Button* MakeButton(Engine::World& world, const char* name, Engine::SceneObject* parent,
                               const std::string& sprite, Engine::Vec2 position, Engine::Vec2 size,
                               std::string caption, float captionSize);

}  // namespace Content
