#pragma once
// The kinds of the runtime's event stream, one name each. The timeline prints the
// kind beside every event, the events file has it as "kind", and a session
// script's `expect KIND TEXT` looks for it: emit with these, not with literals.
namespace Engine::EventKind {

// the session itself
inline constexpr const char* Session = "session";  // boot
inline constexpr const char* Log = "log";          // an engine log line
inline constexpr const char* Input = "input";      // a script's key, tap, touch, drag, ...
inline constexpr const char* Clock = "clock";      // the device clock moved
inline constexpr const char* App = "app";          // pause, resume, sleep, quit
inline constexpr const char* Dump = "dump";        // the live object tree
inline constexpr const char* Store = "store";      // a script wrote the key-value store
inline constexpr const char* Expect = "expect";    // an expectation held
inline constexpr const char* Error = "error";      // the script stopped

// what the player would see or hear
inline constexpr const char* Scene = "scene";
inline constexpr const char* Device = "device";
inline constexpr const char* Panel = "panel";          // a screen or panel shown, hidden, locked, completed
inline constexpr const char* Animation = "animation";  // one UI element's show or hide, an attention effect
inline constexpr const char* Popup = "popup";          // a dialog opened, dropped, closed
inline constexpr const char* Fade = "fade";
inline constexpr const char* Loading = "loading";
inline constexpr const char* Back = "back";
inline constexpr const char* Label = "label";
inline constexpr const char* Analytics = "analytics";
inline constexpr const char* Audio = "audio";
inline constexpr const char* Video = "video";
inline constexpr const char* Reward = "reward";  // the daily rewards' checks and claims
inline constexpr const char* Gift = "gift";      // the daily gift chain
inline constexpr const char* Http = "http";      // a web request sent, answered or failed
inline constexpr const char* Social = "social";  // the social login: dialog, answers, graph requests
inline constexpr const char* Push = "push";      // push notifications: start, prompt, opened ones
inline constexpr const char* Link = "link";      // an outside address opened (the browser in front)
inline constexpr const char* Ads = "ads";        // an ad network: each load, fill, show, reward and close
inline constexpr const char* Screenshot = "screenshot";  // a picture of the screen was taken

// the race scene
inline constexpr const char* Race = "race";  // start (mode, seed, car), each race event, a line a second, the end

// the garage's purchases and the race results
inline constexpr const char* Shop = "shop";        // a car, paint, wheel or upgrade bought, selected or refused
inline constexpr const char* Results = "results";  // the race results shown and paid, the doubled reward

// the garage's orbit camera: a drag or pinch ended, a preset reached, a position captured
inline constexpr const char* Camera = "camera";

}  // namespace Engine::EventKind
