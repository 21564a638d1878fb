#pragma once
// Routines: multi-frame sequences written as C++20 coroutines and started on a
// component. A routine runs at once up to its first wait, then resumes on the
// main thread when the wait is over:
//
//   Engine::Routine Splash::Show() {
//     co_await Engine::Wait::EndOfFrame();
//     co_await Engine::Wait::Seconds(0.5f);     // game time: stands still at time scale 0
//     co_await Engine::Wait::Until([this] { return ready; });
//     co_await LoadNext();                       // another routine, run to its end
//   }
//
// A routine ends when its component is destroyed or its object deactivated, or
// when stopped by handle; its frame is freed then (locals destroyed, nothing leaks).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Engine {

class World;

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, Child };

struct WaitSpec {
  WaitKind kind = WaitKind::None;
  double seconds = 0;               // GameSeconds / RealSeconds: the duration
  std::function<bool()> condition;  // Until: checked once per frame
  uint64_t child = 0;               // Child: the routine waited for
};

class Routine {
 public:
  struct promise_type {
    WaitSpec wait;
    uint64_t id = 0;
    World* world = nullptr;
    std::exception_ptr error;
    std::unique_ptr<Routine> pendingChild;  // a child routine to start at the next suspension

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitSpec next) {
      wait = std::move(next);
      return {};
    }
    Awaiter await_transform(Routine child);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle = std::exchange(o.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle); }
  Handle Release() { return std::exchange(handle, {}); }

 private:
  explicit Routine(Handle h) : handle(h) {}
  void Reset() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle;
};

inline Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine child) {
  pendingChild = std::make_unique<Routine>(std::move(child));
  wait = WaitSpec{WaitKind::Child, 0, {}, 0};
  return {};
}

// Identifies a started routine; stays harmless after the routine has ended.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// The things a routine can wait for.
namespace Wait {
inline WaitSpec NextFrame() {
  return {WaitKind::NextFrame, 0, {}, 0};
}
inline WaitSpec EndOfFrame() {
  return {WaitKind::EndOfFrame, 0, {}, 0};
}
inline WaitSpec Seconds(double s) {
  return {WaitKind::GameSeconds, s, {}, 0};
}
inline WaitSpec RealSeconds(double s) {
  return {WaitKind::RealSeconds, s, {}, 0};
}
inline WaitSpec Until(std::function<bool()> condition) {
  return {WaitKind::Until, 0, std::move(condition), 0};
}
inline WaitSpec While(std::function<bool()> condition) {
  return Until([c = std::move(condition)] { return !c(); });
}
}  // namespace Wait

// The result of an asynchronous operation (a web request, an ad load) that a
// routine can wait for:  co_await Wait::For(result);  then result.Value().
// Completed on the main thread.
template <class T>
class AsyncResult {
 public:
  AsyncResult() : state(std::make_shared<State>()) {}
  bool IsDone() const { return state->value.has_value(); }
  void Complete(T value) { state->value = std::move(value); }
  const T& Value() const { return *state->value; }
  T& Value() { return *state->value; }

 private:
  struct State {
    std::optional<T> value;
  };
  std::shared_ptr<State> state;
};

namespace Wait {
template <class T>
WaitSpec For(const AsyncResult<T>& result) {
  return Until([result] { return result.IsDone(); });
}
}  // namespace Wait

}  // namespace Engine
