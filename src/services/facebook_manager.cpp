/*
 * Drives the social login from initialization to a stored profile. Init starts the service; a
 * login's answer reaches HandleLogInResult, which on success fetches the profile through the
 * graph, and only when that is stored do the success callbacks run. The run's state sits in one
 * Shared object, made on first use by Statics and held by the service's pending callbacks, so it
 * outlives the component when an answer comes late. The file-local functions take that object as
 * an argument because they also run on the SDK thread, where Statics may not be called.
 */
#include "services/facebook_manager.h"

#include <fmt/core.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/main_thread.h"
#include "platform/log/log.h"

#include <mutex>

namespace Qor::Facebook {

using Engine::Sdk::GraphDictionary;
using Engine::Sdk::SocialGraphResult;
using Engine::Sdk::SocialLoginResult;
using Engine::Sdk::SocialLoginSdk;

// One per World. Apart from CurrentUser and forceLogging, the fields have no lock of their own:
// they rely on the main thread waiting while the service's callbacks run.
struct FacebookManager::Shared {
  explicit Shared(SocialLoginSdk& s) : sdk(s) {}

  SocialLoginSdk& sdk;  // the World's; lives as long as every callback of it
  Qor::VoidCallback UserLogInSuccess;
  PermissionsCallback UserLogInSuccessWithPermissions;
  Qor::VoidCallback UserLogInFailed;
  Qor::VoidCallback UserLogInCanceled;
  Qor::VoidCallback UserLoggedOut;
  Qor::Common::DebugLogger DebugLogger{
      "[FacebookManager]:: ", Qor::Common::DebugLogger::LoggingLevel::ErrorsOnly, true};
  // The logger's run-wide switch as the main thread last saw it: the service's
  // thread cannot read the run's statics, so its lines are decided by this copy.
  std::atomic<bool> forceLogging{false};
  GraphResultCallback _fetchUserGraphRequestSuccess;
  Qor::VoidCallback _fetchUserGraphRequestFailed;

  mutable std::mutex userLock;                     // CurrentUser is written on the SDK thread
  std::optional<FacebookUserProfile> CurrentUser;  // guarded by userLock
};

namespace {

using SharedPtr = std::shared_ptr<FacebookManager::Shared>;

constexpr const char* kHidden = "[token hidden]";

// What the service answers may carry the access token (a raw login answer holds
// it as "access_token"; an error text may quote a request). Every such text is
// written with the token hidden: the known token strings are replaced wherever
// they stand, and a JSON answer has each member named like a token blanked.
std::string Redacted(std::string text, const SharedPtr& s, const SocialLoginResult* result = nullptr) {
  // Two sources, so a token in the login result is caught even when the service reports no current
  // one.
  std::vector<std::string> known;
  if (auto token = s->sdk.CurrentAccessToken(); token && !token->TokenString.empty())
    known.push_back(token->TokenString);
  if (result && result->AccessToken && !result->AccessToken->TokenString.empty())
    known.push_back(result->AccessToken->TokenString);
  // With exceptions off, text that is not JSON gives a discarded value, for which is_object() is
  // false, so plain error texts pass straight to the replacement below.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_object()) {
    bool changed = false;
    for (auto& [key, value] : parsed.items())
      if ((key == "access_token" || key == "token" || key == "accessToken") && value.is_string()) {
        // A token found here is also searched for in the rest of the text:
        // {"access_token":"abc","note":"t=abc"} ends as {"access_token":"[token
        // hidden]","note":"t=[token hidden]"}.
        known.push_back(value.get<std::string>());
        value = kHidden;
        changed = true;
      }
    // dump() rewrites the answer with sorted members and no white space, so the text stays as
    // received unless something was blanked.
    if (changed) text = parsed.dump();
  }
  for (const std::string& token : known) {
    // An empty token would match at every position and the loop would never end.
    if (token.empty()) continue;
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + 1))
      text.replace(at, token.size(), kHidden);
  }
  return text;
}

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

// The logger's lines from either thread: on the main thread through the logger, on
// the service's thread the same line built from the logger's fields and the
// switch the main thread saw last.
bool LoggingOn(const SharedPtr& s) {
  // On the main thread the logger answers for itself; off it, forceLogging can lag until the next
  // Statics() call copies the switch.
  if (Engine::MainThread::IsCurrent()) return s->DebugLogger.IsLoggingOn();
  return s->forceLogging || s->DebugLogger.LogLevel > Qor::Common::DebugLogger::LoggingLevel::ErrorsOnly;
}

void Info(const SharedPtr& s, std::string_view message) {
  if (Engine::MainThread::IsCurrent()) return s->DebugLogger.Log(message);
  if (!LoggingOn(s)) return;
  const Qor::Common::DebugLogger& logger = s->DebugLogger;
  std::string line = logger.Prefix + std::string(message);
  if (s->forceLogging || logger.printCallStack ||
      logger.LogLevel == Qor::Common::DebugLogger::LoggingLevel::Full)
    line += "\n\n" + Qor::Common::DebugLogger::CallStack();
  Engine::Log::Info(line);
}

void Error(const SharedPtr& s, std::string_view message) {
  if (Engine::MainThread::IsCurrent()) return s->DebugLogger.LogError(message);
  Engine::Log::Error(s->DebugLogger.Prefix + std::string(message) + "\n\n" +
                     Qor::Common::DebugLogger::CallStack());
}

void Raise(const Qor::VoidCallback& callback) {
  if (callback) callback();
}

// The entry of `dictionary` under `key` when it is text, else "".
std::string TextOf(const GraphDictionary& dictionary, const char* key) {
  const auto it = dictionary.find(key);
  return it != dictionary.end() && it->second.IsString() ? it->second.AsString() : std::string();
}

void FetchUserGraphInfoIn(const SharedPtr& s, const std::map<std::string, std::string>& parameters,
                          FacebookManager::GraphResultCallback onSuccess, Qor::VoidCallback onFailed) {
  std::vector<std::string> shown;
  for (const auto& [key, value] : parameters)
    shown.push_back(key + "=" + value);
  Info(s, fmt::format("FetchUserGraphInfo(), parameters= {{ {} }}", fmt::join(shown, ",")));
  // Stored before the request is sent, because the answer handler takes them from the shared
  // state, not from its own captures.
  s->_fetchUserGraphRequestSuccess = std::move(onSuccess);
  s->_fetchUserGraphRequestFailed = std::move(onFailed);

  s->sdk.GraphGet("me/", parameters, [s](const SocialGraphResult* result) {
    // Success needs every one of these: an answer without a dictionary is a failure even with no
    // error text.
    if (result && !result->Cancelled && result->Error.empty() && result->ResultDictionary) {
      if (s->_fetchUserGraphRequestSuccess) s->_fetchUserGraphRequestSuccess(*result->ResultDictionary);
      return;
    }
    // Error text outranks Cancelled, so a cancelled answer that also has one is logged as an
    // error; each case ends in the same failure callback.
    if (!result)
      Error(s, "HandleFetchInfoResult(), Error -NULL Result");
    else if (!result->Error.empty())
      Error(s, "HandleFetchInfoResult(), Error -Response " + Redacted(result->Error, s));
    else if (result->Cancelled)
      Error(s, "HandleFetchInfoResult(), Error (UserCanceled) -Response " + Redacted(result->RawResult, s));
    else
      Error(s, "HandleFetchInfoResult(), Error -Response " +
                   (result->RawResult.empty() ? std::string("Unknown") : Redacted(result->RawResult, s)));
    Raise(s->_fetchUserGraphRequestFailed);
  });
}

// Wraps the graph request so that a usable answer becomes CurrentUser. onFailed serves two cases,
// a failed request and an answer without picture data; in both the earlier CurrentUser stays.
void CreateUserProfileIn(const SharedPtr& s, Qor::VoidCallback onSuccess, Qor::VoidCallback onFailed) {
  Info(s, "CreateUserProfile().");
  // Kept in the shared state itself (as the graph request's success), so it holds that
  // state weakly: a strong hold would keep it alive for ever.
  auto build = [w = std::weak_ptr<FacebookManager::Shared>(s), onSuccess,
                onFailed](const GraphDictionary& result) {
    const SharedPtr s = w.lock();
    if (!s) return;
    // Only the nested picture.data dictionary is required: {"id":"7","picture":{"data":{}}} is
    // accepted, with Id "7" and the other fields empty.
    const auto picture = result.find("picture");
    const bool hasData = picture != result.end() && picture->second.IsDictionary() &&
                         picture->second.AsDictionary().contains("data") &&
                         picture->second.AsDictionary().at("data").IsDictionary();
    if (!hasData) {
      Error(s, "CreateUserProfile(), Error -NULL PictureInfo is NULL.");
      Raise(onFailed);
      return;
    }
    const GraphDictionary& data = picture->second.AsDictionary().at("data").AsDictionary();
    // Aggregate initialization goes by position, so these must stay in the order of
    // FacebookUserProfile's fields; all are strings, and a swap would still compile.
    FacebookUserProfile profile{TextOf(result, "id"),     TextOf(result, "token_for_business"),
                                TextOf(result, "name"),   TextOf(result, "name_format"),
                                TextOf(result, "email"),  TextOf(data, "url"),
                                TextOf(data, "cache_key")};
    {
      // The lock is released before onSuccess runs, so a subscriber that leads to a read of
      // CurrentUser does not meet a mutex this thread still holds.
      std::lock_guard<std::mutex> guard(s->userLock);
      s->CurrentUser = std::move(profile);
    }
    Raise(onSuccess);
  };
  FetchUserGraphInfoIn(s, {{"fields", FacebookManager::kProfileFields}}, build, onFailed);
}

// Turns a login answer into one outcome. The service's own state is asked first, and `result` is
// looked at only when no user is logged in, so a null result with a live session still counts as
// success.
void HandleLogInResult(const SharedPtr& s, const SocialLoginResult* result) {
  if (s->sdk.IsLoggedIn()) {
    const std::optional<Engine::Sdk::SocialAccessToken> token = s->sdk.CurrentAccessToken();
    if (!token) {
      Error(s, "HandleLogInResult(), Error -AccessToken is NULL");
      Raise(s->UserLogInFailed);
      return;
    }
    Info(s, "HandleLogInResult(), Success -UserId: " + token->UserId);
    if (LoggingOn(s))
      Info(s, fmt::format("HandleLogInResult(), -Granted Permissions ({{ {} }})",
                          fmt::join(token->Permissions, ",")));
    // These stand between the profile fetch and the subscribers: UserLogInSuccess comes after
    // CurrentUser is set, and a failed fetch raises UserLogInFailed although the service has a
    // session.
    Qor::VoidCallback onSuccess;
    // Both end up inside the shared state (through the graph request): held weakly.
    const std::weak_ptr<FacebookManager::Shared> weak = s;
    onSuccess += [weak] {
      const SharedPtr s = weak.lock();
      if (!s) return;
      Raise(s->UserLogInSuccess);
      if (s->UserLogInSuccessWithPermissions) {
        const auto now = s->sdk.CurrentAccessToken();
        const std::vector<std::string> permissions = now ? now->Permissions : std::vector<std::string>();
        s->UserLogInSuccessWithPermissions(permissions);
      }
    };
    Qor::VoidCallback onFailed;
    onFailed += [weak] {
      if (const SharedPtr s = weak.lock()) Raise(s->UserLogInFailed);
    };
    CreateUserProfileIn(s, onSuccess, onFailed);
    return;
  }
  // by the first case that applies
  if (!result) {
    Error(s, "HandleLogInResult(), Error -NULL Result");
    Raise(s->UserLogInFailed);
  } else if (!result->Error.empty()) {
    Error(s, "HandleLogInResult(), Error -Response " + Redacted(result->Error, s, result));
    Raise(s->UserLogInFailed);
  } else if (result->Cancelled) {
    Error(s, "HandleLogInResult(), Error (UserCanceled) -Response " + Redacted(result->RawResult, s, result));
    Raise(s->UserLogInCanceled);
  } else {
    Error(s,
          "HandleLogInResult(), Error -Response " +
              (result->RawResult.empty() ? std::string("Unknown") : Redacted(result->RawResult, s, result)));
    Raise(s->UserLogInFailed);
  }
}

// The two first steps of both logins; false when refused.
bool MayLogIn(const SharedPtr& s) {
  // Logged before the check, so a refused attempt shows too; a refusal raises none of the login
  // callbacks.
  Info(s, "LogIn().");
  if (s->sdk.IsInitialized()) return true;
  Error(s, "LogIn(), You need to call FacebookManager.Init() before calling any methods.");
  return false;
}

}  // namespace

// --- statics -----------------------------------------------------------------------

std::shared_ptr<FacebookManager::Shared> FacebookManager::Statics() {
  std::shared_ptr<Shared>& s = shared.Get();
  if (!s) s = std::make_shared<Shared>(SocialLoginSdk::Of(Engine::World::Current()));
  // Copied on every call, since ForceEnabled is read on the main thread only; each accessor below
  // thus refreshes the switch for the SDK thread.
  s->forceLogging = *Qor::Common::DebugLogger::ForceEnabled;
  return s;
}

Qor::VoidCallback& FacebookManager::UserLogInSuccess() {
  return Statics()->UserLogInSuccess;
}
FacebookManager::PermissionsCallback& FacebookManager::UserLogInSuccessWithPermissions() {
  return Statics()->UserLogInSuccessWithPermissions;
}
Qor::VoidCallback& FacebookManager::UserLogInFailed() {
  return Statics()->UserLogInFailed;
}
Qor::VoidCallback& FacebookManager::UserLogInCanceled() {
  return Statics()->UserLogInCanceled;
}
Qor::VoidCallback& FacebookManager::UserLoggedOut() {
  return Statics()->UserLoggedOut;
}
Qor::Common::DebugLogger& FacebookManager::DebugLogger() {
  return Statics()->DebugLogger;
}

std::optional<FacebookUserProfile> FacebookManager::CurrentUser() {
  const auto s = Statics();
  std::lock_guard<std::mutex> guard(s->userLock);
  return s->CurrentUser;
}

// False between the login and the stored profile, and false for a kept profile once the service
// reports no user.
bool FacebookManager::IsLoggedIn() {
  return Statics()->sdk.IsLoggedIn() && CurrentUser().has_value();
}

std::optional<std::string> FacebookManager::GetAccessToken() {
  const auto token = Statics()->sdk.CurrentAccessToken();
  if (!token) return std::nullopt;
  return token->TokenString;
}

// --- the component -------------------------------------------------------------------

void FacebookManager::OnCreate() {
  Singleton<FacebookManager>::OnCreate();
  // A duplicate removes itself: only the instance talks to the service, so one
  // start reports one activation.
  if (Instance() != this) return;
  InitOrActivate();
}

void FacebookManager::OnApplicationPause(bool paused) {
  if (paused) return;
  InitOrActivate();
}

// Runs at creation and at each resume: a service that did not come up the first time gets another
// Init, a running one an activation.
void FacebookManager::InitOrActivate() {
  const auto s = Statics();
  if (s->sdk.IsInitialized())
    s->sdk.ActivateApp();
  else
    Init();
}

void FacebookManager::Init() {
  const auto s = Statics();
  Info(s, "Init()");
  // isInitializing covers the time between the request and its completion, when a resume would
  // otherwise start a second one; both cases log the same line.
  if (s->sdk.IsInitialized() || isInitializing) {
    Info(s, "Init(): Already initialized.");
    return;
  }
  // Set before the service is called, because the completion clears it and a later write here
  // could undo that.
  isInitializing = true;
  // The component may be gone when the service answers: the handle is checked then, while `s`
  // needs no check because the capture owns it.
  Engine::Handle<FacebookManager> self(this);
  s->sdk.Init(
      [s, self] {
        if (s->sdk.IsInitialized()) Info(s, "OnInitComplete(), Success");
        Info(s, fmt::format("OnInitComplete(), IsLoggedIn='{}' IsInitialized='{}'",
                            TrueFalse(s->sdk.IsLoggedIn()), TrueFalse(s->sdk.IsInitialized())));
        Info(s, std::string("OnInitComplete(), AccessToken present='") +
                    TrueFalse(s->sdk.CurrentAccessToken().has_value()) + "'");
        // A login kept from an earlier run: the profile is fetched without events.
        if (s->sdk.IsLoggedIn()) CreateUserProfileIn(s, {}, {});
        // Cleared whether or not the start succeeded, so a failed one can be repeated.
        if (FacebookManager* manager = self.Get()) manager->isInitializing = false;
      },
      [s](bool isGameShown) {
        Info(s, std::string("OnHideUnity(), IsGameShown='") + TrueFalse(isGameShown) + "'");
      });
  Info(s, "Init(): Calling FB.Init() with appid (" + s->sdk.AppId() + ").");
}

// --- login ---------------------------------------------------------------------------

void FacebookManager::LogIn(const std::vector<std::string>& readPermissions) {
  const auto s = Statics();
  if (!MayLogIn(s)) return;
  std::vector<std::string> permissions = readPermissions;
  permissions.push_back("public_profile");
  permissions.push_back("email");  // appended even when asked for already
  s->sdk.LogInWithReadPermissions(std::move(permissions),
                                  [s](const SocialLoginResult* result) { HandleLogInResult(s, result); });
}

void FacebookManager::LogInWithPublishPermissions(const std::vector<std::string>& writePermissions) {
  const auto s = Statics();
  if (!MayLogIn(s)) return;
  // The list goes out as given, and the answer takes the same path as a read login, profile fetch
  // included.
  s->sdk.LogInWithPublishPermissions(writePermissions,
                                     [s](const SocialLoginResult* result) { HandleLogInResult(s, result); });
}

void FacebookManager::LogOut() {
  const auto s = Statics();
  Info(s, "LogOut().");
  s->sdk.LogOut();
  // Raised on the caller's thread as soon as the service call returns, without an answer to wait
  // for.
  Raise(s->UserLoggedOut);
}

void FacebookManager::CreateUserProfile(Qor::VoidCallback onSuccess, Qor::VoidCallback onFailed) {
  CreateUserProfileIn(Statics(), std::move(onSuccess), std::move(onFailed));
}

void FacebookManager::FetchUserGraphInfo(const std::map<std::string, std::string>& parameters,
                                         GraphResultCallback onSuccess, Qor::VoidCallback onFailed) {
  FetchUserGraphInfoIn(Statics(), parameters, std::move(onSuccess), std::move(onFailed));
}

}  // namespace Qor::Facebook
