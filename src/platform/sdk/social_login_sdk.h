#pragma once
// The social-login service, simulated: initialization, the login dialog with read
// or publish permissions, the access token, log-out, and graph GET requests about
// the logged-in user. Nothing leaves the machine.
//
// The application id is the setting "AppId" of the asset "Social-Login-Settings"
// (sdk_settings.h), checked when Init runs; with a missing or malformed one the
// service logs why and stays uninitialized (its completion still runs).
//
// A login is kept across runs, as a real service keeps it: in the profile
// directory, sealed (ProtectedFile, "social-login"), never in clear text, and
// restored by the next Init. Without a profile directory it lasts for the World.
//
// What the player does is scripted: the login dialog waits until AnswerLogin gives
// the player's answer (an answer given before the dialog opens is kept for it);
// graph requests answer after a delay with the next scripted GraphAnswer, or with
// the profile when none is scripted.
//
// The access token never reaches the log or the event stream from here: the
// events name the user id and the permissions only.
//
// One service per World (World::Extension), made on first use.
// Threads: every callback runs on the service's SDK thread ("social", see
// sdk_thread.h) at a frame's join, never on the main thread. State reads (IsLoggedIn,
// CurrentAccessToken, ...) from the main thread or from a delivery; the rest on the
// main thread, or from a delivery of this service (a callback that logs in again).
#include "platform/engine/world.h"
#include "platform/sdk/sdk_thread.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine::Sdk {

class GraphValue;
using GraphDictionary = std::map<std::string, GraphValue, std::less<>>;
using GraphList = std::vector<GraphValue>;

// One value of a graph result: nothing, text, number, flag, dictionary or list.
class GraphValue {
 public:
  GraphValue() = default;
  GraphValue(std::string text) : value(std::move(text)) {}        // NOLINT: a value converts
  GraphValue(const char* text) : value(std::string(text)) {}      // NOLINT
  GraphValue(double number) : value(number) {}                    // NOLINT
  GraphValue(int number) : value(static_cast<double>(number)) {}  // NOLINT
  GraphValue(bool flag) : value(flag) {}                          // NOLINT
  GraphValue(GraphDictionary dictionary)                          // NOLINT
      : value(std::make_shared<const GraphDictionary>(std::move(dictionary))) {}
  GraphValue(GraphList list) : value(std::make_shared<const GraphList>(std::move(list))) {}  // NOLINT

  bool IsString() const { return std::holds_alternative<std::string>(value); }
  bool IsDictionary() const { return std::holds_alternative<std::shared_ptr<const GraphDictionary>>(value); }
  const std::string& AsString() const;          // "" unless IsString
  const GraphDictionary& AsDictionary() const;  // empty unless IsDictionary

 private:
  std::variant<std::monostate, std::string, double, bool, std::shared_ptr<const GraphDictionary>,
               std::shared_ptr<const GraphList>>
      value;
};

struct SocialAccessToken {
  std::string TokenString;
  std::string UserId;
  std::vector<std::string> Permissions;  // granted
  std::vector<std::string> DeclinedPermissions;
};

struct SocialLoginResult {
  std::string Error;  // empty: none
  bool Cancelled = false;
  std::string RawResult;  // the service's answer as it came, JSON text
  std::optional<SocialAccessToken> AccessToken;
};

struct SocialGraphResult {
  std::string Error;
  bool Cancelled = false;
  std::string RawResult;
  std::optional<GraphDictionary> ResultDictionary;
};

// The player's answer to the login dialog.
struct LoginAnswer {
  enum class Kind {
    Granted,              // logged in with the permissions asked for
    Cancelled,            // the player closed the dialog
    Failed,               // the service answered an error (errorText)
    GrantedWithoutToken,  // the service reports a login but hands over no token (a fault of the service)
    Expired,              // a token came back already expired: no login, no error, not cancelled
    NoResult,             // the callback gets no result at all
  };
  LoginAnswer() = default;
  LoginAnswer(Kind k, std::string error = {}, std::string tokenText = {})  // NOLINT: a kind converts
      : kind(k), errorText(std::move(error)), token(std::move(tokenText)) {}

  Kind kind = Kind::Granted;
  std::string errorText;
  std::string token;  // empty: the service makes one
};

// The answer of the next graph request.
struct GraphAnswer {
  enum class Kind {
    Profile,    // the fields asked for
    NoPicture,  // the same without "picture"
    NoEmail,    // the same without "email" (the player declined it)
    Failed,     // an error (errorText)
    NoResult,
  };
  GraphAnswer() = default;
  GraphAnswer(Kind k, std::string error = {}) : kind(k), errorText(std::move(error)) {}  // NOLINT

  Kind kind = Kind::Profile;
  std::string errorText;
};

// The account the simulated service logs in.
struct SocialAccount {
  std::string userId = "1000000000000001";
  std::string firstName = "Sam";
  std::string lastName = "Rivers";
  std::string email = "sam.rivers@example.com";
  std::string businessToken = "AbCdEfGhIjKlMnOp";
};

struct SocialLoginOptions {
  double initSeconds = 0.2;   // engine real time from Init to its completion
  double loginSeconds = 0.5;  // from an answer to the login callback
  double graphSeconds = 0.3;  // from a graph request to its callback
  SocialAccount account;
};

class SocialLoginSdk final : public WorldExtension {
 public:
  using InitCallback = std::function<void()>;
  using VisibilityCallback = std::function<void(bool isGameShown)>;
  using LoginCallback = std::function<void(const SocialLoginResult* result)>;  // null: no result
  using GraphCallback = std::function<void(const SocialGraphResult* result)>;

  explicit SocialLoginSdk(World& world);
  ~SocialLoginSdk() override;

  static SocialLoginSdk& Of(World& world) { return world.Extension<SocialLoginSdk>(); }
  static constexpr std::string_view kSettingsAsset = "Social-Login-Settings";
  static constexpr std::string_view kKeptLoginName = "social-login";

  // Before Init: where the login is kept; empty (the default) keeps it in memory.
  void SetProfileDirectory(std::filesystem::path directory);
  const std::filesystem::path& ProfileDirectory() const { return profileDirectory; }
  // Forgets the kept login (a fresh profile).
  void ForgetKeptLogin();
  void Configure(const SocialLoginOptions& value) { options = value; }
  const SocialLoginOptions& Options() const { return options; }

  // --- what the game calls
  void Init(InitCallback onInitComplete, VisibilityCallback onHideUnity);
  bool IsInitialized() const;
  bool IsLoggedIn() const;
  std::string AppId() const;  // empty until Init has read the settings
  void ActivateApp();
  int Activations() const;
  void LogInWithReadPermissions(std::vector<std::string> permissions, LoginCallback callback);
  void LogInWithPublishPermissions(std::vector<std::string> permissions, LoginCallback callback);
  std::optional<SocialAccessToken> CurrentAccessToken() const;
  void LogOut();
  void GraphGet(std::string path, std::map<std::string, std::string> parameters, GraphCallback callback);

  // --- what the player does (scripts, tests)
  // Answers the open login dialog, or the next one to open.
  void AnswerLogin(LoginAnswer answer);
  // Answers the next graph request instead of the profile.
  void ScriptGraph(GraphAnswer answer);
  bool LoginDialogOpen() const;
  // The permissions the last login asked for, in order, as asked.
  std::vector<std::string> LastRequestedPermissions() const;
  // The game's visibility changes (another app in front): the visibility callback runs.
  void SetGameShown(bool shown);

 private:
  struct State;
  void OpenDialog(std::vector<std::string> permissions, bool publish, LoginCallback callback);
  void Deliver(LoginAnswer answer);
  void Keep(const SocialAccessToken& token);
  std::optional<SocialAccessToken> RestoreKept();

  SdkThread& thread;
  SocialLoginOptions options;
  std::filesystem::path profileDirectory;
  std::shared_ptr<State> state;  // shared with deliveries
};

}  // namespace Engine::Sdk
