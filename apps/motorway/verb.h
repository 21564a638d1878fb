#pragma once
// The verbs of a session script, one table. Each area of the game registers its
// verbs from a file of its own (verbs_core.cpp: time and the application;
// verbs_input.cpp: keys, taps, touches and controls; verbs_store.cpp: the
// key-value store; verbs_expect.cpp: expectations), so a later area adds a file
// rather than editing a chain of ifs:
//
//   const VerbRegistration kGarage{{
//       {"buy", "CAR", "buy a car in the showroom", &Buy},
//   }};
//
// A verb's name is one word or two ("store set"); the line's first two words are
// tried before its first. A handler returns 0, or the result of Session::Fail (a
// script error, 2) or Session::Unmet (an expectation that failed, 1).
#include "script_args.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Motorway {

class Session;

struct ScriptLine {
  int number = 0;
  std::string verb;
  std::string argument;  // the rest of the line, trimmed
  std::vector<ScriptToken> tokens;
};

struct Verb {
  using Handler = int (*)(Session& session, const ScriptLine& line);
  const char* name;
  const char* syntax;  // "PATH DX DY [SECONDS]"
  const char* help;    // one line
  Handler handler;
};

class VerbTable {
 public:
  static void Add(const Verb& verb);  // a second verb of the same name is refused at start-up
  static const Verb* Find(std::string_view name);
  static std::vector<Verb> All();  // by name

  VerbTable() = delete;
};

struct VerbRegistration {
  VerbRegistration(std::initializer_list<Verb> verbs) {
    for (const Verb& v : verbs)
      VerbTable::Add(v);
  }
};

// Splits a line's tokens into a path (the leading words, as written, or one
// quoted word) and the words after it, `minAfter` to `maxAfter` of them, which
// `accept` (when given) must take. The most words after that fit win, so a path
// that ends in a number must be quoted when optional words follow. False when no
// split fits.
bool SplitPath(const ScriptLine& line, size_t minAfter, size_t maxAfter, std::string& path,
               std::vector<std::string>& after,
               bool (*accept)(const std::vector<std::string>& after) = nullptr);

}  // namespace Motorway
