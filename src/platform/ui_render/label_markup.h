#pragma once
// LabelMarkup: a label's text turned into the markup of the text layout library
// that draws it. The game's rich-text tags map onto spans:
//
//   <b> <i> <u> <s>            bold, italic, underline, strike-through
//   <color=#RRGGBB[AA]>        a colour (also <color=red> and the other plain names)
//   <size=N> <size=N%>         a font size in UI units, or relative to the label's
//   <sprite...>                an inline sprite, drawn as a small box
//   <br>                       a line break
//
// Other text between "<" and ">" is shown as typed, as is every character when the
// label's rich text is off. A closing tag closes its own span and reopens the spans
// opened after it; one without an opening tag is dropped; spans still open at the
// end are closed, so the output is always balanced.
//
// Arabic text arrives shaped and in visual order already. The layout library would
// run the bidirectional algorithm over it again and reverse every Arabic run, so
// each line is wrapped in a left-to-right override (U+202D ... U+202C): the glyphs
// are then drawn in the order they are stored.
#include <string>
#include <string_view>

namespace Engine::UI::Render {

// `fontSize` is the label's size in UI units; span sizes are written in 1/1024 of
// a unit, the layout library's fixed-point scale.
std::string LabelMarkup(std::string_view text, bool richText, float fontSize);

}  // namespace Engine::UI::Render
