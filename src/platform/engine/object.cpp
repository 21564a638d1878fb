/*
 * Destruction marks the lifeline dead, which empties the handles still sharing it.
 */
#include "platform/engine/object.h"

namespace Engine {

Object::~Object() {
  lifeline->alive = false;
}

}  // namespace Engine
