/*
 * Shows and hides the profile panel and keeps its status text in step with the social service.
 * LogIn and LogOut only pass the request on; the results come back through four service events,
 * are queued to the main thread and end in Refresh. Opening and closing by the button or the back
 * key go through SetShown, so the text is read afresh on each change.
 */
#include "content/social_profile_panel.h"

#include "core/main_thread_dispatcher.h"
#include "platform/engine/event_stream.h"
#include "platform/ui/label.h"
#include "services/facebook_manager.h"

#include <string>

namespace Content {

using Qor::Facebook::FacebookManager;

void SocialProfilePanel::OnStart() {
  // The callbacks run on the service's thread: each queues a refresh for the main
  // thread, which runs only while this panel lives.
  std::weak_ptr<bool> life = alive;
  // There are two hops: the outer lambda only queues, the inner one does the work. The weak
  // pointer is checked in the inner one because the panel can go away between queuing and running.
  auto later = [this, life](const char* outcome) {
    return Target([this, life, outcome] {
      Qor::Common::MainThreadDispatcher::Invoke([this, life, outcome] {
        if (life.lock()) Refresh(outcome);
      });
    });
  };
  targets = {later("logged in"), later("login failed"), later("login cancelled"), later("logged out")};
  FacebookManager::UserLogInSuccess() += targets[0];
  FacebookManager::UserLogInFailed() += targets[1];
  FacebookManager::UserLogInCanceled() += targets[2];
  FacebookManager::UserLoggedOut() += targets[3];
  Refresh();
}

void SocialProfilePanel::OnDestroy() {
  // A panel destroyed before OnStart has no targets, so there is nothing to remove.
  if (targets.size() != 4) return;
  FacebookManager::UserLogInSuccess() -= targets[0];
  FacebookManager::UserLogInFailed() -= targets[1];
  FacebookManager::UserLogInCanceled() -= targets[2];
  FacebookManager::UserLoggedOut() -= targets[3];
}

void SocialProfilePanel::TogglePanel() {
  if (!Panel) return;
  const bool show = !Panel->ActiveSelf();
  SetShown(show);
  if (show) {
    // The handler tests its handle, so a back press after the panel is gone does nothing.
    Engine::Handle<SocialProfilePanel> self(this);
    back.Opened([self] {
      if (self && self->Panel) self->SetShown(false);
    });
  } else {
    back.Closed();
  }
}

void SocialProfilePanel::SetShown(bool show) {
  Panel->SetActive(show);
  Refresh();
  Engine::EventStream::Emit(Engine::EventKind::Panel,
                            std::string_view(show ? "profile panel shown" : "profile panel hidden"));
}

void SocialProfilePanel::LogIn() {
  FacebookManager::LogIn({});
}

void SocialProfilePanel::LogOut() {
  FacebookManager::LogOut();
}

void SocialProfilePanel::Refresh(const char* outcome) {
  const auto user = FacebookManager::CurrentUser();
  // Logged in but without a profile still reads "Not logged in". A failed login gives "Not logged
  // in (login failed)".
  std::string text = FacebookManager::IsLoggedIn() && user ? "Logged in as " + user->Name : "Not logged in";
  if (outcome) text += std::string(" (") + outcome + ")";
  if (StatusLabel) StatusLabel->SetText(text);
  // Plain refreshes, which pass no outcome, change the label without emitting an event.
  if (outcome) Engine::EventStream::Emit(Engine::EventKind::Panel, std::string_view("profile: " + text));
}

}  // namespace Content
