/*
 * Keeps one subscription (a user id and the permission choice) in memory and mirrors it to
 * push.json. StartInit opens the start-up chain and EndInit turns the service on, reading the file
 * and writing it back. While no choice is kept, a prompt and its answer may come in either order:
 * the second of the two reaches Deliver, which saves the choice and posts the game's callback. No
 * lock guards the members, so the calls belong on the main thread; deliveries get copies or the
 * shared handler.
 */
#include "platform/sdk/push_sdk.h"

#include "platform/engine/event_stream.h"
#include "platform/log/log.h"
#include "platform/sdk/sdk_settings.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <fstream>
#include <sstream>

namespace Engine::Sdk {
namespace {

constexpr const char* kTag = "[Push] ";
constexpr const char* kForm = "36 characters, hexadecimal groups of 8-4-4-4-12 digits joined by hyphens";

void Emit(const std::string& text) {
  if (EventStream::HasListeners()) EventStream::Emit(EventKind::Push, EventFields{{"text", text}});
}

// Returns an empty string when no random bytes can be had. EndInit then keeps an empty id, which
// ReadKept does not accept from the file, so a later EndInit tries again.
std::string NewUserId() {
  unsigned char b[16];
  if (RAND_bytes(b, sizeof b) != 1) return {};
  // The third group starts with 4: 0xB7 becomes 0x47. The line below gives byte 8 the top bits 10,
  // so 0xE5 becomes 0xA5.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // a version-4 identifier
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  return fmt::format(
      "{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}",
      b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

}  // namespace

PushSdk::PushSdk(World& world) : thread(SdkThreads::Of(world).Thread("push")) {}

PushSdk::~PushSdk() = default;

// Uses the same form check as StartInit, so an id that loads here is not refused there.
std::optional<std::string> PushSdk::LoadAppId(std::string& problem) {
  std::optional<AppIdSettings> settings =
      LoadAppIdSettings(kSettingsAsset, &IsHyphenatedHexId, kForm, problem);
  if (!settings) return std::nullopt;
  return settings->AppId;
}

// The copy in memory goes as well, because ReadKept starts from it. The service stays initialized,
// with an empty user id until the next EndInit.
void PushSdk::ForgetKept() {
  kept = {};
  if (profileDirectory.empty()) return;
  std::error_code ec;
  std::filesystem::remove(profileDirectory / "push.json", ec);
}

// Starts from the copy in memory and replaces a field only when the file holds a valid one, so a
// missing or damaged file changes nothing.
PushSdk::Kept PushSdk::ReadKept() const {
  Kept out = kept;
  if (profileDirectory.empty()) return out;
  std::ifstream in(profileDirectory / "push.json");
  if (!in) return out;
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions off, broken text parses to a discarded value, which is no object and takes the
  // branch below.
  const nlohmann::json file = nlohmann::json::parse(text.str(), nullptr, false);
  if (!file.is_object()) {
    Log::Warning(std::string(kTag) + "push.json is damaged; the player is asked again");
    return out;
  }
  if (file.contains("accepted") && file["accepted"].is_boolean()) out.accepted = file["accepted"].get<bool>();
  if (file.contains("userId") && file["userId"].is_string() &&
      IsHyphenatedHexId(file["userId"].get<std::string>()))
    out.userId = file["userId"].get<std::string>();
  return out;
}

void PushSdk::WriteKept() const {
  if (profileDirectory.empty()) return;
  nlohmann::json file = {{"userId", kept.userId}};
  // Left out until the player has chosen, so that "not asked yet" and "denied" stay different
  // after a reload.
  if (kept.accepted) file["accepted"] = *kept.accepted;
  std::error_code ec;
  std::filesystem::create_directories(profileDirectory, ec);
  std::ofstream out(profileDirectory / "push.json", std::ios::trunc);
  out << file.dump() << '\n';
  if (!out) Log::Warning(std::string(kTag) + "Cannot write push.json; the choice lasts for this run only");
}

// --- initialization ----------------------------------------------------------------

PushSdk::Builder& PushSdk::StartInit(std::string id, std::string /*googleProjectNumber*/) {
  // A refused id still returns the builder, so the chained calls work; EndInit sees this flag and
  // does nothing.
  starting = IsHyphenatedHexId(id);
  if (!starting)
    Log::Error(std::string(kTag) + "StartInit refused: the application id must be " + kForm);
  else
    appId = std::move(id);
  return builder;
}

PushSdk::Builder& PushSdk::Builder::HandleNotificationOpened(OpenedHandler handler) {
  // A new object for each call: a delivery already posted keeps the handler it was posted with.
  sdk.openedHandler = std::make_shared<OpenedHandler>(std::move(handler));
  return *this;
}

PushSdk::Builder& PushSdk::Builder::Settings(std::map<std::string, bool> values) {
  sdk.settings = std::move(values);
  return *this;
}

void PushSdk::Builder::EndInit() {
  if (!sdk.starting) return;  // StartInit was refused: the service stays off
  sdk.starting = false;
  sdk.initialized = true;
  // Read before an id is made, so a kept id is used again; the write below saves a new one at
  // once.
  sdk.kept = sdk.ReadKept();
  if (sdk.kept.userId.empty()) sdk.kept.userId = NewUserId();
  sdk.WriteKept();
  std::string shown;
  for (const auto& [key, value] : sdk.settings)
    shown += fmt::format("{}{}={}", shown.empty() ? "" : ", ", key, value ? "true" : "false");
  Emit(fmt::format("initialized with app id {} (settings: {})", sdk.appId, shown.empty() ? "none" : shown));
}

void PushSdk::SetInFocusDisplaying(InFocusDisplayOption option) {
  inFocus = option;
  // Indexed by the enum's value, so the order must follow 0, 1, 2.
  static constexpr const char* kNames[] = {"None", "InAppAlert", "Notification"};
  Emit(std::string("in-focus display: ") + kNames[static_cast<int>(option)]);
}

PushSubscriptionState PushSdk::GetPermissionSubscriptionState() const {
  PushSubscriptionState state;
  if (!initialized) return state;
  state.userId = kept.userId;
  state.subscribed = kept.accepted.value_or(false);
  return state;
}

// --- the prompt ----------------------------------------------------------------------

void PushSdk::PromptForPushNotificationsWithUserResponse(PromptResponse response) {
  if (!initialized) {
    Log::Warning(std::string(kTag) + "The permission prompt needs an initialized service; nothing is asked");
    return;
  }
  if (kept.accepted) {
    // The phone asks once: later requests answer with the choice made then.
    Emit(fmt::format("permission already {}; not asked again", *kept.accepted ? "allowed" : "denied"));
    // Posted, not called directly, so this answer also arrives on the SDK thread at a join, like a
    // fresh one.
    thread.Post([response = std::move(response), accepted = *kept.accepted] {
      if (response) response(accepted);
    });
    return;
  }
  promptOpen = true;
  promptResponse = std::move(response);
  Emit("permission prompt shown");
  if (answerGiven) {
    const bool accepted = *answerGiven;
    answerGiven.reset();
    Deliver(accepted);
  }
}

void PushSdk::AnswerPrompt(bool accepted) {
  if (!promptOpen) {
    // There is one slot: with true and then false given before the prompt opens, it is answered
    // with false.
    answerGiven = accepted;
    return;
  }
  Deliver(accepted);
}

// The choice is stored and written before the callback is posted, so a callback that asks for the
// subscription state sees it.
void PushSdk::Deliver(bool accepted) {
  promptOpen = false;
  kept.accepted = accepted;
  WriteKept();
  Emit(accepted ? "permission allowed" : "permission denied");
  thread.Post([response = std::move(promptResponse), accepted] {
    if (response) response(accepted);
  });
  // A moved-from std::function has no specified content, hence the explicit reset.
  promptResponse = nullptr;
}

void PushSdk::OpenNotification(OpenedNotification notification) {
  Emit("notification opened: " + notification.payload);
  if (!initialized || !openedHandler) return;
  thread.Post([handler = openedHandler, notification = std::move(notification)] {
    if (*handler) (*handler)(notification);
  });
}

}  // namespace Engine::Sdk
