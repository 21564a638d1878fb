#pragma once
// ListContainer<T>: a list that reads and writes itself as JSON, an object with the
// one member "List". T must map to JSON (nlohmann's to_json / from_json).
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Qor::Common {

template <class T>
class ListContainer {
 public:
  std::vector<T> List;

  ListContainer() = default;
  // Malformed text gives an empty list (the engine's JSON reader leaves the
  // object as constructed on error).
  explicit ListContainer(std::string_view json) {
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_object() && parsed.contains("List") && parsed["List"].is_array()) {
      try {
        List = parsed["List"].template get<std::vector<T>>();
      } catch (const nlohmann::json::exception&) {
        List.clear();
      }
    }
  }

  void Add(const T& item) { List.push_back(item); }
  bool Remove(const T& item) {
    auto it = std::find(List.begin(), List.end(), item);
    if (it == List.end()) return false;
    List.erase(it);
    return true;
  }
  bool Contains(const T& item) const { return std::find(List.begin(), List.end(), item) != List.end(); }
  int Count() const { return static_cast<int>(List.size()); }
  // Checked: an index outside the list throws std::out_of_range.
  T& operator[](int index) { return List.at(static_cast<size_t>(index)); }
  const T& operator[](int index) const { return List.at(static_cast<size_t>(index)); }

  std::string ToJson() const { return nlohmann::json{{"List", List}}.dump(); }
  std::string ToString() const { return ToJson(); }
};

}  // namespace Qor::Common
