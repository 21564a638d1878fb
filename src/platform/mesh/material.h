#pragma once
// A material: what a renderer draws its mesh with. The headless engine keeps only
// what game code reads back: a name, the shader's name and a main colour.
#include "platform/math/math.h"

#include <string>

namespace Engine {

struct Material {
  std::string name;
  std::string shader = "Standard";
  Color color = Color::White();
};

}  // namespace Engine
