// Script verbs of input: keys, taps, fingers on the touch screen (held, dragged,
// pinched) and the controls that take text and values.
//
// Fingers go through the engine's input as a touch screen would deliver them:
// each verb puts fingers down, moves and lifts them between frames and runs the
// frames, so components see Began, Moved, Stationary and Ended touches and the UI
// sees down, drag and up. Positions are screen pixels, origin bottom left.
#include "session.h"
#include "verb.h"

#include "platform/engine/event_kinds.h"

#include "platform/ui/input_field.h"
#include "platform/ui/press.h"
#include "platform/ui/slider.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace Motorway {
namespace {

// At 30 frames per second the longest gesture is 1800 frames of movement.
constexpr double kLongestGesture = 60.0;  // seconds
constexpr double kDefaultDrag = 0.2;      // seconds of movement when a drag names none
constexpr double kDefaultPinch = 0.3;
// Each finger starts 100 pixels from the centre.
constexpr float kPinchSpan = 200.0f;    // pixels between the two fingers when a pinch starts
constexpr double kLargestOffset = 1e5;  // pixels: beyond any screen, within any float

// Both back and escape give the Escape key. The last branch returns, so code is set whenever the
// press is reached.
int Key(Session& s, const ScriptLine& line) {
  const std::string& arg = line.argument;
  int code;
  if (arg == "back" || arg == "escape")
    code = Engine::KeyCode::Escape;
  else if (arg == "space")
    code = Engine::KeyCode::Space;
  else
    return s.Fail("key takes back or space, got " + Quote(arg));
  // The key goes in before the frame runs, so that frame is the one that sees it.
  s.World().input.PressKey(code);
  s.Record(Engine::EventKind::Input, {{"text", "key " + arg}});
  s.Frames(1);
  return 0;
}

// Paths may hold spaces without quotes, because the whole argument is used: tap Splash
// Canvas/Language Panel/English works as it stands. Only a line that is one quoted token has its
// quotes taken off.
std::string PathOf(const ScriptLine& line) {
  return line.tokens.size() == 1 && line.tokens[0].quoted ? line.tokens[0].text : line.argument;
}

// Works through the UI's Press and puts no finger on the touch screen itself; press and release do
// that.
int Tap(Session& s, const ScriptLine& line) {
  const std::string path = PathOf(line);
  if (path.empty()) return s.Fail("tap takes the path of a control");
  const Engine::UI::PressResult result = Engine::UI::Press(s.World(), path);
  // Recorded before the result is tested, so a tap that failed also shows in the events with its
  // reason.
  s.Record(Engine::EventKind::Input, {{"text", "tap " + path + ": " + result.Describe()}});
  if (!result) return s.Fail("tap " + path + ": " + result.Describe());
  s.Frames(1);
  return 0;
}

// The fixed finger of `touch`: one finger, as the old single-touch line had it.
constexpr int kTouchFinger = 0;

// Runs no frame, so the script decides when components see the change. A drag by hand is touch 100
// 200, frames 1, touch 150 200, frames 1, touch none; two touch lines with no frame between them
// leave only the second position to be seen.
int Touch(Session& s, const ScriptLine& line) {
  Engine::Input& input = s.World().input;
  if (line.argument == "none" || line.argument == "up") {
    input.LiftFinger(kTouchFinger);
  } else {
    std::string why;
    std::optional<double> x, y;
    if (line.tokens.size() == 2) {
      x = ParseDecimal(line.tokens[0].text, true, why);
      y = ParseDecimal(line.tokens[1].text, true, why);
    }
    // Also catches a wrong number of tokens, which leaves x and y empty. The bound is checked
    // before the values are narrowed to float.
    if (!x || !y || std::fabs(*x) > kLargestOffset || std::fabs(*y) > kLargestOffset)
      return s.Fail("touch takes X Y (pixels), or none, got " + Quote(line.argument));
    input.PutFinger(kTouchFinger, {static_cast<float>(*x), static_cast<float>(*y)});
  }
  s.Record(Engine::EventKind::Input, {{"text", "touch " + line.argument}});
  return 0;
}

// Where a finger on the control at `path` comes down, or a script error.
bool ControlPoint(Session& s, const std::string& verb, const std::string& path, Engine::Vec2& point,
                  int& code) {
  // Exactly one output is written: the point on success, or the code of the reported error, which
  // the caller returns as its own result.
  const Engine::UI::PressResult where = Engine::UI::Locate(s.World(), path);
  if (!where) {
    code = s.Fail(verb + " " + path + ": " + where.Describe());
    return false;
  }
  point = where.point;
  return true;
}

// Leaves the finger down after the line ends; heldFingers remembers it under the path until
// release.
int Press(Session& s, const ScriptLine& line) {
  const std::string path = PathOf(line);
  if (path.empty()) return s.Fail("press takes the path of a control");
  // One finger per path: a second press would overwrite the stored id, and the first finger could
  // no longer be lifted by release.
  if (s.heldFingers.count(path)) return s.Fail("press " + path + ": it is held already");
  Engine::Vec2 point;
  int code = 0;
  if (!ControlPoint(s, "press", path, point, code)) return code;
  const int finger = s.World().input.FreeFingerId();
  s.World().input.PutFinger(finger, point);
  s.heldFingers[path] = finger;
  s.Record(
      "input",
      {{"text", fmt::format("press {} at ({:.0f}, {:.0f}), finger {}", path, point.x, point.y, finger)}});
  // The frame lets components see the finger come down before a following line can lift it.
  s.Frames(1);
  return 0;
}

// Looks up the path text only, not the object, so the finger can be lifted even after its control
// has gone. The path must be spelled as it was in the press.
int Release(Session& s, const ScriptLine& line) {
  const std::string path = PathOf(line);
  const auto held = s.heldFingers.find(path);
  if (held == s.heldFingers.end()) return s.Fail("release " + path + ": no press holds it");
  s.World().input.LiftFinger(held->second);
  s.Record(Engine::EventKind::Input, {{"text", fmt::format("release {}, finger {}", path, held->second)}});
  // Erased last, since the lift and the event above still read the id through this entry.
  s.heldFingers.erase(held);
  s.Frames(1);
  return 0;
}

// Frames of movement for a gesture of `seconds`: at least one.
int GestureFrames(Session& s, double seconds) {
  // At 30 frames per second 0.2 s gives 6. The 1e-6 keeps a division error from adding a frame,
  // and a duration of 0 still gives 1, so callers may divide by the result.
  return std::max(1, static_cast<int>(std::ceil(seconds / s.World().FrameTime() - 1e-6)));
}

// A missing word gives the fallback. A word that does not parse or is over the limit gives false
// and leaves seconds unchanged.
bool ReadSeconds(const std::vector<std::string>& words, size_t index, double fallback, double& seconds) {
  if (words.size() <= index) {
    seconds = fallback;
    return true;
  }
  std::string why;
  const std::optional<double> d = ParseDuration(words[index], false, false, why);
  if (!d || *d > kLongestGesture) return false;
  seconds = *d;
  return true;
}

// Handed to SplitPath by Drag as the test for the words after the path: the first two are pixel
// offsets, which may be negative, and a third is a duration. Ranges are not checked here.
bool AllNumbers(const std::vector<std::string>& words) {
  std::string why;
  for (size_t i = 0; i < words.size(); ++i)
    if (!(i < 2 ? ParseDecimal(words[i], true, why) : ParseDuration(words[i], false, false, why)))
      return false;
  return true;
}

// A complete gesture in one line: a frame with the finger down, the movement frames, then a frame
// after the lift. The default 0.2 s takes 1 + 6 + 1 = 8 frames at 30 per second.
int Drag(Session& s, const ScriptLine& line) {
  static const char* kUsage = "drag takes PATH DX DY [SECONDS] (pixels; seconds up to 60)";
  std::string path;
  std::vector<std::string> words;
  if (!SplitPath(line, 2, 3, path, words, &AllNumbers))
    return s.Fail(std::string(kUsage) + ", got " + Quote(line.argument));
  std::string why;
  const std::optional<double> dx = ParseDecimal(words[0], true, why);
  const std::optional<double> dy = ParseDecimal(words[1], true, why);
  double seconds = 0;
  // AllNumbers has only looked at the form of the words, so the size of the offsets and the length
  // of the gesture are limited here.
  if (!dx || !dy || std::fabs(*dx) > kLargestOffset || std::fabs(*dy) > kLargestOffset ||
      !ReadSeconds(words, 2, kDefaultDrag, seconds))
    return s.Fail(std::string(kUsage) + ", got " + Quote(line.argument));
  Engine::Vec2 from;
  int code = 0;
  // The control is located before a finger is taken, so an error leaves no finger on the screen.
  if (!ControlPoint(s, "drag", path, from, code)) return code;

  // down, move in even steps, lift
  Engine::Input& input = s.World().input;
  // A free id keeps this finger apart from those that press or touch still hold down.
  const int finger = input.FreeFingerId();
  const Engine::Vec2 by(static_cast<float>(*dx), static_cast<float>(*dy));
  s.Record(Engine::EventKind::Input, {{"text", fmt::format("drag {} by ({}, {}) over {} s, finger {}", path,
                                                           words[0], words[1], seconds, finger)}});
  input.PutFinger(finger, from);
  // The finger rests at its start for one frame, so the down is seen before the first movement.
  s.Frames(1);
  const int steps = GestureFrames(s, seconds);
  for (int i = 1; i <= steps; ++i) {
    // Each position is worked out from the start point rather than added to the last one, so
    // rounding does not build up and the last step has a share of exactly 1. With DX 120 and 6
    // steps the finger moves 20 pixels a frame.
    input.PutFinger(finger, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
    s.Frames(1);
  }
  // Lifted only after the frame of the last step, so the end position is seen with the finger
  // still down.
  input.LiftFinger(finger);
  s.Frames(1);
  return 0;
}

// Fingers held by earlier lines stay down during the pinch, since both ids used here are free
// ones.
int Pinch(Session& s, const ScriptLine& line) {
  static const char* kUsage = "pinch takes FACTOR [SECONDS] (a factor from 0.01 to 100; seconds up to 60)";
  std::string why;
  std::optional<double> factor;
  double seconds = 0;
  std::vector<std::string> words;
  for (const ScriptToken& t : line.tokens)
    words.push_back(t.text);
  // With no words or more than two, factor stays empty and the usage error below answers.
  if (!words.empty() && words.size() <= 2) factor = ParseDecimal(words[0], false, why);
  // These bounds keep the final distance between the fingers from 2 to 20000 pixels.
  if (!factor || *factor < 0.01 || *factor > 100 || !ReadSeconds(words, 1, kDefaultPinch, seconds))
    return s.Fail(std::string(kUsage) + ", got " + Quote(line.argument));

  // two fingers either side of the screen's centre, spreading (or closing) by the factor
  Engine::World& world = s.World();
  Engine::Input& input = world.input;
  const Engine::Vec2 centre(world.device.screenWidth * 0.5f, world.device.screenHeight * 0.5f);
  const int a = input.FreeFingerId();
  input.PutFinger(a, centre);  // reserve the id while the second is chosen
  const int b = input.FreeFingerId();
  s.Record(Engine::EventKind::Input,
           {{"text", fmt::format("pinch by {} over {} s, fingers {} and {}", words[0], seconds, a, b)}});
  // Moves both fingers without running a frame, so a frame sees the pair at one span, centred on
  // the same point.
  const auto place = [&](float span) {
    input.PutFinger(a, centre - Engine::Vec2(span * 0.5f, 0));
    input.PutFinger(b, centre + Engine::Vec2(span * 0.5f, 0));
  };
  place(kPinchSpan);
  s.Frames(1);
  const int steps = GestureFrames(s, seconds);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    // The span changes linearly from the starting one to that times the factor. For factor 2 over
    // 0.3 s there are 9 steps at 30 frames per second: the first gives about 222 pixels, the last
    // 400. Factor 0.5 ends at 100.
    place(kPinchSpan * (1.0f + (static_cast<float>(*factor) - 1.0f) * t));
    s.Frames(1);
  }
  // Both go up before the frame runs, so no frame sees a single finger left over from the pinch.
  input.LiftFinger(a);
  input.LiftFinger(b);
  s.Frames(1);
  return 0;
}

// The enabled control of type T on the object at `path`, or a script error.
template <typename T>
T* ControlAt(Session& s, const std::string& verb, const std::string& path, const char* what, int& code) {
  // The tests run from the object to the component to its state, and the first that fails gives
  // the reason; the order also keeps a null pointer from being used. On failure the result is null
  // and code holds what the caller must return.
  Engine::SceneObject* o = s.World().FindObject(path);
  T* control = o ? o->GetComponent<T>() : nullptr;
  std::string why;
  if (!o)
    why = "no object at '" + path + "'";
  else if (!control)
    why = "'" + path + "' has no " + what;
  else if (!control->IsActiveAndEnabled())
    why = "'" + path + "' is inactive or its " + what + " disabled";
  else if (!control->IsInteractable())
    why = "'" + path + "' is not interactable";
  if (!why.empty()) {
    code = s.Fail(verb + " " + path + ": " + why);
    return nullptr;
  }
  return control;
}

// Goes to the field directly, without a finger or key presses. It does not send the done key;
// submit does that.
int Type(Session& s, const ScriptLine& line) {
  static const char* kUsage = "type takes PATH TEXT (TEXT one word or in double quotes)";
  std::string path;
  std::vector<std::string> words;
  if (!SplitPath(line, 1, 1, path, words))
    return s.Fail(std::string(kUsage) + ", got " + Quote(line.argument));
  int code = 0;
  auto* field = ControlAt<Engine::UI::InputField>(s, "type", path, "input field", code);
  if (!field) return code;
  if (field->ReadOnly()) return s.Fail("type " + path + ": the field is read-only");
  // Recorded before typing, so events the text sets off come after it.
  s.Record(Engine::EventKind::Input, {{"text", "type " + path + ": " + words[0]}});
  field->Type(words[0]);
  s.Frames(1);
  return 0;
}

int Slide(Session& s, const ScriptLine& line) {
  static const char* kUsage = "slide takes PATH VALUE";
  std::string path;
  std::vector<std::string> words;
  if (!SplitPath(line, 1, 1, path, words))
    return s.Fail(std::string(kUsage) + ", got " + Quote(line.argument));
  std::string why;
  const std::optional<double> value = ParseDecimal(words[0], true, why);
  // The bound lies just under the largest float, about 3.4028e38, so the narrowing below stays
  // finite.
  if (!value || std::fabs(*value) > 3.4e38)
    return s.Fail(std::string(kUsage) + ", got " + Quote(line.argument));
  int code = 0;
  auto* slider = ControlAt<Engine::UI::Slider>(s, "slide", path, "slider", code);
  if (!slider) return code;
  slider->SetValue(static_cast<float>(*value));
  // Recorded after the change, unlike type, because the event shows the value the slider really
  // holds beside the one asked for.
  s.Record(Engine::EventKind::Input,
           {{"text", fmt::format("slide {} to {}: value {}", path, words[0], slider->Value())}});
  s.Frames(1);
  return 0;
}

// The seconds in the drag help repeat kDefaultDrag by hand and must be changed along with it.
const VerbRegistration kInput{{
    {"key", "back | space", "press a key for one frame", &Key},
    {"tap", "PATH", "press the control at an object path (Splash Canvas/Language Panel/English)", &Tap},
    {"touch", "X Y | none", "hold finger 0 at a screen point (pixels), or lift it", &Touch},
    {"press", "PATH", "put a finger down on a control and hold it there", &Press},
    {"release", "PATH", "lift the finger a press holds on a control", &Release},
    {"drag", "PATH DX DY [SECONDS]",
     "put a finger on a control, move it by DX DY pixels (default over 0.2 s), lift it", &Drag},
    {"pinch", "FACTOR [SECONDS]", "two fingers at the screen's centre spread by a factor (below 1: close)",
     &Pinch},
    {"type", "PATH TEXT", "type text into the input field at a path", &Type},
    {"slide", "PATH VALUE", "set the slider at a path as the player would, raising its change", &Slide},
}};

}  // namespace
}  // namespace Motorway
