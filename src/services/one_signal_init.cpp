/*
 * Brings up push notifications in a fixed order: load the id, start the service with its settings,
 * choose how notifications show while the game is in focus, then prompt the player. Without an id,
 * none of the later steps runs.
 */
#include "services/one_signal_init.h"

#include "platform/engine/world.h"
#include "platform/log/log.h"

#include <string>

const std::map<std::string, bool>& OneSignalInit::StartSettings() {
  static const std::map<std::string, bool> settings = {
      {"kOSSettingsAutoPrompt", false},
      {"kOSSettingsInAppLaunchURL", false},
  };
  return settings;
}

void OneSignalInit::HandleNotificationOpened(const Engine::Sdk::OpenedNotification&) {}

void OneSignalInit::OnCreate() {
  GetWorld().KeepOnLoad(GetSceneObject());
}

void OneSignalInit::OnStart() {
  Engine::Sdk::PushSdk& push = Engine::Sdk::PushSdk::Of(GetWorld());
  std::string problem;
  const std::optional<std::string> appId = Engine::Sdk::PushSdk::LoadAppId(problem);
  if (!appId) {
    // Without its id the service cannot start; the game goes on without notifications.
    Engine::Log::Error("[OneSignalInit] Push notifications are off: " + problem, GetSceneObject());
    return;
  }
  // The opened-notification handler and the settings go in before EndInit closes the chain.
  push.StartInit(*appId)
      .HandleNotificationOpened(&OneSignalInit::HandleNotificationOpened)
      .Settings(StartSettings())
      .EndInit();
  push.SetInFocusDisplaying(Engine::Sdk::InFocusDisplayOption::Notification);
  // Written before the prompt, so the line shows the user id as it stands before the player
  // answers.
  Engine::Log::Info("OneSignal: " + push.GetPermissionSubscriptionState().userId);
  push.PromptForPushNotificationsWithUserResponse([](bool accepted) {
    Engine::Log::Info(std::string("OneSignal_promptForPushNotificationsResponse: ") +
                      (accepted ? "True" : "False"));
  });
}
