#pragma once
// The native scan engine: the decoded program translated once into x86-64 machine
// code, each operation a short template with the result, the stack and the
// master-control flag kept in registers. The code is written while its memory is
// only writable and runs once that memory is only executable.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tavrin {

struct SimMemory;

/// A test seam: one template made wrong on purpose, so that a test can show that the
/// comparison with the interpreter catches a faulty template.
enum class NativeFault : uint8_t {
  None,
  OrNotReadsAsOr,       // ORNOT forgets to invert its contact
  TimerPassesLimit,     // a timer counts on past 65535 to 0
  CounterIgnoresClear,  // a counter counts while its clear input is on
};

/// How the machine code is written. By default it uses what the processor it runs on
/// offers; a test turns BMI1 off to run, on any processor, the templates written for
/// processors without it.
struct NativeOptions {
  NativeFault Fault = NativeFault::None;
  bool AllowBmi1 = true;  // ANDN, where the processor has it
};

class NativeScan {
 public:
  using Entry = void (*)(SimMemory* memory, uint32_t s0Changed);

  NativeScan(Entry entry, void* block, size_t blockSize, const NativeOptions& options);
  ~NativeScan();
  NativeScan(const NativeScan&) = delete;
  NativeScan& operator=(const NativeScan&) = delete;

  /// One scan of |memory| after the clock sample (`RunScan` step 1): the operations
  /// and the final registers. Never allocates.
  void Run(SimMemory& memory, bool s0Changed) const { entry_(&memory, s0Changed ? 1u : 0u); }

  /// Where the machine code lies, and its size in bytes (whole pages).
  const void* CodeStart() const { return block_; }
  size_t CodeSize() const { return blockSize_; }
  /// How this code was written: a later translation of the same run writes it so too.
  const NativeOptions& Options() const { return options_; }

 private:
  Entry entry_;
  void* block_;
  size_t blockSize_;
  NativeOptions options_;
};

/// Whether this build has a native engine for the processor it was built for.
bool NativeScanBuilt();

/// Translates `memory.Code` (as `InitSim` decoded it) into machine code for any
/// record laid out as |memory|. When the run records coverage, the operations that
/// `memory.CoverageDone` holds complete store no hits. Null where this processor has
/// no native engine or the system refuses executable memory; the interpreter then
/// runs the scans.
std::shared_ptr<const NativeScan> CompileNativeScan(const SimMemory& memory,
                                                    const NativeOptions& options = {});

}  // namespace tavrin
