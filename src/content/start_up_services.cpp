// The splash's service objects, in the order they must be created: the back
// navigation set-up needs the back manager before it.
#include "content/builders.h"

#include "ads/ads_manager.h"
#include "ads/app_open_ad_manager.h"
#include "analytics/firebase_init.h"
#include "app/app_manager.h"
#include "app/back_manager.h"
#include "app/session_data.h"
#include "content/back_navigation_setup.h"
#include "core/main_thread_dispatcher.h"
#include "services/facebook_manager.h"
#include "services/ios14_consent.h"
#include "services/one_signal_init.h"

namespace Content {

// Gives each service an object of its own at the top level of the world, with no parent. The
// sequence of lines is the creation order, so moving one changes what already exists when the next
// is created.
void BuildStartUpServices(Engine::World& world) {
  // The dispatcher comes ahead of the services because callbacks from their threads, such as
  // FacebookManager's login events, are handed to the main thread through it.
  world.CreateObject("[MainThreadDispatcher]")->AddComponent<Qor::Common::MainThreadDispatcher>();
  world.CreateObject("[AppManager]")->AddComponent<AppManager>();
  world.CreateObject("Firebase")->AddComponent<FirebaseInit>();
  world.CreateObject("[AppOpenAdManager]")->AddComponent<Tolven::Ads::AppOpenAdManager>();
  world.CreateObject("[AdsManager]")->AddComponent<Tolven::Ads::AdsManager>();
  world.CreateObject("[BackManager]")->AddComponent<Qor::BackManager>();
  world.CreateObject("Back Navigation")->AddComponent<BackNavigationSetup>();
  world.CreateObject("Session")->AddComponent<SessionData>();
  world.CreateObject("[FacebookManager]")->AddComponent<Qor::Facebook::FacebookManager>();
  world.CreateObject("OneSignal")->AddComponent<OneSignalInit>();
  world.CreateObject("Consent")->AddComponent<iOS14Consent>();
  // Runs last, when all the service objects above exist.
  BuildGlobalRefs(world);
}

}  // namespace Content
