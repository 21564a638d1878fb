#pragma once
// SceneData: what a scene builder reads from its scene's data asset
// ("Splash-Scene", "MainMenu-Scene": sprites, colours, places, captions, lists),
// loaded through the resources so that `--assets` can replace it.
//
// Members are named by dotted paths ("LanguagePanel.Background.Color"). A member
// that is missing or of the wrong shape logs one error naming the asset and the
// path and reads as a neutral value (empty text, 0, white, an empty list), so a
// damaged asset still builds a scene, visibly wrong and said so in the log.
#include "platform/math/math.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace Content {

class SceneData {
 public:
  // A missing or malformed asset logs an error and reads as empty.
  static SceneData Load(std::string_view assetName);

  SceneData At(std::string_view path) const;  // a member object, or an empty one
  size_t Count(std::string_view path) const;  // the length of a member list
  SceneData Item(std::string_view path, size_t index) const;

  std::string Text(std::string_view path) const;
  float Number(std::string_view path) const;
  Engine::Vec2 Vec2(std::string_view path) const;    // [x, y]
  Engine::Color Color(std::string_view path) const;  // [r, g, b, a]
  // An optional switch: absent reads false; anything but true or false is a complaint.
  bool Flag(std::string_view path) const;

 private:
  const nlohmann::json* Find(std::string_view path) const;  // null when absent
  void Complain(std::string_view path, const char* wanted) const;
  std::string Where(std::string_view path) const;

  std::string asset;
  std::string prefix;                          // this view's path in the asset, "" at the root
  std::shared_ptr<const nlohmann::json> root;  // the whole asset, shared by its views
  const nlohmann::json* node = nullptr;        // this view's member, null when empty
};

}  // namespace Content
