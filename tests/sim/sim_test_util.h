#pragma once
// Builds a simulator run straight from instruction lines.

#include <initializer_list>
#include <memory>
#include <string>

#include "sim/sim_memory.h"

namespace tavrin::testing {

/// A fresh memory holding |lines| as its program, initialised for a run.
inline std::unique_ptr<SimMemory> StartRun(std::initializer_list<std::u16string> lines) {
  auto memory = std::make_unique<SimMemory>();
  for (const std::u16string& line : lines) memory->SimProgram.Append(line);
  memory->SimLineCount = memory->SimProgram.Count();
  InitSim(*memory);
  return memory;
}

}  // namespace tavrin::testing
