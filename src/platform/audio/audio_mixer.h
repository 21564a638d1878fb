#pragma once
// AudioMixer: a tree of named groups, each with a level in dB, and exposed
// parameters that set a group's level by name ("Master", "SFX", "Music").
//
// A mixer is an asset shared through std::shared_ptr; a group handed out keeps
// its mixer alive. Level changes go to the journal of the World the mixer was made
// for. A group's path joins the names from the top group down ("Master/SFX/UI");
// FindMatchingGroups(text) returns, in tree order, every group whose path contains
// the text, so "Master" matches every group and "SoundEffects" its group and any
// group below it.
#include "platform/audio/audio_journal.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class World;
}

namespace Engine::Audio {

class AudioMixer;

class MixerGroup {
 public:
  const std::string& Name() const { return name; }
  std::string Path() const;
  MixerGroup* Parent() const { return parent; }
  AudioMixer& Mixer() const { return *mixer; }
  float LevelDb() const { return levelDb; }
  // The gain from this group up to the top group: the product of 10^(dB / 20),
  // where a level at the floor, -80 dB or below, is off (0): a muted master is
  // silence, not a whisper at 1/10000.
  float Gain() const;
  static constexpr float kFloorDb = -80.0f;

 private:
  friend class AudioMixer;
  std::string name;
  AudioMixer* mixer = nullptr;
  MixerGroup* parent = nullptr;
  std::vector<std::unique_ptr<MixerGroup>> children;
  float levelDb = 0;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // A mixer with one top group named "Master".
  static std::shared_ptr<AudioMixer> Create(World& world, std::string name);

  const std::string& Name() const { return name; }
  std::shared_ptr<MixerGroup> Master() { return Share(master.get()); }
  // A new group under `parent` (the top group when null).
  std::shared_ptr<MixerGroup> AddGroup(std::string groupName, const MixerGroup* parent = nullptr);
  std::vector<std::shared_ptr<MixerGroup>> FindMatchingGroups(std::string_view text);

  // The parameter sets `group`'s level; exposing a name again rebinds it.
  void ExposeParameter(std::string parameter, const MixerGroup& group);
  // False, with a warning line, when the parameter is not exposed or the value is
  // not a finite number; then nothing changes.
  bool SetFloat(std::string_view parameter, float valueDb);
  bool GetFloat(std::string_view parameter, float& valueDb) const;

  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

 private:
  struct Exposed {
    std::string name;
    MixerGroup* group;
  };
  AudioMixer(std::string name, std::weak_ptr<AudioJournal> journal);
  std::shared_ptr<MixerGroup> Share(MixerGroup* group) { return {shared_from_this(), group}; }

  std::string name;
  std::weak_ptr<AudioJournal> journal;
  std::unique_ptr<MixerGroup> master;
  std::vector<Exposed> exposed;
};

}  // namespace Engine::Audio
