#pragma once
// Picks the picture of the image on its object by the language, once, when it
// starts; it does not follow later language changes.
#include "platform/engine/component.h"

#include <string>
#include <vector>

class UILocalizedImage : public Engine::Component {
 public:
  std::vector<std::string> LocalizedImages;  // sprite names by Marlo::Language: [0] English, [1] Arabic

 protected:
  void OnStart() override;
};
