#pragma once
// The game's side of the social login: initializes the social service when created
// (and reports app activation on every resume), logs the player in with read
// permissions, fetches the profile into CurrentUser and announces the outcome
// through the static callbacks below.
//
// Threads: the service calls back on its own SDK thread ("social"), and so do the
// callbacks here: UserLogInSuccess and the others run on that thread, with the main
// thread waiting (sdk_thread.h). A subscriber that touches the scene hands the work
// to MainThreadDispatcher::Invoke. The statics below are the run's own (one World);
// read and change them on the main thread.
//
// The access token never reaches the log: lines name the user id, and every text
// that comes from the service (error texts, raw results) is written with any token
// in it hidden.
#include "core/callbacks.h"
#include "core/debug_logger.h"
#include "core/singleton.h"
#include "platform/engine/world_local.h"
#include "platform/sdk/social_login_sdk.h"
#include "services/facebook_user_profile.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Qor::Facebook {

class FacebookManager : public Qor::Common::Singleton<FacebookManager> {
 public:
  using PermissionsCallback = Engine::Delegate<const std::vector<std::string>&>;
  using GraphResultCallback = std::function<void(const Engine::Sdk::GraphDictionary& result)>;

  // The graph fields of the profile.
  static constexpr const char* kProfileFields =
      "id,name,email,name_format,picture.height(1800).width(1800){url,cache_key},token_for_business";

  static Qor::VoidCallback& UserLogInSuccess();
  static PermissionsCallback& UserLogInSuccessWithPermissions();
  static Qor::VoidCallback& UserLogInFailed();
  static Qor::VoidCallback& UserLogInCanceled();
  static Qor::VoidCallback& UserLoggedOut();
  // The last fetched profile (a copy), or nothing before the first.
  static std::optional<FacebookUserProfile> CurrentUser();
  static Qor::Common::DebugLogger& DebugLogger();

  // The service reports a logged-in user and CurrentUser is set.
  static bool IsLoggedIn();
  void Init();
  // Logs in with `readPermissions` followed by "public_profile" and "email".
  static void LogIn(const std::vector<std::string>& readPermissions);
  static void LogInWithPublishPermissions(const std::vector<std::string>& writePermissions);
  static void LogOut();  // CurrentUser stays
  static void CreateUserProfile(Qor::VoidCallback onSuccess = {}, Qor::VoidCallback onFailed = {});
  // Queries "me/"; the newest request's callbacks take the answer of any request.
  static void FetchUserGraphInfo(const std::map<std::string, std::string>& parameters,
                                 GraphResultCallback onSuccess, Qor::VoidCallback onFailed);
  // The current access token's text, for the game's own use: never log it.
  static std::optional<std::string> GetAccessToken();

  // The run's statics; shared with the service's callbacks.
  struct Shared;

 protected:
  void OnCreate() override;
  void OnApplicationPause(bool paused) override;

 private:
  static std::shared_ptr<Shared> Statics();  // main thread
  void InitOrActivate();

  std::atomic<bool> isInitializing{false};  // written by the completion on the SDK thread
  static inline Engine::WorldLocal<std::shared_ptr<Shared>> shared;
};

}  // namespace Qor::Facebook
