#pragma once
// The interpreter: the scan of the decoded operations, one by one. It is the
// reference the native engine and the prover's model are measured against, and the
// engine wherever no machine code can be made.

namespace tavrin {

struct SimMemory;

/// Executes the program `InitSim` decoded into |memory| once; |s0Changed| says whether
/// the timer base clock changed since the last scan. With |coverage| the scan marks
/// `CoverageHits`.
void InterpretScan(SimMemory& memory, bool s0Changed, bool coverage);

}  // namespace tavrin
