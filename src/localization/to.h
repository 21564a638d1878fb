#pragma once
// Keeps a display copy of a scene text: Fixed is Org shaped for display with the
// harakat left out and Western digits written as Arabic-Indic ones. Org stays the
// source; Fix() always shapes Org afresh (shaping Fixed again would reverse it).
#include "platform/engine/component.h"

#include <string>

class To : public Engine::Component {
 public:
  std::string Org;
  std::string Fixed;

  void Fix();
};
