/*
 * Serves the key-value interface from one StoreValues table owned by the object, so writes never
 * reach a disk and the contents end with it. The overrides add no logic or locking of their own.
 */
#include "platform/store/key_value_store.h"

#include "platform/store/store_values.h"

#include <utility>

namespace Engine {
namespace {

class MemoryStore final : public KeyValueStore {
 public:
  MemoryStore() = default;
  explicit MemoryStore(StoreValues initial) : values(std::move(initial)) {}

  int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
    return values.GetInt(key, defaultValue);
  }
  float GetFloat(std::string_view key, float defaultValue) const override {
    return values.GetFloat(key, defaultValue);
  }
  std::string GetString(std::string_view key, std::string_view defaultValue) const override {
    return values.GetString(key, defaultValue);
  }
  void SetInt(std::string_view key, int32_t value) override { values.Set(key, value); }
  void SetFloat(std::string_view key, float value) override { values.Set(key, value); }
  void SetString(std::string_view key, std::string_view value) override { values.SetString(key, value); }
  bool HasKey(std::string_view key) const override { return values.Has(key); }
  void DeleteKey(std::string_view key) override { values.Erase(key); }
  void DeleteAll() override { values.Clear(); }

 private:
  StoreValues values;
};

}  // namespace

std::unique_ptr<KeyValueStore> MakeMemoryStore() {
  return std::make_unique<MemoryStore>();
}

// Takes over a table that is already filled. OpenSqliteStore ends here when it cannot use its
// database: it moves in whatever rows it could read, or passes {} when there are none, and the
// session goes on without persistence.
std::unique_ptr<KeyValueStore> MakeMemoryStore(StoreValues initial) {
  return std::make_unique<MemoryStore>(std::move(initial));
}

}  // namespace Engine
