// Script verbs of the key-value store: write a value as the game would have, and
// expect what the game wrote.
//
// A value that reads as a whole number is an int, a decimal is a float, anything
// else (or anything in double quotes) is a string. A KEY with spaces goes in
// double quotes (the shop's ownership keys hold a colour: "Car_1OwnedColorRGBA(1.000, ...)").
#include "session.h"
#include "verb.h"

#include "platform/engine/event_kinds.h"

#include "platform/store/key_value_store.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Motorway {
namespace {

struct Value {
  enum class Kind { Int, Float, String } kind = Kind::String;
  int32_t i = 0;
  float f = 0;
  std::string s;
};

bool HasDot(const std::string& text) {
  return text.find('.') != std::string::npos;
}

// KEY and VALUE of the line; false when it has not two parts.
bool KeyAndValue(const ScriptLine& line, std::string& key, std::string& value, bool& quoted) {
  if (line.tokens.size() < 2 || line.tokens[0].text.empty()) return false;
  key = line.tokens[0].text;
  const ScriptToken& first = line.tokens[1];
  quoted = line.tokens.size() == 2 && first.quoted;
  value = quoted ? first.text : line.argument.substr(first.begin);
  return true;
}

// Reads VALUE; a number that does not fit its kind is an error.
bool Interpret(const std::string& text, bool quoted, Value& out, std::string& why) {
  out = {};
  out.s = text;
  if (quoted) return true;
  const std::optional<double> n = ParseDecimal(text, true, why);
  if (!n) {
    if (why == "out of range") return false;
    return true;  // a string
  }
  if (!HasDot(text)) {
    if (*n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max()) {
      why = "out of the int range (quote it to store a string)";
      return false;
    }
    out.kind = Value::Kind::Int;
    out.i = static_cast<int32_t>(*n);
    return true;
  }
  if (std::fabs(*n) > std::numeric_limits<float>::max()) {
    why = "out of the float range (quote it to store a string)";
    return false;
  }
  out.kind = Value::Kind::Float;
  out.f = static_cast<float>(*n);
  return true;
}

// The kind of what the store holds under `key` (it must have it): the store
// answers the default for a key of another kind, so two different defaults tell.
Value Stored(const Engine::KeyValueStore& store, const std::string& key) {
  Value v;
  constexpr const char* kNotAString = "\x01not a string\x01";
  if (std::string s = store.GetString(key, kNotAString); s != kNotAString) {
    v.s = std::move(s);
  } else if (store.GetInt(key, 0) == store.GetInt(key, 1)) {
    v.kind = Value::Kind::Int;
    v.i = store.GetInt(key, 0);
  } else {
    v.kind = Value::Kind::Float;
    v.f = store.GetFloat(key, 0.0f);
  }
  return v;
}

std::string Show(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Int:
      return fmt::format("int {}", v.i);
    case Value::Kind::Float:
      return fmt::format("float {}", v.f);
    case Value::Kind::String:
      break;
  }
  return "string " + Quote(v.s);
}

int StoreSet(Session& s, const ScriptLine& line) {
  std::string key, text, why;
  bool quoted = false;
  Value v;
  if (!KeyAndValue(line, key, text, quoted))
    return s.Fail("store set takes KEY VALUE, got " + Quote(line.argument));
  if (!Interpret(text, quoted, v, why)) return s.Fail("store set " + key + ": the value is " + why);
  Engine::KeyValueStore& store = s.World().Store();
  switch (v.kind) {
    case Value::Kind::Int:
      store.SetInt(key, v.i);
      break;
    case Value::Kind::Float:
      store.SetFloat(key, v.f);
      break;
    case Value::Kind::String:
      store.SetString(key, v.s);
      break;
  }
  s.Record(Engine::EventKind::Store, {{"text", "set " + key + " to " + Show(v)}, {"key", key}});
  return 0;
}

int ExpectStore(Session& s, const ScriptLine& line) {
  std::string key, text, why;
  bool quoted = false;
  if (!KeyAndValue(line, key, text, quoted))
    return s.Fail("expect-store takes KEY VALUE, got " + Quote(line.argument));
  const Engine::KeyValueStore& store = s.World().Store();
  if (!store.HasKey(key)) return s.Unmet("expected the store to hold " + key + ", it does not");
  const Value have = Stored(store, key);
  // VALUE is read as the kind the store holds, so "1" matches an int 1 and a string "1" alike.
  bool same = false;
  if (have.kind == Value::Kind::String) {
    same = have.s == text;
  } else {
    const std::optional<double> want = quoted ? std::nullopt : ParseDecimal(text, true, why);
    same = want && (have.kind == Value::Kind::Int ? static_cast<double>(have.i) == *want
                                                  : have.f == static_cast<float>(*want));
  }
  if (!same) return s.Unmet(fmt::format("expected {} to be {}, it is {}", key, Quote(text), Show(have)));
  s.Record(Engine::EventKind::Expect, {{"text", "store has " + key + " = " + Show(have)}});
  return 0;
}

const VerbRegistration kStore{{
    {"store set", "KEY VALUE", "write a store value: whole number -> int, decimal -> float, else string",
     &StoreSet},
    {"expect-store", "KEY VALUE", "fail (exit 1) unless the store holds VALUE under KEY", &ExpectStore},
}};

}  // namespace
}  // namespace Motorway
