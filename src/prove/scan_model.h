#pragma once
// One scan of the simulator as solver terms: the decoded program executed over
// symbolic values, operation by operation, with the simulator's own rules (result
// stack, master control, set and reset, timers clocked by changes of S000,
// counters with their clear and their remembered input, the END work).
//
// The state is only what the program and the conditions touch: the flags they
// read or write, the elapsed values of the timers and counters they use, the
// counters' remembered inputs and clears, the S000 sample, the END counts and the
// flags the monitors show. An element nothing in the scan writes keeps its
// starting value for good and is a constant, not a variable.

#include <z3++.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "sim/sim_code.h"

namespace tavrin {

class Expression;

/// Every flag of the four areas numbered as one range, M first, then S, T and C;
/// the program is decoded with these as its offsets.
constexpr int kProveFlagM = 0;
constexpr int kProveFlagS = 2048;
constexpr int kProveFlagT = kProveFlagS + 128;
constexpr int kProveFlagC = kProveFlagT + 128;
constexpr int kProveFlagNone = kProveFlagC + 128;  // what an operand of no area reads
constexpr SimDeviceOffsets kProveOffsets{kProveFlagM, kProveFlagS, kProveFlagT, kProveFlagC,
                                         kProveFlagNone};

/// The flag number of a normalised I/O number (M, S, T or C and its index), or -1.
int ProveFlagOf(std::u16string_view device);

enum class ElementKind : uint8_t {
  Flag,            // Index: the flag number
  TimerElapsed,    // Index: the timer
  CounterElapsed,  // Index: the counter
  CounterPrevIn,   // the counter's input as its last OUTC saw it
  CounterClear,    // the counter's clear as its CLRC left it
  S0Now,           // S000 as sampled at the start of the last scan
  EndCount,        // Index 0 to 3: the END counts modulo 10, 100, 1000, 10000
  Shown,           // Index 0 to 6: S010-S014, S01E, S01F as the last END found them
};

struct StateElement {
  ElementKind Kind = ElementKind::Flag;
  int Index = 0;
  unsigned Bits = 0;      // 0: a truth value; otherwise the width of a value
  bool Constant = false;  // nothing changes it: its starting value in every state
  /// An elapsed value: where it stops counting. 65535 as the simulator has it; for
  /// a timer or counter whose value no condition reads, its highest preset, since
  /// beyond that only "reached" is seen, and that stays as it is.
  uint32_t Limit = 0;
};

/// One term per element of a ScanModel, in its order.
using StateTerms = std::vector<z3::expr>;

class ScanModel {
 public:
  /// |code| is the program decoded with kProveOffsets; it must outlive the model,
  /// which reads it for every scan it makes. |inputs| are the flags
  /// written before every scan (free values, one per scan); |conditions| are
  /// every condition that will be asked about the states, so that what they read
  /// has its element.
  ScanModel(z3::context& context, const SimCode& code, std::vector<int> inputs,
            const std::vector<const Expression*>& conditions);

  size_t Size() const { return elements_.size(); }
  const StateElement& Element(size_t index) const { return elements_[index]; }
  const std::vector<int>& Inputs() const { return inputs_; }
  z3::context& Context() const { return context_; }

  /// The state of a new run: every flag off but S01E and S01F, every value 0.
  StateTerms Initial() const;
  /// Terms for a state of which nothing is known, but what always holds of the
  /// scans' own values (the END counts within their ranges); constants keep their
  /// values. |tag| keeps the names of different states apart.
  StateTerms Fresh(const std::string& tag, z3::expr_vector& invariants) const;

  /// The state after one scan from |pre| with |inputs| (one per Inputs()) written
  /// before it. An element that none of those of interest depends on (see Close)
  /// may hold any term in |pre|; only its own result is then meaningless.
  StateTerms Step(const StateTerms& pre, const std::vector<z3::expr>& inputs) const;

  /// |condition| on the state a scan left, as the test files read it after a scan.
  z3::expr After(const Expression& condition, const StateTerms& state) const;
  /// |condition| as a scan starts: the state the last scan left, the inputs written.
  z3::expr Before(const Expression& condition, const StateTerms& state,
                  const std::vector<z3::expr>& inputs) const;

  /// The elements |condition| reads (after a scan, or as a scan starts), added to |mask|.
  void MarkRead(const Expression& condition, bool before, std::vector<bool>& mask) const;
  /// |mask| grown to every element its elements depend on over any number of scans:
  /// what a check of conditions on |mask| needs as variables.
  void Close(std::vector<bool>& mask) const;

 private:
  int AddElement(ElementKind kind, int index, unsigned bits, uint32_t limit = 0);
  z3::expr Read(const Expression& condition, int32_t node, const StateTerms& state,
                const std::vector<z3::expr>* inputs) const;
  int ElementOfBit(std::u16string_view device) const;
  int ElementOfElapsed(std::u16string_view device) const;

  z3::context& context_;
  const SimCode& code_;
  std::vector<int> inputs_;
  std::vector<StateElement> elements_;
  std::vector<int> flagElement_;  // per flag number (and the flag of no area): element or -1
  std::vector<int> inputOfFlag_;  // per flag number: index in inputs_ or -1
  int timerElement_[128];
  int counterElement_[128];
  int prevInElement_[128];
  int clearElement_[128];
  int s0Element_ = -1;
  int countElement_[4] = {-1, -1, -1, -1};
  int shownElement_[7] = {-1, -1, -1, -1, -1, -1, -1};

  // One scan over a variable per element, for finding what depends on what.
  std::vector<std::vector<int>> dependsOn_;  // per element: the elements its next value reads
};

}  // namespace tavrin
