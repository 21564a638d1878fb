#pragma once
// Named hosts of the scenes: components without behaviour of their own whose
// objects the screens hang from. Their button handlers and frame methods are empty.
#include "platform/engine/component.h"

class MainMenuUIManager : public Engine::Component {};

class GarageUIManager : public Engine::Component {
 public:
  class CarCustomization {};
};

class GamePlayUIManager : public Engine::Component {};
class GameOverUIManager : public Engine::Component {};
class GameLocationUIManager : public Engine::Component {};
class NewBehaviourScript : public Engine::Component {};
