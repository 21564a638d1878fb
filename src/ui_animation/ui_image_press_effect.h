#pragma once
// UIImagePressEffect: an image that changes colour while pressed (colorPress) and
// back on release (colorNormal). The scene binds the two operations to the
// control's pointer events; press and release behave as UIPressEffect's.
#include "platform/engine/component.h"
#include "platform/math/math.h"

#include <cstdint>

namespace Engine::UI {
class Image;
}

class UIImagePressEffect : public Engine::Component {
 public:
  Engine::Color colorPress;
  Engine::Color colorNormal;
  Engine::Handle<Engine::UI::Image> img;
  bool isPressDown = false;
  int32_t pressDownID = 0;
  int32_t pressUpID = 0;

  void PlayPressDownAniamtion();
  void PlayPressUpAniamtion();

 protected:
  void OnStart() override;
  void OnEnable() override;
  void RemapReferences(const ReferenceMap& map) override;
};
