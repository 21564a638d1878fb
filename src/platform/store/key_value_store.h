#pragma once
// The per-user key-value store: ints, floats and strings by key. Every read names
// the default answered for an absent key (or a key holding another type). Reads are
// served from memory; what a write does for durability depends on the store.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
};

// A store that lives in memory only: for tests and throw-away sessions.
std::unique_ptr<KeyValueStore> MakeMemoryStore();

}  // namespace Engine
