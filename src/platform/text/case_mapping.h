#pragma once
// Upper-casing of UTF-8 text by the Unicode full case mapping, independent of any
// language (no Turkish dotted i, no Greek accent rules): "straße" becomes
// "STRASSE", Cyrillic and Greek letters are upper-cased like Latin ones, and
// letters without an upper case (Arabic among them) stay as they are. The mapping
// comes from ICU, so it follows the Unicode version ICU carries.
//
// Ill-formed UTF-8 is not repaired: its bytes pass through as they stand.
// Thread-safe; cost linear in the text.
#include <string>
#include <string_view>

namespace Engine::Text {

std::string ToUpperInvariant(std::string_view text);

}  // namespace Engine::Text
