#pragma once
// A colour as the garage's ownership keys write it: "RGBA(1.000, 1.000, 1.000, 1.000)",
// each component with three decimals and a point. Colours are compared through
// this text, so two colours that agree to three decimals are the same colour.
#include "platform/math/math.h"

#include <string>

std::string ColorText(const Engine::Color& color);
