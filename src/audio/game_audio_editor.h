#pragma once
// GameAudioEditor: the authoring side of the players. It lists the emitters with
// the settings they are given and the players whose catalogues make the
// clip-name constants, and writes those constants as a C++ header (ClipsLibrary,
// checked in as src/audio/clips_library.h; `motorway audio clips-library` writes
// it from the catalogue asset).
//
// The header holds one constant per name, each equal to its own name, in player
// and catalogue order. A name met again is written once, at its first place (a
// second constant of the same name would not compile), and a name that is not a
// C++ identifier is refused: nothing is written then. The file is written
// beside its place and moved over it when complete, so a failure leaves the old
// file as it was and no partly written one.
#include "audio/audio_manager.h"
#include "platform/engine/component.h"

#include <filesystem>
#include <string>
#include <vector>

struct SourceSettings {
  Engine::Handle<Engine::Audio::SoundEmitter> Source;
  float volume = 1;
  float pitch = 1;
  bool is3D = false;
};

class GameAudioEditor : public Engine::Component {
 public:
  std::vector<SourceSettings> SourcesList;                      // set in the scene
  std::vector<Engine::Handle<AudioManager>> GameAudioManagers;  // set in the scene
  std::filesystem::path ConstantFile = "clips_library.h";       // where GenerateConstantFile writes

  // The names of GameAudioManagers' catalogues into ConstantFile. False, with the
  // error logged, when it could not be written.
  bool GenerateConstantFile();

  // The header's text for these names; false with `problem` set when a name is
  // not an identifier.
  static bool ClipsLibraryText(const std::vector<std::string>& names, std::string& text,
                               std::string& problem);
  // Writes the text for `names` to `file` as above; false with `problem` set.
  static bool WriteClipsLibrary(const std::vector<std::string>& names, const std::filesystem::path& file,
                                std::string& problem);

 protected:
  void RemapReferences(const ReferenceMap& map) override;
};
