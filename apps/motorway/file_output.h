#pragma once
// Writing an output file so that a failure never leaves a damaged one: the data
// goes to a temporary file beside the target, is flushed to the disk and closed
// with every step checked, and only then renamed over the target. A failure
// removes the temporary file, keeps the old target as it was and throws
// CommandFailed naming the file and the reason.
//
// A target that exists and is no regular file (a pipe, a terminal, /dev/full) is
// written in place, with the same checks: it cannot be replaced by a rename.
#include <string>
#include <string_view>

namespace Motorway {

void WriteFileReplacing(const std::string& path, std::string_view data);

// The whole file, for readers that parse from memory; CommandFailed when it
// cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace Motorway
