// Reading a stage script, apart from finding and opening its file, so that a
// script held in memory reads the same way as one on disk.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "shell/form1.h"

namespace kestravo {

// What a stage script holds: its records, or the first fault in it.
struct ScriptText {
  std::vector<ScriptRec> Records;  // at most 256
  std::string Fault;               // empty when the script is sound
};

// Reads the script in `in` up to its end, or up to its first fault, where
// reading stops. `path` names the file in the report of a fault.
ScriptText ReadScript(std::FILE* in, const std::string& path);

}  // namespace kestravo
