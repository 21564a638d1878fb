/*
 * Turns the ads settings JSON into an AdsSettings object and keeps one instance for callers.
 * Instance() finds the asset's text when nothing is held and hands it to Parse(), which requires
 * an object at the root and reads its members through a Reader. Unit lists go through ReadUnits(),
 * which gives each item a Reader of its own, so an error line carries the full path to the bad
 * member. A missing or mistyped value writes nothing, which makes the initial values of the
 * settings and unit fields the defaults.
 */
#include "ads/ads_settings.h"

#include "platform/log/log.h"
#include "platform/resources/json_text.h"
#include "platform/resources/resources.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace Tolven::Ads {
namespace {

using nlohmann::json;

// Reads the members of one object, logging each of the wrong type by its place.
class Reader {
 public:
  Reader(const json& object, std::string source, std::string place)
      : object(object), source(std::move(source)), place(std::move(place)) {}

  void Bool(const char* name, bool& out) const {
    if (const json* v = Find(name, &json::is_boolean, "true or false")) out = v->get<bool>();
  }
  void Text(const char* name, std::string& out) const {
    if (const json* v = Find(name, &json::is_string, "a string")) out = v->get<std::string>();
  }
  // Accepts JSON integers only: 5 passes, while 5.0 is held as a floating-point number and is
  // refused like any other wrong type.
  void Int(const char* name, int32_t& out) const {
    const json* v = Find(name, &json::is_number_integer, "a whole number");
    if (!v) return;
    // The library keeps large positive integers as unsigned 64-bit values. Converting one straight
    // to int64_t could wrap: 18446744073709551615 would become -1 and pass the range check below.
    // Clamped to INT64_MAX, it fails that check and is logged.
    const int64_t n = v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                          ? INT64_MAX
                          : v->get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
      Problem(name, "a whole number in the 32-bit range");
    else
      out = static_cast<int32_t>(n);
  }
  // Appends to `out` without clearing it. Elements are judged one by one, so ["a", 7, "b"] adds
  // "a" and "b" and logs the element at index 1.
  void Texts(const char* name, std::vector<std::string>& out) const {
    const json* v = Find(name, &json::is_array, "a list of strings");
    if (!v) return;
    for (size_t i = 0; i < v->size(); ++i)
      if ((*v)[i].is_string())
        out.push_back((*v)[i].get<std::string>());
      else
        Problem(fmt::format("{}[{}]", name, i).c_str(), "a string");
  }
  const json* List(const char* name) const { return Find(name, &json::is_array, "a list of units"); }
  std::string Place(const char* name, size_t i) const { return fmt::format("{}{}[{}]", Prefix(), name, i); }
  const std::string& Source() const { return source; }

 private:
  // Looks up a member and tests it with the given json type predicate. An absent member returns
  // null silently, since leaving it out is a normal way to get the default; a present one of the
  // wrong type, JSON null included, is logged first. The result points into `object` and is valid
  // only as long as that is.
  const json* Find(const char* name, bool (json::*is)() const noexcept, const char* what) const {
    const auto it = object.find(name);
    if (it == object.end()) return nullptr;
    if (!((*it).*is)()) {
      Problem(name, what);
      return nullptr;
    }
    return &*it;
  }
  void Problem(const char* name, const char* what) const {
    Engine::Log::Error(
        fmt::format("[AdsSettings] {}: {}{} must be {}; the default is used", source, Prefix(), name, what));
  }
  // The root has an empty place and gets no prefix. With the place "RewardedAds[2]", the member Id
  // is reported as "RewardedAds[2].Id".
  std::string Prefix() const { return place.empty() ? "" : place + "."; }

  // Held by reference, so a Reader must not outlive the parsed JSON it reads.
  const json& object;
  std::string source;
  std::string place;
};

// Builds one Unit per object in the named list and lets `fields` fill it. A missing or mistyped
// list leaves `out` untouched. The index in error lines is the position in the JSON, which can
// differ from the position in `out` once an item has been skipped.
template <class Unit, class ReadFields>
void ReadUnits(const Reader& top, const char* name, std::vector<std::unique_ptr<Unit>>& out,
               ReadFields fields) {
  const json* list = top.List(name);
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const json& item = (*list)[i];
    if (!item.is_object()) {
      Engine::Log::Error(fmt::format("[AdsSettings] {}: {} must be a unit object; skipped", top.Source(),
                                     top.Place(name, i)));
      continue;
    }
    auto unit = std::make_unique<Unit>();
    fields(Reader(item, top.Source(), top.Place(name, i)), *unit);
    // The unit is kept even when some or all of its fields were missing or mistyped: an empty
    // object {} yields a unit with default values.
    out.push_back(std::move(unit));
  }
}

}  // namespace

std::unique_ptr<AdsSettings> AdsSettings::Parse(std::string_view jsonText, std::string_view source) {
  std::string problem;
  const std::optional<json> parsed = Engine::ParseJsonText(jsonText, problem);
  // Two failures end here: text that does not parse, reported with the parser's message, and valid
  // JSON with another root, such as a list.
  if (!parsed || !parsed->is_object()) {
    Engine::Log::Error(
        fmt::format("[AdsSettings] {}: {}", source, parsed ? "must be a JSON object" : problem));
    return nullptr;
  }
  auto settings = std::make_unique<AdsSettings>();
  const Reader top(*parsed, std::string(source), "");
  top.Bool("AutoInitialize", settings->AutoInitialize);
  top.Texts("TestDevices", settings->TestDevices);
  top.Bool("AutoLoadAllInterstitialAds", settings->AutoLoadAllInterstitialAds);
  ReadUnits(top, "InterstitialAds", settings->InterstitialAds, [](const Reader& r, InterstitialAdUnit& u) {
    r.Text("Id", u.Id);
    r.Text("IosUnitId", u.IosUnitId);
    r.Text("AndroidUnitId", u.AndroidUnitId);
    r.Text("HuaweiUnitId", u.HuaweiUnitId);
    r.Bool("AutoReload", u.AutoReload);
  });
  top.Bool("AutoLoadAllRewardedAds", settings->AutoLoadAllRewardedAds);
  ReadUnits(top, "RewardedAds", settings->RewardedAds, [](const Reader& r, RewardedAdUnit& u) {
    r.Text("Id", u.Id);
    r.Text("IosUnitId", u.IosUnitId);
    r.Text("AndroidUnitId", u.AndroidUnitId);
    r.Text("HuaweiUnitId", u.HuaweiUnitId);
    r.Bool("AutoReload", u.AutoReload);
    r.Bool("EnforceCapping", u.EnforceCapping);
    r.Int("MaxAdsPerSession", u.MaxAdsPerSession);
  });
  top.Bool("AutoLoadAllRewardedInterstitialAds", settings->AutoLoadAllRewardedInterstitialAds);
  ReadUnits(top, "RewardedInterstitialAds", settings->RewardedInterstitialAds,
            [](const Reader& r, RewardedInterstitialAdUnit& u) {
              r.Text("Id", u.Id);
              r.Text("IosUnitId", u.IosUnitId);
              r.Text("AndroidUnitId", u.AndroidUnitId);
              r.Bool("AutoReload", u.AutoReload);
              r.Bool("EnforceCapping", u.EnforceCapping);
              r.Int("MaxAdsPerSession", u.MaxAdsPerSession);
            });
  top.Text("AppOpenUnitId", settings->AppOpenUnitId);
  return settings;
}

// A failed load leaves the held pointer null, so every later call searches, parses and logs again
// until one succeeds. The returned pointer stays owned by the holder; callers must not delete it.
AdsSettings* AdsSettings::Instance() {
  // A reference to the holder itself, so the assignment below is what keeps the asset for later
  // calls.
  std::unique_ptr<AdsSettings>& held = *instance;
  if (!held) {
    const Engine::Resources::Found found = Engine::Resources::Find(kAssetName);
    if (found.text)
      held = Parse(*found.text, found.source);
    else if (!found.problem.empty())
      Engine::Log::Error(fmt::format("[AdsSettings] {}: {}", found.source, found.problem));
    // Follows the more specific line from Parse() or from the lookup, and is the only line when
    // the lookup gives neither text nor a problem.
    if (!held) Engine::Log::Error("[Qor] FETAL: AdsSettings object NOT Found !!!");
  }
  return held.get();
}

// Takes ownership of the given settings. After a null value, the next Instance() call loads the
// asset again.
void AdsSettings::SetInstance(std::unique_ptr<AdsSettings> value) {
  instance.Set(std::move(value));
}

}  // namespace Tolven::Ads
