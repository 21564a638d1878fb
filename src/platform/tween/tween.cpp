/*
 * Fills in tween definitions: what to read and write, the end value, and the options that the
 * chained setters change. At the lowest level a tween is a pair of plain functions and an untyped
 * context pointer. The To overloads that take std::function put both callables in one heap object,
 * pass its address as the context and let the definition own it. Vec2, Vec3 and Color values are
 * converted to Vec4 and back at that boundary, so one vector path serves them all.
 */
#include "platform/tween/tween.h"

#include "platform/log/log.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Engine::Tweens {

namespace detail {
// Lets code outside the class, such as the transform helpers, write the parameters directly. The
// reference is good only as long as the definition itself.
TweenParams& ParamsOf(TweenDef& def) {
  return def.params;
}
float LoadFloat(void* context) {
  return *static_cast<float*>(context);
}
void StoreFloat(void* context, float value) {
  *static_cast<float*>(context) = value;
}
}  // namespace detail

// --- definition -----------------------------------------------------------------

TweenDef TweenDef::Float(FloatGetter get, FloatSetter set, void* context, float end, float duration) {
  TweenDef d;
  d.params.kind = detail::Kind::Float;
  d.params.getFloat = get;
  d.params.setFloat = set;
  d.params.context = context;
  // A float tween uses the x lane only.
  d.params.end = Vec4(end, 0, 0, 0);
  d.params.duration = duration;
  return d;
}

TweenDef TweenDef::Vector(VectorGetter get, VectorSetter set, void* context, const Vec4& end,
                          float duration) {
  TweenDef d;
  d.params.kind = detail::Kind::Vector;
  d.params.getVector = get;
  d.params.setVector = set;
  d.params.context = context;
  d.params.end = end;
  d.params.duration = duration;
  return d;
}

TweenDef& TweenDef::SetEase(Ease ease) {
  params.ease = ease;
  // A stored curve is dropped so that the last SetEase call decides the easing.
  params.curve.reset();
  return *this;
}

TweenDef& TweenDef::SetEase(const Curve& curve) {
  // The curve is copied, so the caller may change or destroy its own afterwards. An empty curve is
  // ignored and the earlier easing stays.
  if (!curve.Empty()) params.curve = std::make_shared<const Curve>(curve);
  return *this;
}

TweenDef& TweenDef::SetEase(std::shared_ptr<const Curve> curve) {
  // Shares the caller's curve without copying it, which suits one curve used by many tweens.
  if (curve && !curve->Empty()) params.curve = std::move(curve);
  return *this;
}

TweenDef& TweenDef::SetDelay(float seconds) {
  params.delay = seconds;
  return *this;
}

TweenDef& TweenDef::SetLoops(int count, LoopType type) {
  params.loops = count;
  params.loopType = type;
  return *this;
}

TweenDef& TweenDef::SetId(int id) {
  params.id = id;
  return *this;
}

TweenDef& TweenDef::SetTarget(const Object* target) {
  params.target = target;
  // The lifeline is fetched now, so the object must still be alive at this call. Null clears both
  // target and lifeline.
  params.targetLife = target ? target->Lifeline() : nullptr;
  return *this;
}

TweenDef& TweenDef::SetAutoKill(bool autoKill) {
  params.autoKill = autoKill;
  return *this;
}

TweenDef& TweenDef::SetUnscaledTime(bool unscaled) {
  params.unscaled = unscaled;
  return *this;
}

TweenDef& TweenDef::SetOnComplete(std::function<void()> callback) {
  params.onComplete = std::move(callback);
  return *this;
}

// The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5. Zero loops
// count as one, and a negative count is endless.
float TweenDef::TotalDuration() const {
  if (params.loops < 0) return std::numeric_limits<float>::infinity();
  return params.delay + params.duration * static_cast<float>(params.loops == 0 ? 1 : params.loops);
}

// --- generic accessors ------------------------------------------------------------

namespace {

template <class T>
struct Accessor {
  std::function<T()> get;
  std::function<void(T)> set;
};

// T must be the type the accessor was made with; the void pointer carries nothing to check it
// against.
template <class T>
Accessor<T>& As(void* context) {
  return *static_cast<Accessor<T>*>(context);
}

Vec4 ToVec4(const Vec2& v) {
  return Vec4(v, 0, 0);
}
Vec4 ToVec4(const Vec3& v) {
  return Vec4(v, 0);
}
Vec4 ToVec4(const Vec4& v) {
  return v;
}
Vec4 ToVec4(const Color& c) {
  return c.ToVec4();
}
// Specialised by return type, which overloads like those of ToVec4 cannot do. The general template
// has no body, so a new value type needs its own specialisation here.
template <class T>
T FromVec4(const Vec4& v);
template <>
Vec2 FromVec4<Vec2>(const Vec4& v) {
  return Vec2(v);
}
template <>
Vec3 FromVec4<Vec3>(const Vec4& v) {
  return Vec3(v);
}
template <>
Vec4 FromVec4<Vec4>(const Vec4& v) {
  return v;
}
template <>
Color FromVec4<Color>(const Vec4& v) {
  return Color::FromVec4(v);
}

template <class T>
TweenDef VectorTo(std::function<T()> get, std::function<void(T)> set, const T& end, float duration) {
  // Calling an empty std::function would throw in the middle of a frame, so it is refused here.
  if (!get || !set) {
    Log::Error("[Tweens] To: a getter and a setter are both needed");
    return {};
  }
  auto accessor = std::make_shared<Accessor<T>>(Accessor<T>{std::move(get), std::move(set)});
  // The lambdas capture nothing: T is fixed at compile time and the callables are reached through
  // the context.
  TweenDef d = TweenDef::Vector([](void* c) { return ToVec4(As<T>(c).get()); },
                                [](void* c, const Vec4& v) { As<T>(c).set(FromVec4<T>(v)); }, accessor.get(),
                                ToVec4(end), duration);
  // Without this the accessor would die on return and leave the context dangling. Moving the
  // shared pointer does not move the object, so the address passed above stays valid.
  detail::ParamsOf(d).keepAlive = std::move(accessor);
  return d;
}

}  // namespace

TweenDef To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  if (!get || !set) {
    Log::Error("[Tweens] To: a getter and a setter are both needed");
    return {};
  }
  // Same ownership scheme as VectorTo, but on the float path, with no conversion.
  auto accessor = std::make_shared<Accessor<float>>(Accessor<float>{std::move(get), std::move(set)});
  TweenDef d = TweenDef::Float([](void* c) { return As<float>(c).get(); },
                               [](void* c, float v) { As<float>(c).set(v); }, accessor.get(), end, duration);
  detail::ParamsOf(d).keepAlive = std::move(accessor);
  return d;
}

TweenDef To(std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& end, float duration) {
  return VectorTo<Vec2>(std::move(get), std::move(set), end, duration);
}
TweenDef To(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& end, float duration) {
  return VectorTo<Vec3>(std::move(get), std::move(set), end, duration);
}
TweenDef To(std::function<Vec4()> get, std::function<void(Vec4)> set, const Vec4& end, float duration) {
  return VectorTo<Vec4>(std::move(get), std::move(set), end, duration);
}
TweenDef To(std::function<Color()> get, std::function<void(Color)> set, const Color& end, float duration) {
  return VectorTo<Color>(std::move(get), std::move(set), end, duration);
}

TweenDef To(float* value, float end, float duration) {
  if (!value) {
    Log::Error("[Tweens] To: the float to animate is null");
    return {};
  }
  // The context is the caller's own float and nothing here keeps it alive, so it must outlive the
  // tween.
  return TweenDef::Float(&detail::LoadFloat, &detail::StoreFloat, value, end, duration);
}

}  // namespace Engine::Tweens
