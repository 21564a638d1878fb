/*
 * Holds the table of script verbs and splits their arguments. VerbRegistration objects fill the
 * table through Add during static initialisation, and Session::Run then looks up each command with
 * Find.
 */
#include "verb.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Motorway {
namespace {
// A static inside the function is built on first use, so registrations from other files work in
// whatever order they are initialised.
std::vector<Verb>& Table() {
  static std::vector<Verb> verbs;
  return verbs;
}
}  // namespace

void VerbTable::Add(const Verb& verb) {
  if (Find(verb.name)) {
    // Two files claiming one verb is a build mistake; say so before anything runs.
    std::fprintf(stderr, "motorway: the script verb '%s' is registered twice\n", verb.name);
    std::abort();
  }
  Table().push_back(verb);
}

// The pointer leads into the vector, so a later Add may invalidate it.
const Verb* VerbTable::Find(std::string_view name) {
  for (const Verb& v : Table())
    if (name == v.name) return &v;
  return nullptr;
}

std::vector<Verb> VerbTable::All() {
  std::vector<Verb> verbs = Table();
  std::sort(verbs.begin(), verbs.end(),
            [](const Verb& a, const Verb& b) { return std::strcmp(a.name, b.name) < 0; });
  return verbs;
}

bool SplitPath(const ScriptLine& line, size_t minAfter, size_t maxAfter, std::string& path,
               std::vector<std::string>& after, bool (*accept)(const std::vector<std::string>& after)) {
  const std::vector<ScriptToken>& t = line.tokens;
  // For the tokens A B 2 with 0 to 1 words after, count is 1 first (path "A B"), then 0 (path "A B
  // 2"). At least one token is left for the path.
  for (size_t count = std::min(maxAfter, t.size() - std::min<size_t>(t.size(), 1)) + 1; count-- > minAfter;) {
    const size_t words = t.size() - count;
    if (words < 1) continue;
    if (words > 1 && std::any_of(t.begin(), t.begin() + static_cast<long>(words),
                                 [](const ScriptToken& w) { return w.quoted; }))
      continue;  // a quoted path is one word
    after.clear();
    for (size_t i = words; i < t.size(); ++i)
      after.push_back(t[i].text);
    if (accept && !accept(after)) continue;
    path = t[0].quoted ? t[0].text : line.argument.substr(t[0].begin, t[words - 1].end - t[0].begin);
    return true;
  }
  return false;
}

}  // namespace Motorway
