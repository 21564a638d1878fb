/*
 * Delivers a named message to an object's active subtree in two passes: the first gathers handles
 * to the receivers, the second calls them and counts those that handled it. A receiver's
 * registered handlers are matched by exact name and run in the order they were added.
 */
#include "platform/ui/message_receiver.h"

#include "platform/engine/failure.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

#include <string>

namespace Engine::UI {

bool MessageReceiver::OnMessage(std::string_view message) {
  bool handled = false;
  // A handler may register more: index, and run a copy.
  for (size_t i = 0; i < handlers.size(); ++i)
    if (handlers[i].first == message) {
      const std::function<void()> handler = handlers[i].second;
      if (handler) handler();
      handled = true;
    }
  return handled;
}

void MessageReceiver::AddMessageHandler(std::string message, std::function<void()> handler) {
  handlers.emplace_back(std::move(message), std::move(handler));
}

int BroadcastMessage(SceneObject& root, std::string_view message) {
  // Collect first: a receiver may activate, deactivate or destroy what follows.
  std::vector<Handle<Component>> receivers;
  std::vector<SceneObject*> pending{&root};
  while (!pending.empty()) {
    SceneObject* o = pending.back();
    pending.pop_back();
    if (!o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components())
      if (dynamic_cast<MessageReceiver*>(c.get())) receivers.emplace_back(c.get());
    // Pushed last to first, so the first child is popped next and its whole subtree precedes its
    // sibling.
    for (size_t i = o->ChildCount(); i-- > 0;)
      pending.push_back(o->Child(i));
  }
  int handled = 0;
  // Looked up again because an earlier receiver may have destroyed or deactivated this one. One
  // that throws is reported and not counted, and the rest still run.
  for (const Handle<Component>& h : receivers)
    if (Component* c = h.Get(); c && c->GetSceneObject()->ActiveInHierarchy()) {
      try {
        if (dynamic_cast<MessageReceiver*>(c)->OnMessage(message)) ++handled;
      } catch (...) {
        ReportFailure("the message '" + std::string(message) + "'", h.Get());
      }
    }
  return handled;
}

}  // namespace Engine::UI
