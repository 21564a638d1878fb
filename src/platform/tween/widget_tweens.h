#pragma once
// Tweens of UI widgets, sound and the camera's view angle. Each targets its component (for KillByTarget)
// and stops, without completing, once the component is destroyed. A null
// component gives an empty definition, which Play refuses.
#include "platform/tween/tween.h"

namespace Engine::UI {
class CanvasGroup;
class Graphic;
class Image;
class Slider;
class TransitionEffect;
}  // namespace Engine::UI
namespace Engine::Audio {
class SoundEmitter;
}
namespace Engine {
class Camera;
}

namespace Engine::Tweens {

// Any drawn element: an image, a raw image, a label.
TweenDef GraphicColor(UI::Graphic* graphic, const Color& end, float duration);
TweenDef GraphicAlpha(UI::Graphic* graphic, float end, float duration);  // keeps RGB
TweenDef CanvasGroupAlpha(UI::CanvasGroup* group, float end, float duration);
TweenDef FillAmount(UI::Image* image, float end, float duration);
// Through SetValue, so every frame's change raises the slider's value-changed event.
TweenDef SliderValue(UI::Slider* slider, float end, float duration);
TweenDef EffectFactor(UI::TransitionEffect* effect, float end, float duration);
TweenDef Volume(Audio::SoundEmitter* emitter, float end, float duration);
TweenDef FieldOfView(Camera* camera, float end, float duration);

}  // namespace Engine::Tweens
