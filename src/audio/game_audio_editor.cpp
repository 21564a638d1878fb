/*
 * Turns the clip names of the players' catalogues into a header of string constants.
 * GenerateConstantFile gathers the names; WriteClipsLibrary has ClipsLibraryText check them and
 * build the whole text before it touches the disk, then writes a partial file and renames it into
 * place. Failures come back as false with a message in problem, which GenerateConstantFile logs.
 */
#include "audio/game_audio_editor.h"

#include "platform/log/log.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <system_error>

namespace {

// Foot_Step_1 passes; an empty name, 1_Step and Foot-Step fail. The casts matter because the
// cctype calls are undefined for negative char values.
bool IsIdentifier(const std::string& name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

}  // namespace

bool GameAudioEditor::ClipsLibraryText(const std::vector<std::string>& names, std::string& text,
                                       std::string& problem) {
  text =
      "// ----- AUTO GENERATED CODE ----- //\n"
      "#pragma once\n"
      "\n"
      "class ClipsLibrary\n"
      "{\n"
      "public:\n";
  std::set<std::string> written;
  for (const std::string& name : names) {
    if (!IsIdentifier(name)) {
      problem = fmt::format("the clip name \"{}\" is not a C++ identifier", name);
      // text already holds the start of the header here, so callers must not use it after a false.
      return false;
    }
    if (!written.insert(name).second) continue;  // listed again: one constant
    text += fmt::format("\tstatic constexpr const char* {0} = \"{0}\";\n", name);
  }
  text += "\n\tClipsLibrary() = delete;\n};\n";
  return true;
}

bool GameAudioEditor::WriteClipsLibrary(const std::vector<std::string>& names,
                                        const std::filesystem::path& file, std::string& problem) {
  std::string text;
  if (!ClipsLibraryText(names, text, problem)) return false;
  // Staying in the target's directory lets the rename replace the file without copying between
  // file systems.
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    // Clearing errno keeps an older error out of the message; EIO is reported when the stream
    // fails without setting it.
    errno = 0;
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (out) {
      out << text;
      // Closing flushes the buffer, so a full disk shows up in the check below.
      out.close();
    }
    if (!out) {
      problem = fmt::format("cannot write {}: {}", partial.string(), std::strerror(errno ? errno : EIO));
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    problem = fmt::format("cannot replace {}: {}", file.string(), ec.message());
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return false;
  }
  return true;
}

bool GameAudioEditor::GenerateConstantFile() {
  std::vector<std::string> names;
  for (const auto& manager : GameAudioManagers)
    if (manager)
      for (const AudioClips& entry : manager->AudioClipsCatalog)
        names.push_back(entry.Name);
  std::string problem;
  if (WriteClipsLibrary(names, ConstantFile, problem)) return true;
  Engine::Log::Error("[GameAudioEditor] GenerateConstantFile: " + problem, this);
  return false;
}

// Both lists hold handles to other components; a handle field added to this class must be remapped
// here too.
void GameAudioEditor::RemapReferences(const ReferenceMap& map) {
  for (SourceSettings& s : SourcesList)
    map.Remap(s.Source);
  for (auto& m : GameAudioManagers)
    map.Remap(m);
}
