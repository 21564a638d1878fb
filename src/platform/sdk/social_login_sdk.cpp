/*
 * Plays a login service: calls change a shared State under its lock, and results come back through
 * callbacks posted to the SDK thread, mostly after a delay from the options. Init loads the app id
 * and restores a kept login. A login call opens a dialog, which is paired with a LoginAnswer given
 * before or after it; Deliver closes it, stores the token and keeps it for the next run. A graph
 * request takes its scripted answer when asked but reads the token when answered. Callbacks and
 * events run with the lock released, because the mutex is not recursive and a callback may call
 * the service again.
 */
#include "platform/sdk/social_login_sdk.h"

#include "platform/engine/event_stream.h"
#include "platform/log/log.h"
#include "platform/sdk/protected_file.h"
#include "platform/sdk/sdk_settings.h"

#include <fmt/core.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <algorithm>
#include <deque>

namespace Engine::Sdk {

// Another kind of value gives a shared empty string, so the returned reference is valid without a
// check first.
const std::string& GraphValue::AsString() const {
  static const std::string kEmpty;
  const auto* text = std::get_if<std::string>(&value);
  return text ? *text : kEmpty;
}

// A null pointer inside the value counts as an empty dictionary too.
const GraphDictionary& GraphValue::AsDictionary() const {
  static const GraphDictionary kEmpty;
  const auto* dictionary = std::get_if<std::shared_ptr<const GraphDictionary>>(&value);
  return dictionary && *dictionary ? **dictionary : kEmpty;
}

// Held by shared_ptr, so a delivery can own it by itself, as the one in SetGameShown does.
struct SocialLoginSdk::State {
  mutable std::mutex lock;  // guards everything below
  bool initialized = false;
  std::string appId;
  bool loggedIn = false;
  std::optional<SocialAccessToken> token;
  std::optional<SocialAccessToken> keptInMemory;  // the kept login without a profile directory
  int activations = 0;
  // Raised before use, so the first login answer carries 1; calls refused because a dialog is open
  // count too.
  int callbackId = 0;
  VisibilityCallback onVisibility;

  struct Dialog {
    std::vector<std::string> permissions;
    bool publish = false;
    LoginCallback callback;
    bool answerDue = false;  // an answer is on its way
  };
  std::optional<Dialog> dialog;
  std::deque<LoginAnswer> answers;  // given before a dialog opened
  // Used oldest first, one per GraphGet; a request that finds none gets a default GraphAnswer.
  std::deque<GraphAnswer> graphAnswers;
  std::vector<std::string> lastRequested;
};

namespace {

constexpr const char* kTag = "[SocialLogin] ";
// The service's answer when the game asks about the user without a login.
constexpr const char* kNoTokenMessage =
    "An active access token must be used to query information about the current user.";

void Emit(const std::string& text, EventFields more = {}) {
  if (!EventStream::HasListeners()) return;
  // Put in front, so "text" is the first field whatever the caller adds.
  more.insert(more.begin(), EventField("text", text));
  EventStream::Emit(EventKind::Social, more);
}

std::string Joined(const std::vector<std::string>& list) {
  return fmt::format("{}", fmt::join(list, ","));
}

// Gives "mw" and 48 hexadecimal digits, 50 characters in all; each byte is padded to two digits,
// so 0x0A adds "0a". If no random bytes can be had, a fixed text keeps the token from being empty.
std::string NewToken() {
  unsigned char bytes[24];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return "mw-token-unavailable";
  std::string text = "mw";
  for (const unsigned char b : bytes)
    text += fmt::format("{:02x}", b);
  return text;
}

// Keeps the first of equal entries and their order: email, public_profile, email becomes email,
// public_profile.
std::vector<std::string> Unique(const std::vector<std::string>& list) {
  std::vector<std::string> out;
  for (const auto& p : list)
    if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  return out;
}

// Declared ahead because the two overloads call each other for nested dictionaries.
nlohmann::json ToJson(const GraphValue& value);
nlohmann::json ToJson(const GraphDictionary& dictionary) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, v] : dictionary)
    out[key] = ToJson(v);
  return out;
}
// A value that is neither a string nor a dictionary is written as null.
nlohmann::json ToJson(const GraphValue& value) {
  if (value.IsString()) return value.AsString();
  if (value.IsDictionary()) return ToJson(value.AsDictionary());
  return nullptr;
}

// The top-level names of a "fields" parameter: "id,picture.height(1800){url}" -> id, picture.
std::vector<std::string> FieldNames(const std::string& fields) {
  std::vector<std::string> names;
  std::string current;
  int depth = 0;
  // Turned off by the first '.', '(' or '{' and on again at the next top-level comma, so modifiers
  // such as "height" never join the name.
  bool inName = true;
  // The added comma closes the last name, which would otherwise be lost.
  for (const char c : fields + ",") {
    if (c == '(' || c == '{') ++depth;
    if (c == ')' || c == '}') --depth;
    // Commas inside brackets do not split: "picture{url,width},id" gives picture and id. Empty
    // entries are dropped, so an empty text gives no names.
    if (depth == 0 && c == ',') {
      if (!current.empty()) names.push_back(current);
      current.clear();
      inName = true;
      continue;
    }
    if (c == '.' || c == '(' || c == '{') inName = false;
    if (inName && depth == 0 && c != ' ') current += c;
  }
  return names;
}

// Writes the four keys that FromKeptText reads; a change to one needs the same change in the
// other.
std::string KeptText(const SocialAccessToken& token) {
  return nlohmann::json{{"token", token.TokenString},
                        {"user_id", token.UserId},
                        {"permissions", token.Permissions},
                        {"declined", token.DeclinedPermissions}}
      .dump();
}

// Only the token is required. A missing user id reads as empty, and list entries that are not
// strings are skipped.
std::optional<SocialAccessToken> FromKeptText(const std::string& text) {
  const nlohmann::json kept = nlohmann::json::parse(text, nullptr, false);
  if (!kept.is_object() || !kept.contains("token") || !kept["token"].is_string()) return std::nullopt;
  SocialAccessToken token;
  token.TokenString = kept["token"].get<std::string>();
  token.UserId = kept.value("user_id", "");
  if (kept.contains("permissions") && kept["permissions"].is_array())
    for (const auto& p : kept["permissions"])
      if (p.is_string()) token.Permissions.push_back(p.get<std::string>());
  if (kept.contains("declined") && kept["declined"].is_array())
    for (const auto& p : kept["declined"])
      if (p.is_string()) token.DeclinedPermissions.push_back(p.get<std::string>());
  return token;
}

}  // namespace

SocialLoginSdk::SocialLoginSdk(World& w)
    : thread(SdkThreads::Of(w).Thread("social")), state(std::make_shared<State>()) {}

SocialLoginSdk::~SocialLoginSdk() = default;

// Chooses where a login is kept: with an empty directory Keep and RestoreKept use State's copy in
// memory. Set it before Init, whose delivery looks there for the kept login.
void SocialLoginSdk::SetProfileDirectory(std::filesystem::path directory) {
  profileDirectory = std::move(directory);
}

// Only the kept copy goes; the current token and the logged-in flag stay, unlike after LogOut.
void SocialLoginSdk::ForgetKeptLogin() {
  std::lock_guard<std::mutex> guard(state->lock);
  state->keptInMemory.reset();
  if (!profileDirectory.empty()) ProtectedFile::Remove(profileDirectory, kKeptLoginName);
}

// --- initialization ----------------------------------------------------------------

void SocialLoginSdk::Init(InitCallback onInitComplete, VisibilityCallback onHideUnity) {
  // Missing or malformed settings do not end the call: the callback is still posted, and the game
  // learns the outcome from IsInitialized.
  std::string problem;
  const std::optional<AppIdSettings> settings =
      LoadAppIdSettings(kSettingsAsset, &IsDecimalId, "an application id of 5 to 20 decimal digits", problem);
  if (!settings) Log::Error(std::string(kTag) + "Cannot initialize: " + problem);
  {
    std::lock_guard<std::mutex> guard(state->lock);
    state->onVisibility = std::move(onHideUnity);
    // A failed load leaves the id of an earlier Init in place.
    if (settings) state->appId = settings->AppId;
  }
  Emit(settings ? "initializing with app id " + settings->AppId : "initializing without a usable app id");
  thread.PostAfter(
      options.initSeconds, [this, usable = settings.has_value(), onInitComplete = std::move(onInitComplete)] {
        // Called before the lock is taken, because RestoreKept may take the same lock itself.
        std::optional<SocialAccessToken> kept = usable ? RestoreKept() : std::nullopt;
        {
          std::lock_guard<std::mutex> guard(state->lock);
          state->initialized = usable;
          // A login completed while the initialization was under way wins over the kept one.
          if (kept && !state->loggedIn) {
            state->token = kept;
            state->loggedIn = true;
          }
        }
        if (!usable)
          Emit("initialization failed (no usable app id)", {{"outcome", "failed"}});
        else if (kept)
          Emit("initialized; the login kept from the last run is back (user " + kept->UserId + ")",
               {{"outcome", "initialized"}, {"user", kept->UserId}});
        else
          Emit("initialized; nobody logged in", {{"outcome", "initialized"}});
        // Called after success and failure alike, once the state is settled, so the game can ask
        // IsInitialized and IsLoggedIn from inside it.
        if (onInitComplete) onInitComplete();
      });
}

bool SocialLoginSdk::IsInitialized() const {
  std::lock_guard<std::mutex> guard(state->lock);
  return state->initialized;
}

bool SocialLoginSdk::IsLoggedIn() const {
  std::lock_guard<std::mutex> guard(state->lock);
  return state->loggedIn;
}

std::string SocialLoginSdk::AppId() const {
  std::lock_guard<std::mutex> guard(state->lock);
  return state->appId;
}

void SocialLoginSdk::ActivateApp() {
  int count;
  {
    std::lock_guard<std::mutex> guard(state->lock);
    // Copied under the lock, so the event shows this call's own number even if another call
    // follows at once.
    count = ++state->activations;
  }
  Emit(fmt::format("app activation reported ({})", count));
}

int SocialLoginSdk::Activations() const {
  std::lock_guard<std::mutex> guard(state->lock);
  return state->activations;
}

std::optional<SocialAccessToken> SocialLoginSdk::CurrentAccessToken() const {
  std::lock_guard<std::mutex> guard(state->lock);
  return state->token;
}

void SocialLoginSdk::SetGameShown(bool shown) {
  // The callback is looked up at delivery, so one set by an Init in between is used, and it is
  // copied out to be called without the lock.
  thread.Post([state = state, shown] {
    VisibilityCallback callback;
    {
      std::lock_guard<std::mutex> guard(state->lock);
      callback = state->onVisibility;
    }
    if (callback) callback(shown);
  });
}

// --- login -------------------------------------------------------------------------

void SocialLoginSdk::LogInWithReadPermissions(std::vector<std::string> permissions, LoginCallback callback) {
  OpenDialog(std::move(permissions), false, std::move(callback));
}

void SocialLoginSdk::LogInWithPublishPermissions(std::vector<std::string> permissions,
                                                 LoginCallback callback) {
  OpenDialog(std::move(permissions), true, std::move(callback));
}

void SocialLoginSdk::OpenDialog(std::vector<std::string> permissions, bool publish, LoginCallback callback) {
  // A unique_lock, since both ways out must release it before they emit and post.
  std::unique_lock<std::mutex> guard(state->lock);
  if (state->dialog) {
    // One dialog at a time, as on a phone: the second call is answered at once.
    const int id = ++state->callbackId;
    guard.unlock();
    Emit("login refused: a login dialog is already open");
    // Only the refused call gets this error; the open dialog and its callback are untouched. The
    // result lives on the delivery's stack, so its pointer is good only during the callback.
    thread.Post([callback = std::move(callback), id] {
      SocialLoginResult result;
      result.Error = "A login is already in progress.";
      result.RawResult = nlohmann::json{{"error", result.Error}, {"callback_id", std::to_string(id)}}.dump();
      if (callback) callback(&result);
    });
    return;
  }
  // Copied before the next line moves the list away; it also stays readable after the dialog has
  // closed.
  state->lastRequested = permissions;
  state->dialog = State::Dialog{std::move(permissions), publish, std::move(callback), false};
  const std::string asked = Joined(state->dialog->permissions);
  std::optional<LoginAnswer> ready;
  // An answer given in advance is taken oldest first. Marking it due sends an AnswerLogin made
  // during the delay to the queue, so one dialog never gets two answers.
  if (!state->answers.empty()) {
    ready = std::move(state->answers.front());
    state->answers.pop_front();
    state->dialog->answerDue = true;
  }
  guard.unlock();
  Emit(fmt::format("login dialog open, asking for {} ({})", asked, publish ? "publish" : "read"),
       {{"permissions", asked}});
  if (ready) thread.PostAfter(options.loginSeconds, [this, answer = std::move(*ready)] { Deliver(answer); });
}

void SocialLoginSdk::AnswerLogin(LoginAnswer answer) {
  {
    std::lock_guard<std::mutex> guard(state->lock);
    // With no dialog, or one already answered, the answer waits for a later dialog. Two answers
    // given during one dialog: the first closes it, the second serves the next login.
    if (!state->dialog || state->dialog->answerDue) {
      state->answers.push_back(std::move(answer));
      return;
    }
    state->dialog->answerDue = true;
  }
  thread.PostAfter(options.loginSeconds, [this, answer = std::move(answer)] { Deliver(answer); });
}

bool SocialLoginSdk::LoginDialogOpen() const {
  std::lock_guard<std::mutex> guard(state->lock);
  return state->dialog.has_value();
}

std::vector<std::string> SocialLoginSdk::LastRequestedPermissions() const {
  std::lock_guard<std::mutex> guard(state->lock);
  return state->lastRequested;
}

// Runs on the SDK thread: the dialog closes with the player's answer.
void SocialLoginSdk::Deliver(LoginAnswer answer) {
  State::Dialog dialog;
  int id;
  {
    std::lock_guard<std::mutex> guard(state->lock);
    if (!state->dialog) return;
    // Taken out and cleared before the callback runs, so a callback that logs in again opens a new
    // dialog and is not refused.
    dialog = std::move(*state->dialog);
    state->dialog.reset();
    id = ++state->callbackId;
  }
  const std::string callbackId = std::to_string(id);
  const SocialAccount& account = options.account;
  SocialLoginResult result;
  nlohmann::json raw = {{"callback_id", callbackId}};
  std::string outcome;

  // Only the two granted kinds change the login state. After the others an earlier login stands: a
  // player who cancels while logged in stays logged in with the old token.
  switch (answer.kind) {
    case LoginAnswer::Kind::Granted: {
      // A token named in the answer is used as it is, otherwise one is made. Every requested
      // permission is granted, repeated ones once, and none is declined.
      SocialAccessToken token{
          answer.token.empty() ? NewToken() : answer.token, account.userId, Unique(dialog.permissions), {}};
      raw["access_token"] = token.TokenString;
      raw["user_id"] = token.UserId;
      raw["granted_permissions"] = Joined(token.Permissions);
      raw["declined_permissions"] = "";
      {
        std::lock_guard<std::mutex> guard(state->lock);
        state->token = token;
        state->loggedIn = true;
      }
      // Outside the block above, because Keep takes the lock itself when there is no profile
      // directory.
      Keep(token);
      outcome = "granted to user " + token.UserId + " (" + Joined(token.Permissions) + ")";
      result.AccessToken = std::move(token);
      break;
    }
    // The one kind that leaves IsLoggedIn true while CurrentAccessToken is empty. Nothing is kept
    // for the next run, and an earlier token is dropped.
    case LoginAnswer::Kind::GrantedWithoutToken: {
      raw["user_id"] = account.userId;
      raw["granted_permissions"] = Joined(Unique(dialog.permissions));
      std::lock_guard<std::mutex> guard(state->lock);
      state->token.reset();
      state->loggedIn = true;
      outcome = "logged in, but no access token came with it";
      break;
    }
    case LoginAnswer::Kind::Expired:
      // The token in the answer is of no use: it stays in the raw result only.
      raw["access_token"] = answer.token.empty() ? NewToken() : answer.token;
      raw["user_id"] = account.userId;
      raw["expiration_timestamp"] = "0";
      outcome = "the answer carried an expired token: not logged in";
      break;
    case LoginAnswer::Kind::Cancelled:
      raw["cancelled"] = true;
      result.Cancelled = true;
      outcome = "cancelled by the player";
      break;
    case LoginAnswer::Kind::Failed:
      // Never left empty, so a failure can be told from the other results by its Error.
      result.Error = answer.errorText.empty() ? "Unknown error" : answer.errorText;
      raw["error"] = result.Error;
      outcome = "error: " + result.Error;
      break;
    case LoginAnswer::Kind::NoResult:
      outcome = "no result";
      break;
  }
  result.RawResult = raw.dump();
  Emit("login answered: " + outcome, {{"outcome", outcome}});
  if (!dialog.callback) return;
  // The game gets a null pointer here, so the raw text built above is not passed on. In the other
  // cases the pointer is to a local, valid only until the callback returns.
  if (answer.kind == LoginAnswer::Kind::NoResult)
    dialog.callback(nullptr);
  else
    dialog.callback(&result);
}

// Clears the kept copies along with the current login, so the next Init restores nobody. An open
// dialog and queued answers stay.
void SocialLoginSdk::LogOut() {
  {
    std::lock_guard<std::mutex> guard(state->lock);
    state->token.reset();
    state->loggedIn = false;
    state->keptInMemory.reset();
  }
  if (!profileDirectory.empty()) ProtectedFile::Remove(profileDirectory, kKeptLoginName);
  Emit("logged out");
}

void SocialLoginSdk::Keep(const SocialAccessToken& token) {
  if (profileDirectory.empty()) {
    std::lock_guard<std::mutex> guard(state->lock);
    state->keptInMemory = token;
    return;
  }
  std::string problem;
  // A failed write costs only the next run's login; the current one stays valid, hence a warning
  // and no error.
  if (!ProtectedFile::Seal(profileDirectory, kKeptLoginName, KeptText(token), problem))
    Log::Warning(std::string(kTag) + "The login is not kept for the next run: " + problem);
}

// Returns nothing both when no login is kept and when it cannot be read. Only the second case is
// logged, told apart by a non-empty `problem`, so a first run stays quiet.
std::optional<SocialAccessToken> SocialLoginSdk::RestoreKept() {
  if (profileDirectory.empty()) {
    std::lock_guard<std::mutex> guard(state->lock);
    return state->keptInMemory;
  }
  std::string problem;
  const std::optional<std::string> text = ProtectedFile::Open(profileDirectory, kKeptLoginName, problem);
  if (!text) {
    if (!problem.empty())
      Log::Warning(std::string(kTag) + "The kept login cannot be restored, nobody is logged in: " + problem);
    return std::nullopt;
  }
  std::optional<SocialAccessToken> token = FromKeptText(*text);
  if (!token)
    Log::Warning(std::string(kTag) + "The kept login is not in the expected form, nobody is logged in");
  return token;
}

// --- graph -------------------------------------------------------------------------

void SocialLoginSdk::ScriptGraph(GraphAnswer answer) {
  std::lock_guard<std::mutex> guard(state->lock);
  state->graphAnswers.push_back(std::move(answer));
}

void SocialLoginSdk::GraphGet(std::string path, std::map<std::string, std::string> parameters,
                              GraphCallback callback) {
  std::optional<GraphAnswer> scripted;
  {
    std::lock_guard<std::mutex> guard(state->lock);
    // Taken when the request is made, so scripts follow the order of the calls. A request that
    // later fails for want of a login has still used its script up.
    if (!state->graphAnswers.empty()) {
      scripted = std::move(state->graphAnswers.front());
      state->graphAnswers.pop_front();
    }
  }
  Emit("graph GET " + path);
  thread.PostAfter(options.graphSeconds, [this, path, parameters = std::move(parameters),
                                          answer = scripted.value_or(GraphAnswer{}),
                                          callback = std::move(callback)] {
    // Read at delivery, so a login or logout during the delay decides the answer.
    std::optional<SocialAccessToken> token;
    bool initialized;
    {
      std::lock_guard<std::mutex> guard(state->lock);
      token = state->token;
      initialized = state->initialized;
    }
    SocialGraphResult result;
    std::string outcome;
    // Sets Error, RawResult and the event's outcome together, so the three agree.
    auto fail = [&](std::string message) {
      result.Error = std::move(message);
      result.RawResult =
          nlohmann::json{{"error", {{"message", result.Error}, {"type", "OAuthException"}, {"code", 190}}}}
              .dump();
      outcome = "error: " + result.Error;
    };
    // The service's own state comes before the script: a scripted failure shows only for an
    // initialized service, a token and the path "me" or "me/".
    if (!initialized) {
      fail("The service is not initialized.");
    } else if (!token || (path != "me" && path != "me/")) {
      // Both faults of the condition end here; without a token that message wins, even if the path
      // is unknown too.
      fail(token ? "Unknown path: " + path : kNoTokenMessage);
    } else if (answer.kind == GraphAnswer::Kind::Failed) {
      fail(answer.errorText.empty() ? "Unknown error" : answer.errorText);
    } else if (answer.kind != GraphAnswer::Kind::NoResult) {
      const SocialAccount& account = options.account;
      // Without a "fields" parameter the answer holds id and name only.
      const auto fields = parameters.contains("fields") ? FieldNames(parameters.at("fields"))
                                                        : std::vector<std::string>{"id", "name"};
      // Asking for the field is not enough: with only public_profile granted, "id,email" answers
      // with the id alone.
      const bool emailGranted = std::find(token->Permissions.begin(), token->Permissions.end(), "email") !=
                                token->Permissions.end();
      GraphDictionary me;
      // A field not listed here is passed over without an error, and one asked twice appears once.
      for (const std::string& field : fields) {
        if (field == "id") me["id"] = account.userId;
        if (field == "name") me["name"] = account.firstName + " " + account.lastName;
        if (field == "first_name") me["first_name"] = account.firstName;
        if (field == "last_name") me["last_name"] = account.lastName;
        if (field == "name_format") me["name_format"] = "{first} {last}";
        if (field == "token_for_business") me["token_for_business"] = account.businessToken;
        if (field == "email" && emailGranted && answer.kind != GraphAnswer::Kind::NoEmail)
          me["email"] = account.email;
        // FieldNames has dropped the size by now, so "picture.height(200)" also answers with 1800.
        if (field == "picture" && answer.kind != GraphAnswer::Kind::NoPicture)
          me["picture"] = GraphDictionary{
              {"data",
               GraphDictionary{{"height", 1800},
                               {"width", 1800},
                               {"is_silhouette", false},
                               {"url", "https://social.example/pictures/" + account.userId + "/1800.jpg"},
                               {"cache_key", "pc-" + account.userId + "-1800"}}}};
      }
      // Made before the dictionary is moved into the result.
      result.RawResult = ToJson(me).dump();
      result.ResultDictionary = std::move(me);
      outcome = answer.kind == GraphAnswer::Kind::NoPicture ? "the profile without a picture"
                : answer.kind == GraphAnswer::Kind::NoEmail ? "the profile without the email"
                                                            : "the profile";
    } else {
      outcome = "no result";
    }
    Emit("graph GET " + path + " answered: " + outcome, {{"outcome", outcome}});
    if (!callback) return;
    // Null stands for a scripted missing result only. If the request had already failed, for
    // example without a token, the game gets that error instead.
    if (answer.kind == GraphAnswer::Kind::NoResult && result.Error.empty())
      callback(nullptr);
    else
      callback(&result);
  });
}

}  // namespace Engine::Sdk
