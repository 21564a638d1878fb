#pragma once
// Numbers as the game's texts write them: fixed-point with a given number of
// decimals, rounded the way the managed runtime the game's formats come from
// rounds ("F0", "F2", "{0:F3}"): the exact binary value is rounded to the nearest
// text, and a value exactly halfway goes away from zero (2.5 -> "3", 0.125 with
// two decimals -> "0.13", while 1.005 is really 1.00499... and gives "1.00").
// printf rounds halves to even, so its text differs on exactly those values.
//
// NaN and the infinities write "NaN", "Infinity" and "-Infinity"; a negative value
// that rounds to zero keeps its sign ("-0.00"), as the runtime writes it.
#include <string>

namespace Engine::Text {

// `decimals` is clamped to 0..99; `decimalSeparator` replaces the point (the
// device culture's separator, "," in much of the world).
std::string FormatFixed(double value, int decimals, char decimalSeparator = '.');

}  // namespace Engine::Text
