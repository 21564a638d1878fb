#pragma once
// Helpers for asserting on the engine log.
#include "platform/log/log.h"

#include <string>

namespace Testing {

// Every captured line, one per row, for failure messages.
std::string Dump(const Engine::LogCapture& log);

}  // namespace Testing
