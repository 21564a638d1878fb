#pragma once
// Parsing of JSON settings text with every JSON error caught and described safely.
// Settings files hold secrets (the encryption keys) and values typed by hand, so a
// description names where the fault is (the byte, and the setting whose value was
// being read, as a path like "WordList"[3]."Value") and what kind of fault it is,
// but never quotes the text: the JSON library's own messages quote the token they
// stopped at ("number overflow parsing '1e400'", "last read: '...'"), which could
// be a key.
//
// Every error of the JSON library is caught here, the out-of-range ones included (a
// number beyond the 64-bit float range, "1e400"), so nothing thrown by a parse can
// escape into a caller that does not expect it.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The parsed text, or nothing with `problem` set to the description (without the
// source's name: the caller puts that in front).
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& problem);

}  // namespace Engine
