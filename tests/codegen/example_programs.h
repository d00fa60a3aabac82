#pragma once
// The example ladder programs of examples/, drawn in code so that the committed
// .lad files can be checked against (and rebuilt from) a readable description.

#include <string>
#include <vector>

#include "model/ladder_program.h"

namespace tavrin {

struct ExampleProgram {
  std::string fileName;  // in examples/
  LadderProgram program;
};

/// Motor start/stop with self-holding, a traffic light on timers, a counting
/// station with [CLR], a master-control block, an alarm panel with a double coil,
/// and a program without [END] that the ladder check refuses (no_end.lad).
std::vector<ExampleProgram> ExamplePrograms();

}  // namespace tavrin
