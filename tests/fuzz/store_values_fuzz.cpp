// The key-value stores driven by any sequence of writes, deletions and typed reads,
// against a plain model: a read of an absent key, or of a key holding another type,
// answers the default given; everything else answers the last write. For a quarter
// of the inputs (first byte 1 modulo 4) the same sequence also runs on the durable
// store in a scratch directory, which must then reopen holding exactly the model
// (keys and strings are arbitrary bytes, NULs included; floats keep their bits,
// NaN stays NaN).
#include "fuzz_support.h"
#include "platform/store/key_value_store.h"
#include "platform/store/sqlite_store.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace {

using FuzzSupport::Check;
using Value = std::variant<int32_t, float, std::string>;
using Model = std::map<std::string, Value>;

bool SameFloat(float a, float b) {
  return std::isnan(a) ? std::isnan(b) : std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Every typed read of key against the model, with defaults that no write in the
// sequence is likely to have made.
void CheckKey(const Engine::KeyValueStore& store, const Model& model, const std::string& key,
              const char* which) {
  const auto it = model.find(key);
  const Value* v = it == model.end() ? nullptr : &it->second;
  const std::string what = std::string(which) + ": key of " + std::to_string(key.size()) + " bytes: ";
  Check(store.HasKey(key) == (v != nullptr), what + "HasKey");
  const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
  const float* f = v ? std::get_if<float>(v) : nullptr;
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  Check(store.GetInt(key, -123456789) == (i ? *i : -123456789), what + "GetInt");
  Check(SameFloat(store.GetFloat(key, -0.123f), f ? *f : -0.123f), what + "GetFloat");
  Check(store.GetString(key, std::string_view("\0default", 8)) == (s ? *s : std::string("\0default", 8)),
        what + "GetString");
}

std::string Key(FuzzedDataProvider& in) {
  // a few fixed keys so that writes meet earlier ones, or any short byte string
  static const char* kKeys[] = {"Cash", "SelectedLanguage", ""};
  const uint8_t pick = in.ConsumeIntegral<uint8_t>();
  if (pick < 200) return kKeys[pick % 3];
  if (pick < 210) return std::string("a\0b", 3);
  return in.ConsumeRandomLengthString(12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSupport::QuietLog();
  if (size == 0) return 0;
  const bool durable = data[0] % 4 == 1;
  FuzzedDataProvider in(data + 1, size - 1);

  const std::filesystem::path profile = FuzzSupport::ScratchDirectory() / "values";
  std::vector<std::unique_ptr<Engine::KeyValueStore>> stores;
  stores.push_back(Engine::MakeMemoryStore());
  if (durable) {
    std::filesystem::remove_all(profile);
    stores.push_back(Engine::OpenSqliteStore(profile));
  }
  Model model;
  std::vector<std::string> touched;
  for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
    const uint8_t op = in.ConsumeIntegral<uint8_t>() % 9;
    const std::string key = Key(in);
    touched.push_back(key);
    switch (op) {
      case 0: {
        const int32_t v = in.ConsumeIntegral<int32_t>();
        for (auto& s : stores)
          s->SetInt(key, v);
        model[key] = v;
        break;
      }
      case 1: {
        const float v = std::bit_cast<float>(in.ConsumeIntegral<uint32_t>());
        for (auto& s : stores)
          s->SetFloat(key, v);
        model[key] = v;
        break;
      }
      case 2: {
        const std::string v = in.ConsumeRandomLengthString(32);
        for (auto& s : stores)
          s->SetString(key, v);
        model[key] = v;
        break;
      }
      case 3:
        for (auto& s : stores)
          s->DeleteKey(key);
        model.erase(key);
        break;
      case 4:
        if (in.ConsumeIntegral<uint8_t>() < 16) {
          for (auto& s : stores)
            s->DeleteAll();
          model.clear();
        }
        break;
      default:
        for (auto& s : stores)
          CheckKey(*s, model, key, "read");
        break;
    }
  }
  for (const std::string& key : touched)
    for (auto& s : stores)
      CheckKey(*s, model, key, "after the sequence");
  if (durable) {
    stores.clear();
    const std::unique_ptr<Engine::KeyValueStore> reopened = Engine::OpenSqliteStore(profile);
    for (const std::string& key : touched)
      CheckKey(*reopened, model, key, "reopened");
  }
  return 0;
}
