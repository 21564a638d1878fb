/*
 * Parses a scene's JSON asset once and hands out light, read-only views into it. Load keeps the
 * tree behind a shared pointer; At and Item copy the view, move its node to a member and extend
 * the prefix used in error messages. The typed readers look their value up with Find, check its
 * JSON type and fall back to a neutral value. When loading fails, root stays null and Complain
 * keeps quiet from then on.
 */
#include "content/scene_data.h"

#include "platform/log/log.h"
#include "platform/resources/resources.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Content {

SceneData SceneData::Load(std::string_view assetName) {
  SceneData data;
  data.asset = std::string(assetName);
  std::optional<nlohmann::json> json = Engine::Resources::LoadJson(assetName);
  if (!json) {
    // A malformed asset has been reported by the resources already.
    if (!Engine::Resources::LoadText(assetName))
      Engine::Log::Error(
          fmt::format("[SceneData] No scene data {}.json; the scene is built without it.", assetName));
    return data;
  }
  if (!json->is_object()) {
    Engine::Log::Error(
        fmt::format("[SceneData] {}.json is not a JSON object; the scene is built without it.", assetName));
    return data;
  }
  data.root = std::make_shared<const nlohmann::json>(std::move(*json));
  // The node is a raw pointer into the tree that root owns. Copying a view copies root too, so a
  // view stays valid after the one it came from is gone.
  data.node = data.root.get();
  return data;
}

std::string SceneData::Where(std::string_view path) const {
  return prefix.empty() ? std::string(path) : prefix + "." + std::string(path);
}

// Takes one key per pass: "Banner.IosAdId" steps into "Banner", then "IosAdId", then stops on the
// empty rest. An empty path returns the view's own node. Lists cannot be entered this way; Item
// does that.
const nlohmann::json* SceneData::Find(std::string_view path) const {
  const nlohmann::json* at = node;
  while (at && !path.empty()) {
    const size_t dot = path.find('.');
    const std::string key(path.substr(0, dot));
    if (!at->is_object()) return nullptr;
    const auto it = at->find(key);
    at = it == at->end() ? nullptr : &*it;
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  }
  return at;
}

void SceneData::Complain(std::string_view path, const char* wanted) const {
  if (!root) return;  // the asset itself is missing: said once already
  Engine::Log::Error(fmt::format("[SceneData] {}.json: '{}' is missing or not {}; read as empty.", asset,
                                 Where(path), wanted));
}

// Logs nothing itself. The empty view keeps root and the full prefix, so a later Text("Sprite") on
// At("Pause") complains about 'Pause.Sprite'.
SceneData SceneData::At(std::string_view path) const {
  SceneData view = *this;
  view.prefix = Where(path);
  view.node = Find(path);
  if (view.node && !view.node->is_object()) view.node = nullptr;
  return view;
}

size_t SceneData::Count(std::string_view path) const {
  const nlohmann::json* list = Find(path);
  if (!list || !list->is_array()) {
    Complain(path, "a list");
    return 0;
  }
  return list->size();
}

SceneData SceneData::Item(std::string_view path, size_t index) const {
  SceneData view = *this;
  view.prefix = fmt::format("{}[{}]", Where(path), index);
  const nlohmann::json* list = Find(path);
  // An index past the end or an element that is not an object gives an empty view, whose reads
  // then complain with a path such as 'Colors[2].Name'.
  view.node = list && list->is_array() && index < list->size() && (*list)[index].is_object() ? &(*list)[index]
                                                                                             : nullptr;
  return view;
}

std::string SceneData::Text(std::string_view path) const {
  const nlohmann::json* v = Find(path);
  if (v && v->is_string()) return v->get<std::string>();
  Complain(path, "a text");
  return {};
}

float SceneData::Number(std::string_view path) const {
  const nlohmann::json* v = Find(path);
  if (v && v->is_number()) return v->get<float>();
  Complain(path, "a number");
  return 0.0f;
}

bool SceneData::Flag(std::string_view path) const {
  const nlohmann::json* v = Find(path);
  if (!v) return false;
  if (v->is_boolean()) return v->get<bool>();
  Complain(path, "true or false");
  return false;
}

Engine::Vec2 SceneData::Vec2(std::string_view path) const {
  const nlohmann::json* v = Find(path);
  if (v && v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
  Complain(path, "[x, y]");
  return {0, 0};
}

Engine::Color SceneData::Color(std::string_view path) const {
  const nlohmann::json* v = Find(path);
  // All four parts are required, so a colour without alpha is refused and reads as white. The
  // values' range is not checked.
  if (v && v->is_array() && v->size() == 4) {
    bool numbers = true;
    for (const auto& c : *v)
      numbers = numbers && c.is_number();
    if (numbers)
      return Engine::Color((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                           (*v)[3].get<float>());
  }
  Complain(path, "[r, g, b, a]");
  return Engine::Color::White();
}

}  // namespace Content
