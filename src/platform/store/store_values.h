#pragma once
// The in-memory table behind every store: key -> int, float or string. A read of
// a key that holds another type answers the default, as the engine's store does.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace Engine {

class StoreValues {
 public:
  using Value = std::variant<int32_t, float, std::string>;

  int32_t GetInt(std::string_view key, int32_t defaultValue) const {
    return Read<int32_t>(key, defaultValue);
  }
  float GetFloat(std::string_view key, float defaultValue) const { return Read<float>(key, defaultValue); }
  std::string GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = map.find(key);
    if (it == map.end()) return std::string(defaultValue);
    const auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : std::string(defaultValue);
  }
  const Value* Find(std::string_view key) const {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
  }
  void Set(std::string_view key, Value value) {
    auto it = map.find(key);
    if (it == map.end())
      map.emplace(std::string(key), std::move(value));
    else
      it->second = std::move(value);
  }
  // Writes into the held string's buffer when the key already holds a string, so
  // rewriting a string key does not allocate once its buffer is large enough.
  void SetString(std::string_view key, std::string_view value) {
    auto it = map.find(key);
    if (it == map.end()) {
      map.emplace(std::string(key), std::string(value));
    } else if (auto* s = std::get_if<std::string>(&it->second)) {
      s->assign(value);
    } else {
      it->second = std::string(value);
    }
  }
  bool Has(std::string_view key) const { return map.find(key) != map.end(); }
  void Erase(std::string_view key) {
    auto it = map.find(key);
    if (it != map.end()) map.erase(it);
  }
  void Clear() { map.clear(); }
  size_t Size() const { return map.size(); }

 private:
  template <class T>
  T Read(std::string_view key, T defaultValue) const {
    auto it = map.find(key);
    if (it == map.end()) return defaultValue;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
  }

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Value, Hash, std::equal_to<>> map;
};

class KeyValueStore;

// A memory-only store that starts out holding the given values: the fallback of the
// durable store when its database can be read but not written.
std::unique_ptr<KeyValueStore> MakeMemoryStore(StoreValues initial);

}  // namespace Engine
