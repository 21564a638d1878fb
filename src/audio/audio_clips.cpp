/*
 * Turns the JSON settings asset into the player and horn catalogues. Get() looks the asset up
 * once, hands its text to FromText and keeps the result. FromText checks the outer shape, then a
 * CatalogReader works down from players and horns to entries and clips, passing along a path such
 * as Players[0].Clips[2] for the messages. A reader method that meets a fault logs it and returns
 * nothing, and the list item holding the fault is dropped while its neighbours stay.
 */
#include "audio/audio_clips.h"

#include "platform/engine/world_local.h"
#include "platform/log/log.h"
#include "platform/resources/json_text.h"
#include "platform/resources/resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

namespace {

using Json = nlohmann::json;

constexpr const char* kPlayers[] = {"UIAudio", "EnvironmentAudio", "WorldSpaceAudio", "CharacterAudio"};
// In the order of HornType, because Horn() casts the index found here to the enum: "LargVehicle"
// at index 2 becomes HornType::LargVehicle.
constexpr const char* kHornTypes[] = {"Smallcar", "Mediumcar", "LargVehicle"};

// A text member, or `fallback` when absent or not a text.
std::string TextOf(const Json& entry, const char* key, const char* fallback) {
  // A wrong type is not logged here, unlike in CatalogReader: a Scene given as 5 reads as
  // "MainMenu".
  const auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// Reads one catalogue asset, naming the place of every fault.
class CatalogReader {
 public:
  // Keeps a view, not a copy, so the text behind `source` must outlive the reader.
  explicit CatalogReader(std::string_view source) : source(source) {}

  // Only logs. Leaving the entry out is up to the caller, which must return an empty result
  // afterwards.
  void Fault(const std::string& where, const std::string& what) {
    Engine::Log::Error(fmt::format("[AudioCatalogs] {}: {} {}; the entry is left out.", source, where, what));
  }

  // A number member: its default when absent, nothing (logged) when malformed.
  std::optional<float> Number(const Json& entry, const char* key, float fallback, float min,
                              const std::string& where) {
    const auto it = entry.find(key);
    if (it == entry.end()) return fallback;
    // is_number() has to come first, because get<double>() throws on a text. For Pitch the minimum
    // is -3, so -3 passes and -3.5 is a fault; values above 1e6 are faults too.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < min ||
        it->get<double>() > 1e6) {
      Fault(where + "." + key, fmt::format("must be a number from {}", min));
      return std::nullopt;
    }
    return it->get<float>();
  }

  std::optional<std::string> Name(const Json& entry, const std::string& where) {
    const auto it = entry.find("Name");
    if (it == entry.end() || !it->is_string() || it->get<std::string>().empty()) {
      Fault(where + ".Name", "must be a text that is not empty");
      return std::nullopt;
    }
    return it->get<std::string>();
  }

  // {"Name", "Length", "Tone"}: the clip named `name` unless the object names its own.
  std::shared_ptr<Engine::Audio::SoundClip> Clip(const Json& entry, const std::string& name,
                                                 const std::string& where) {
    if (!entry.is_object()) {
      Fault(where, "must be an object");
      return nullptr;
    }
    std::string clipName = name;
    // A name that is present but malformed fails the clip; it does not fall back to `name`.
    if (entry.contains("Name")) {
      const auto own = Name(entry, where);
      if (!own) return nullptr;
      clipName = *own;
    }
    const auto length = Number(entry, "Length", 0.5f, 0.0f, where);
    const auto tone = Number(entry, "Tone", 0.0f, 0.0f, where);
    if (!length || !tone) return nullptr;
    return Engine::Audio::SoundClip::Create(clipName, *length, *tone);
  }

  std::optional<AudioClips> Entry(const Json& entry, const std::string& where) {
    if (!entry.is_object()) {
      Fault(where, "must be an object");
      return std::nullopt;
    }
    AudioClips clip;
    // All three members are read before the test below, so one load reports every fault among them
    // instead of stopping at the first.
    const auto name = Name(entry, where);
    const auto volume = Number(entry, "Volume", 1.0f, 0.0f, where);
    const auto pitch = Number(entry, "Pitch", 1.0f, -3.0f, where);
    if (!name || !volume || !pitch) return std::nullopt;
    clip.Name = *name;
    clip.Volume = *volume;
    clip.Pitch = *pitch;
    // The entry object doubles as the description of its main clip: Length and Tone sit beside
    // Volume and Pitch.
    if (!(clip.Clip = Clip(entry, clip.Name, where))) return std::nullopt;
    // A Secondary without its own Name is called after the entry: "Click" gives "Click_Secondary".
    // A malformed one drops the whole entry, main clip included.
    if (entry.contains("Secondary") &&
        !(clip.ClipSecondary = Clip(entry["Secondary"], clip.Name + "_Secondary", where + ".Secondary")))
      return std::nullopt;
    return clip;
  }

  std::optional<PlayerCatalog> Player(const Json& entry, const std::string& where) {
    // Null stands for an entry that is not an object as well as for one without Player, so both
    // end in the same message below.
    const Json* player = entry.is_object() && entry.contains("Player") ? &entry["Player"] : nullptr;
    bool known = false;
    for (const char* p : kPlayers)
      known = known || (player && player->is_string() && *player == p);
    if (!known) {
      Fault(where + ".Player", "must be UIAudio, EnvironmentAudio, WorldSpaceAudio or CharacterAudio");
      return std::nullopt;
    }
    PlayerCatalog catalog;
    catalog.Player = player->get<std::string>();
    catalog.Scene = TextOf(entry, "Scene", "MainMenu");
    // value() throws on anything but an object; the Player check above has already ruled that out.
    // Absent Clips give a player with an empty catalogue, which is kept.
    const Json clips = entry.value("Clips", Json::array());
    if (!clips.is_array()) {
      Fault(where + ".Clips", "must be a list");
      return std::nullopt;
    }
    // A bad clip costs only itself. The index in the messages is the position in the asset, which
    // can differ from the one in catalog.Clips once an entry has been dropped.
    for (size_t i = 0; i < clips.size(); ++i)
      if (auto clip = Entry(clips[i], fmt::format("{}.Clips[{}]", where, i))) catalog.Clips.push_back(*clip);
    return catalog;
  }

  std::optional<HornsAudio> Horn(const Json& entry, const std::string& where) {
    // A horn is first checked as an ordinary clip entry, so a malformed Secondary drops it as
    // well, although HornsAudio does not keep one.
    auto base = Entry(entry, where);
    if (!base) return std::nullopt;
    // Smallcar only fills the field until the loop finds the real type; a horn without a match is
    // not returned.
    HornsAudio horn{base->Name, HornType::Smallcar, base->Clip, base->Volume, base->Pitch};
    const std::string type = TextOf(entry, "HornType", "");
    for (int t = 0; t < 3; ++t)
      if (type == kHornTypes[t]) {
        horn.hornType = static_cast<HornType>(t);
        return horn;
      }
    // An absent HornType arrives here too, since it reads as an empty text that matches no type.
    Fault(where + ".HornType", "must be Smallcar, Mediumcar or LargVehicle");
    return std::nullopt;
  }

 private:
  std::string_view source;
};

// Null until the first Get(), which tells "not loaded yet" from "loaded but empty".
Engine::WorldLocal<std::shared_ptr<const AudioCatalogs>> loaded;

}  // namespace

AudioCatalogs AudioCatalogs::FromText(std::string_view text, std::string_view source) {
  AudioCatalogs catalogs;
  std::string problem;
  const std::optional<Json> json = Engine::ParseJsonText(text, problem);
  // `problem` describes a parse failure only; valid JSON of another kind, such as a list, gets its
  // own wording below.
  if (!json || !json->is_object()) {
    Engine::Log::Error(fmt::format("[AudioCatalogs] {}: {}; every catalogue is empty.", source,
                                   json ? "the asset must be a JSON object" : problem));
    return catalogs;
  }
  CatalogReader reader(source);
  // An absent list counts as an empty one. A list of the wrong type empties both catalogues, even
  // if the other is well formed.
  const Json players = json->value("Players", Json::array());
  const Json horns = json->value("Horns", Json::array());
  if (!players.is_array() || !horns.is_array()) {
    Engine::Log::Error(fmt::format(
        "[AudioCatalogs] {}: Players and Horns must be lists; every catalogue is empty.", source));
    return catalogs;
  }
  for (size_t i = 0; i < players.size(); ++i)
    if (auto p = reader.Player(players[i], fmt::format("Players[{}]", i))) catalogs.Players.push_back(*p);
  for (size_t i = 0; i < horns.size(); ++i)
    if (auto h = reader.Horn(horns[i], fmt::format("Horns[{}]", i))) catalogs.Horns.push_back(*h);
  return catalogs;
}

const AudioCatalogs& AudioCatalogs::Get() {
  // A reference to the stored pointer, so the assignments below fill the cache itself.
  std::shared_ptr<const AudioCatalogs>& cached = *loaded;
  if (!cached) {
    const Engine::Resources::Found found = Engine::Resources::Find(kAssetName);
    if (found.text) {
      cached = std::make_shared<AudioCatalogs>(FromText(*found.text, found.source));
    } else {
      Engine::Log::Error(fmt::format("[AudioCatalogs] no settings asset {}{}; every catalogue is empty.",
                                     kAssetName, found.problem.empty() ? "" : " (" + found.problem + ")"));
      // The empty catalogue is cached too, so a missing asset is searched for and logged once, not
      // on every call.
      cached = std::make_shared<AudioCatalogs>();
    }
  }
  return *cached;
}

// The pointer leads into Players and is valid only while that list is unchanged. Both texts must
// match exactly, including case.
const PlayerCatalog* AudioCatalogs::Find(std::string_view player, std::string_view scene) const {
  for (const PlayerCatalog& p : Players)
    if (p.Player == player && p.Scene == scene) return &p;
  return nullptr;
}

std::vector<std::string> AudioCatalogs::ClipNames() const {
  std::vector<std::string> names;
  for (const PlayerCatalog& p : Players)
    for (const AudioClips& c : p.Clips)
      names.push_back(c.Name);
  return names;
}
