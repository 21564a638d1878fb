// `motorway audio`: tools of the game's audio.
//
//   motorway audio clips-library --out src/audio/clips_library.h [--assets DIR]
//
// writes the clip-name constants (ClipsLibrary) of the catalogue asset
// "Audio-Clips", the built-in one or the one in DIR, as a C++ header.
#include "command.h"

#include "audio/audio_clips.h"
#include "audio/game_audio_editor.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"

#include <memory>
#include <string>

namespace Motorway {
namespace {

struct ClipsLibraryArgs {
  std::string out;
  std::string assets;
};

void WriteClipsLibrary(const ClipsLibraryArgs& args) {
  int errors = 0;
  const int sink = Engine::Log::AddSink([&errors](const Engine::LogLine& line) {
    if (line.level == Engine::LogLevel::Error) ++errors;
  });
  Engine::Resources::SetOverrideDirectory(args.assets);
  const std::vector<std::string> names = AudioCatalogs::Get().ClipNames();
  Engine::Log::RemoveSink(sink);
  // a damaged catalogue would silently drop constants that code names
  if (errors > 0)
    throw CommandFailed("audio clips-library: the catalogue asset has faults (above); nothing written");
  std::string problem;
  if (!GameAudioEditor::WriteClipsLibrary(names, args.out, problem))
    throw CommandFailed("audio clips-library: " + problem);
}

void AddAudioOptions(CLI::App& sub) {
  sub.require_subcommand(1);
  auto args = std::make_shared<ClipsLibraryArgs>();
  CLI::App* library = sub.add_subcommand(
      "clips-library", "Write the clip-name constants of the catalogue asset as a C++ header");
  library->add_option("--out", args->out, "The header to write")->required();
  library->add_option("--assets", args->assets, "Directory whose Audio-Clips.json replaces the built-in one");
  library->callback([args] { WriteClipsLibrary(*args); });
}

const Command kAudio{"audio", "Tools of the game's audio (clip-name constants)", &AddAudioOptions};

}  // namespace
}  // namespace Motorway
