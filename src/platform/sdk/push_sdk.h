#pragma once
// The push-notification service, simulated: initialization with an application id,
// the opened-notification handler, a settings dictionary, the in-focus display
// option, the subscription's user id and the notification permission prompt.
//
// The application id is the setting "AppId" of the asset "Push-Settings"
// (sdk_settings.h), in the 8-4-4-4-12 hexadecimal form; the game reads it with
// LoadAppId and hands it to StartInit, which refuses an id of another form (logged;
// the service then stays off).
//
// The player is scripted: the permission prompt waits for AnswerPrompt (an answer
// given before it opens is kept for it); a notification is opened with
// OpenNotification. The answer and the subscription's user id are kept in the
// profile directory ("push.json") as the phone keeps them: a later run is not
// prompted again and answers with the kept choice.
//
// One service per World (World::Extension). Threads: the prompt's answer and the
// opened-notification handler run on the service's SDK thread ("push") at a frame's
// join; the rest on the main thread.
#include "platform/engine/world.h"
#include "platform/sdk/sdk_thread.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Sdk {

enum class InFocusDisplayOption { None = 0, InAppAlert = 1, Notification = 2 };

struct OpenedNotification {
  std::string payload;   // what the notification carried (its additional data, as text)
  std::string actionId;  // the button pressed, empty for the notification itself
};

struct PushSubscriptionState {
  std::string userId;  // empty until the service has a subscription
  bool subscribed = false;
};

class PushSdk final : public WorldExtension {
 public:
  using OpenedHandler = std::function<void(const OpenedNotification& result)>;
  using PromptResponse = std::function<void(bool accepted)>;

  explicit PushSdk(World& world);
  ~PushSdk() override;

  static PushSdk& Of(World& world) { return world.Extension<PushSdk>(); }
  static constexpr std::string_view kSettingsAsset = "Push-Settings";

  void SetProfileDirectory(std::filesystem::path directory) { profileDirectory = std::move(directory); }
  // Forgets the kept answer and subscription (a fresh profile).
  void ForgetKept();

  // The id of the settings asset; nothing, with `problem`, when it is missing or malformed.
  static std::optional<std::string> LoadAppId(std::string& problem);

  // The initialization, in steps: StartInit, then the handler and settings, then EndInit.
  class Builder {
   public:
    Builder& HandleNotificationOpened(OpenedHandler handler);
    Builder& Settings(std::map<std::string, bool> settings);
    void EndInit();

   private:
    friend class PushSdk;
    explicit Builder(PushSdk& sdk) : sdk(sdk) {}
    PushSdk& sdk;
  };
  // `googleProjectNumber` is the sender project; empty for none.
  Builder& StartInit(std::string appId, std::string googleProjectNumber = {});
  void SetInFocusDisplaying(InFocusDisplayOption option);
  PushSubscriptionState GetPermissionSubscriptionState() const;
  void PromptForPushNotificationsWithUserResponse(PromptResponse response);

  // --- what the player does (scripts, tests)
  void AnswerPrompt(bool accepted);
  void OpenNotification(OpenedNotification notification);

  // --- what the game set (tests)
  bool Initialized() const { return initialized; }
  const std::string& AppIdInUse() const { return appId; }
  const std::map<std::string, bool>& SettingsInUse() const { return settings; }
  InFocusDisplayOption InFocusDisplaying() const { return inFocus; }
  bool PromptOpen() const { return promptOpen; }

 private:
  struct Kept {
    std::optional<bool> accepted;
    std::string userId;
  };
  void Deliver(bool accepted);
  Kept ReadKept() const;
  void WriteKept() const;

  SdkThread& thread;
  Builder builder{*this};
  std::filesystem::path profileDirectory;
  bool starting = false;
  bool initialized = false;
  std::string appId;
  std::map<std::string, bool> settings;
  InFocusDisplayOption inFocus = InFocusDisplayOption::InAppAlert;  // the service's own default
  std::shared_ptr<OpenedHandler> openedHandler;                     // shared with deliveries
  Kept kept;
  bool promptOpen = false;
  PromptResponse promptResponse;
  std::optional<bool> answerGiven;  // before the prompt opened
};

}  // namespace Engine::Sdk
