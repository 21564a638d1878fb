#pragma once
// The player's cash balance, the int under "Currency". Additions saturate at the
// int range instead of wrapping into a negative balance.
#include "platform/store/key_value_store.h"

#include <algorithm>
#include <cstdint>

namespace Qor::RewardingSystem {

inline constexpr const char* kCurrencyKey = "Currency";

// The new balance.
inline int32_t AddCash(Engine::KeyValueStore& store, int32_t amount) {
  const int64_t sum = static_cast<int64_t>(store.GetInt(kCurrencyKey, 0)) + amount;
  const auto balance = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  store.SetInt(kCurrencyKey, balance);
  return balance;
}

}  // namespace Qor::RewardingSystem
