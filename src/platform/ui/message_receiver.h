#pragma once
// Named messages to an object and its children: BroadcastMessage(root, "Animate")
// reaches every component that is a MessageReceiver on `root` and below, objects
// in depth-first order and components in order, skipping inactive objects (and
// everything below them). A receiver answers by overriding OnMessage or by
// registering a handler for the name (register in OnCreate: a clone does not copy
// its original's handlers, which point at the original).
#include "platform/engine/component.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::UI {

class MessageReceiver {
 public:
  MessageReceiver() = default;
  MessageReceiver(const MessageReceiver&) {}
  MessageReceiver& operator=(const MessageReceiver&) { return *this; }
  virtual ~MessageReceiver() = default;

  // True when the message was handled; the default runs the handlers registered for it.
  virtual bool OnMessage(std::string_view message);

 protected:
  void AddMessageHandler(std::string message, std::function<void()> handler);

 private:
  std::vector<std::pair<std::string, std::function<void()>>> handlers;
};

// Returns how many receivers handled the message.
int BroadcastMessage(SceneObject& root, std::string_view message);

}  // namespace Engine::UI
