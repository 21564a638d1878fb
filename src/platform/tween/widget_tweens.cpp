/*
 * Builds tween definitions for components from a getter, a setter and the component pointer as
 * context. Each helper turns a null component into an error line and an empty definition, then
 * sends its definition through Bound, which ties it to the component's life. The accessors are
 * only stored here. They run once a scheduler plays the definition, so the start value is the one
 * found then.
 */
#include "platform/tween/widget_tweens.h"

#include "platform/audio/sound_emitter.h"
#include "platform/engine/camera.h"
#include "platform/log/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/transition_effect.h"

#include <string>

namespace Engine::Tweens {

namespace {

// T must be the very type the pointer had when it became void*. Casting back does no base-class
// adjustment, so an accessor naming a base or derived class could get a wrong address.
template <class T>
T* As(void* c) {
  return static_cast<T*>(c);
}

// Must come before Bound, which dereferences the component. The helper's name makes the log line
// point at the failing call, as in "[Tweens] Volume: the component is null".
bool Present(const Component* c, const char* helper) {
  if (c) return true;
  Log::Error(std::string("[Tweens] ") + helper + ": the component is null");
  return false;
}

// Targets the component and guards every write with its lifeline.
TweenDef Bound(TweenDef d, Component* component) {
  // Set apart from the target because a caller may chain SetTarget with another object, while the
  // context still points at this component.
  detail::ParamsOf(d).guard = component->Lifeline();
  d.SetTarget(component);
  return d;
}

}  // namespace

TweenDef GraphicColor(UI::Graphic* graphic, const Color& end, float duration) {
  if (!Present(graphic, "GraphicColor")) return {};
  // Writes all four channels, so a GraphicAlpha tween running on the same graphic competes with it
  // for alpha, and the later write in a frame stays.
  return Bound(
      TweenDef::Vector([](void* c) { return As<UI::Graphic>(c)->GetColor().ToVec4(); },
                       [](void* c, const Vec4& v) { As<UI::Graphic>(c)->SetColor(Color::FromVec4(v)); },
                       graphic, end.ToVec4(), duration),
      graphic);
}

TweenDef GraphicAlpha(UI::Graphic* graphic, float end, float duration) {
  if (!Present(graphic, "GraphicAlpha")) return {};
  return Bound(
      TweenDef::Float([](void* c) { return As<UI::Graphic>(c)->Alpha(); },
                      [](void* c, float v) { As<UI::Graphic>(c)->SetAlpha(v); }, graphic, end, duration),
      graphic);
}

TweenDef CanvasGroupAlpha(UI::CanvasGroup* group, float end, float duration) {
  if (!Present(group, "CanvasGroupAlpha")) return {};
  // SetAlpha clamps, so an ease that overshoots is cut flat: 1.1 is stored as 1. GraphicAlpha has
  // no such clamp.
  return Bound(
      TweenDef::Float([](void* c) { return As<UI::CanvasGroup>(c)->Alpha(); },
                      [](void* c, float v) { As<UI::CanvasGroup>(c)->SetAlpha(v); }, group, end, duration),
      group);
}

TweenDef FillAmount(UI::Image* image, float end, float duration) {
  if (!Present(image, "FillAmount")) return {};
  return Bound(
      TweenDef::Float([](void* c) { return As<UI::Image>(c)->FillAmount(); },
                      [](void* c, float v) { As<UI::Image>(c)->SetFillAmount(v); }, image, end, duration),
      image);
}

TweenDef SliderValue(UI::Slider* slider, float end, float duration) {
  if (!Present(slider, "SliderValue")) return {};
  // The setter can run game code in the middle of the scheduler's update, which is allowed for
  // setters but not for getters.
  return Bound(
      TweenDef::Float([](void* c) { return As<UI::Slider>(c)->Value(); },
                      [](void* c, float v) { As<UI::Slider>(c)->SetValue(v); }, slider, end, duration),
      slider);
}

TweenDef EffectFactor(UI::TransitionEffect* effect, float end, float duration) {
  if (!Present(effect, "EffectFactor")) return {};
  return Bound(TweenDef::Float([](void* c) { return As<UI::TransitionEffect>(c)->EffectFactor(); },
                               [](void* c, float v) { As<UI::TransitionEffect>(c)->SetEffectFactor(v); },
                               effect, end, duration),
               effect);
}

TweenDef Volume(Audio::SoundEmitter* emitter, float end, float duration) {
  if (!Present(emitter, "Volume")) return {};
  return Bound(TweenDef::Float([](void* c) { return As<Audio::SoundEmitter>(c)->Volume(); },
                               [](void* c, float v) { As<Audio::SoundEmitter>(c)->SetVolume(v); }, emitter,
                               end, duration),
               emitter);
}

TweenDef FieldOfView(Camera* camera, float end, float duration) {
  if (!Present(camera, "FieldOfView")) return {};
  return Bound(
      TweenDef::Float([](void* c) { return As<Camera>(c)->FieldOfView(); },
                      [](void* c, float v) { As<Camera>(c)->SetFieldOfView(v); }, camera, end, duration),
      camera);
}

}  // namespace Engine::Tweens
