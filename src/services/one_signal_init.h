#pragma once
// Starts the push-notification service once per run and asks the player for
// permission to send notifications. Sits in the splash scene; its hierarchy
// survives scene loads.
//
// The service's application id is the setting of the asset "Push-Settings" (see
// push_sdk.h); a missing or malformed one is logged and the service stays off.
// The prompt's answer arrives on the service's SDK thread and only writes its line.
#include "platform/engine/component.h"
#include "platform/sdk/push_sdk.h"

#include <map>
#include <string>

class OneSignalInit : public Engine::Component {
 public:
  // What the service is started with.
  static const std::map<std::string, bool>& StartSettings();

  // The service's handler for opened notifications: nothing to do in this game.
  static void HandleNotificationOpened(const Engine::Sdk::OpenedNotification& result);

 protected:
  void OnCreate() override;
  void OnStart() override;
};
