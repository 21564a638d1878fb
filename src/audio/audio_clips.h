#pragma once
// The records of the clip catalogues, and the catalogues themselves: the settings
// asset "Audio-Clips" (data/Audio-Clips.json, replaceable with --assets), which
// lists the game's players in order, each with the scene it plays in and its
// clips (name, length, tone, volume, pitch, an optional secondary clip), and the
// car horns by vehicle type.
//
// Clips carry no samples: a catalogue entry says how long a clip is and which
// tone stands for it when a run's sound is rendered.
#include "platform/audio/sound_clip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct AudioClips {
  std::string Name;
  std::shared_ptr<Engine::Audio::SoundClip> Clip;
  std::shared_ptr<Engine::Audio::SoundClip> ClipSecondary;  // none for most entries
  float Volume = 1;
  float Pitch = 1;
};

enum class HornType { Smallcar = 0, Mediumcar = 1, LargVehicle = 2 };

struct HornsAudio {
  std::string Name;
  HornType hornType = HornType::Smallcar;
  std::shared_ptr<Engine::Audio::SoundClip> Clip;
  float Volume = 1;
  float Pitch = 1;
};

// One player of the game as the catalogue asset lists it.
struct PlayerCatalog {
  std::string Player;  // "UIAudio", "EnvironmentAudio", "WorldSpaceAudio" or "CharacterAudio"
  std::string Scene;   // the scene it is placed in: "MainMenu", or "Race" for the gameplay package's scenes
  std::vector<AudioClips> Clips;
};

class AudioCatalogs {
 public:
  static constexpr const char* kAssetName = "Audio-Clips";

  // The asset, loaded on first use and kept for the run. A missing asset, or one
  // that is not valid JSON, logs an error and reads as empty; an entry that is
  // malformed logs an error naming its place and is left out.
  static const AudioCatalogs& Get();
  // The same from a text (the asset's), `source` naming it in the messages.
  static AudioCatalogs FromText(std::string_view text, std::string_view source);

  // The first listed player of that kind in that scene, or null.
  const PlayerCatalog* Find(std::string_view player, std::string_view scene) const;
  // Every entry's name, players in order and each catalogue in order, repeats kept.
  std::vector<std::string> ClipNames() const;

  std::vector<PlayerCatalog> Players;
  std::vector<HornsAudio> Horns;
};
