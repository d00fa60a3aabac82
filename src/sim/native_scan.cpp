#include "sim/native_scan.h"

#include "sim/sim_memory.h"

#if TAVRIN_NATIVE_SCAN_X64
#include <asmjit/x86.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>
#endif

namespace tavrin {

#if TAVRIN_NATIVE_SCAN_X64
namespace {

using namespace asmjit;

// Where the templates find the fields that are not addressed through the decoded
// operations, as byte offsets in the record.
struct Layout {
  int32_t SRelay, TElapsed, CElapsed, TCoil, CCoil, CPrevIn, CClear;
  int32_t ResultReg, McFlag, LogicStack, SpecialShown;
  int32_t Cnt10, Cnt100, Cnt1000, Cnt10000;
  int32_t CoverageHits;  // -1 when the scans record no coverage
};

Layout LayoutOf(const SimMemory& m) {
  auto at = [&m](const void* field) {
    return static_cast<int32_t>(static_cast<const char*>(field) -
                                reinterpret_cast<const char*>(&m));
  };
  return {at(m.SRelay.data()),
          at(m.TElapsed.data()),
          at(m.CElapsed.data()),
          at(m.TCoil.data()),
          at(m.CCoil.data()),
          at(m.CPrevIn.data()),
          at(m.CClear.data()),
          at(&m.ResultReg),
          at(&m.McFlag),
          at(&m.LogicStack),
          at(m.SpecialShown.data()),
          at(&m.Cnt10),
          at(&m.Cnt100),
          at(&m.Cnt1000),
          at(&m.Cnt10000),
          m.CoverageRunning ? at(m.CoverageHits.data()) : -1};
}

class FirstError : public ErrorHandler {
 public:
  void handleError(Error err, const char*, BaseEmitter*) override {
    if (error == kErrorOk) error = err;
  }
  Error error = kErrorOk;
};

// Which pushes of the program are ever read back: popped by ANDSTACK or ORSTACK, or
// still on the stack when the scan ends (the record keeps `LogicStack`). The code runs
// straight through, so this is known before a single template is written; a value
// that only drops off the bottom (such as what the first LD of a circuit pushes)
// costs nothing.
std::vector<bool> PushesRead(const std::vector<SimOp>& ops) {
  std::vector<bool> read;
  std::array<int, kLogicStackDepth> stack;
  stack.fill(-1);
  for (const SimOp& op : ops) {
    if (op.Kind == SimOpKind::Load) {
      std::copy_backward(stack.begin(), stack.end() - 1, stack.end());
      stack[0] = static_cast<int>(read.size());
      read.push_back(false);
    } else if (op.Kind == SimOpKind::AndStack || op.Kind == SimOpKind::OrStack) {
      if (stack[0] >= 0) read[static_cast<size_t>(stack[0])] = true;
      std::copy(stack.begin() + 1, stack.end(), stack.begin());
      stack.back() = -1;
    }
  }
  for (int id : stack)
    if (id >= 0) read[static_cast<size_t>(id)] = true;
  return read;
}

// Register roles for the whole scan: the record's address, the result (0 or 1), the
// master-control flag (0 or 1), whether S000 changed (0 or 1), three scratch
// registers, and eight that hold the stack's entries. The stack lives in the
// translator: it knows at every point which register, if any, holds each entry
// (an entry that holds no register is off). All values are 32-bit 0 or 1: 8-bit
// arithmetic on them would merge partial registers along the chain of a circuit.
// Every flag in the record is a byte of 0 or 1, which the templates rely on.
const x86::Gp kBase = x86::rbx;
const x86::Gp kResult = x86::r12d;
const x86::Gp kMc = x86::r14d;
const x86::Gp kClock = x86::r15d;
const x86::Gp kSaved[] = {x86::rbx, x86::rbp, x86::r12, x86::r13, x86::r14, x86::r15};
const x86::Gp kStackRegs[kLogicStackDepth] = {x86::r13d, x86::ebp, x86::esi,  x86::edi,
                                              x86::r8d,  x86::r9d, x86::r10d, x86::r11d};

class Translator {
 public:
  Translator(x86::Assembler& a, const Layout& layout, std::vector<bool> pushesRead,
             const bool* coverageDone, const NativeOptions& options)
      : a_(a),
        layout_(layout),
        pushesRead_(std::move(pushesRead)),
        coverageDone_(coverageDone),
        fault_(options.Fault) {
    stack_.fill(-1);
    free_.fill(true);
    andn_ = options.AllowBmi1 && CpuInfo::host().features().x86().hasBMI();
  }

  void Prologue() {
    for (const x86::Gp& reg : kSaved) a_.push(reg);
    a_.mov(kBase, x86::rdi);
    a_.mov(kClock, x86::esi);
    a_.xor_(kResult, kResult);
    a_.mov(kMc, 1);
  }

  void Epilogue() {
    a_.mov(Byte(layout_.ResultReg), kResult.r8());
    a_.mov(Byte(layout_.McFlag), kMc.r8());
    // The stack's bits: entry 1 is bit 0.
    a_.xor_(x86::eax, x86::eax);
    for (int i = 0; i < kLogicStackDepth; ++i) {
      if (stack_[static_cast<size_t>(i)] < 0) continue;
      a_.mov(x86::ecx, kStackRegs[stack_[static_cast<size_t>(i)]]);
      if (i > 0) a_.shl(x86::ecx, i);
      a_.or_(x86::eax, x86::ecx);
    }
    a_.mov(Byte(layout_.LogicStack), x86::al);
    for (auto reg = std::rbegin(kSaved); reg != std::rend(kSaved); ++reg) a_.pop(*reg);
    a_.ret();
  }

  void Operation(const SimOp& op, const SimTerm* terms) {
    const SimTerm* first = terms + op.Offset;
    HitsOf(opCount_++);
    switch (op.Kind) {
      case SimOpKind::Load:
        Push();
        a_.movzx(kResult, Byte(first->Offset));
        if (first->Invert) a_.xor_(kResult, 1);
        for (uint32_t i = 1; i < op.Count; ++i) Term(first[i]);
        break;
      case SimOpKind::Combine:
        for (uint32_t i = 0; i < op.Count; ++i) Term(first[i]);
        break;
      case SimOpKind::AndStack:
      case SimOpKind::OrStack:
        Pop(op.Kind == SimOpKind::AndStack);
        break;
      case SimOpKind::Out: {
        const x86::Gp e = Enable();
        a_.mov(Byte(op.Offset), e.r8());
        Hit(e);
        break;
      }
      case SimOpKind::Set:
      case SimOpKind::Res: {
        const x86::Gp e = Enable();
        a_.movzx(x86::edx, Byte(op.Offset));
        if (op.Kind == SimOpKind::Set) {
          a_.or_(x86::edx, e);
        } else {
          AndNot(x86::edx, e, x86::eax);
        }
        a_.mov(Byte(op.Offset), x86::dl);
        Hit(e);
        break;
      }
      case SimOpKind::ClrC: {
        const x86::Gp e = Enable();
        a_.mov(Byte(layout_.CClear + op.Index), e.r8());
        Hit(e);
        break;
      }
      case SimOpKind::OutT:
        Timer(op);
        break;
      case SimOpKind::OutC:
        Counter(op);
        break;
      case SimOpKind::Mcs:
        HitResultPlus(0);
        a_.and_(kMc, kResult);
        mcOn_ = false;
        break;
      case SimOpKind::Mcr:
        a_.mov(kMc, 1);
        mcOn_ = true;
        break;
      case SimOpKind::End:
        EndOfScan();
        break;
      case SimOpKind::Nop:
        break;
    }
  }

 private:
  static x86::Mem Byte(int64_t offset) {
    return x86::byte_ptr(kBase, static_cast<int32_t>(offset));
  }
  static x86::Mem Word(int64_t offset) {
    return x86::word_ptr(kBase, static_cast<int32_t>(offset));
  }

  // Every entry moves one place deeper and the eighth drops off; the result becomes
  // entry 1, kept in a free register only when something reads it back.
  void Push() {
    const int dropped = stack_.back();
    if (dropped >= 0) free_[static_cast<size_t>(dropped)] = true;
    std::copy_backward(stack_.begin(), stack_.end() - 1, stack_.end());
    stack_[0] = -1;
    if (!pushesRead_[pushCount_++]) return;
    const auto reg = std::find(free_.begin(), free_.end(), true);
    const int index = static_cast<int>(reg - free_.begin());
    *reg = false;
    stack_[0] = index;
    a_.mov(kStackRegs[index], kResult);
  }

  // The result joined with entry 1; the other entries move up and entry 8 is off.
  void Pop(bool conjunction) {
    const int top = stack_[0];
    if (top < 0) {
      if (conjunction) a_.xor_(kResult, kResult);  // AND off
    } else {
      if (conjunction) {
        a_.and_(kResult, kStackRegs[top]);
      } else {
        a_.or_(kResult, kStackRegs[top]);
      }
      free_[static_cast<size_t>(top)] = true;
    }
    std::copy(stack_.begin() + 1, stack_.end(), stack_.begin());
    stack_.back() = -1;
  }

  // A contact joined onto the result.
  void Term(const SimTerm& term) {
    a_.movzx(x86::ecx, Byte(term.Offset));
    const bool invert = term.Invert && !(term.Or && fault_ == NativeFault::OrNotReadsAsOr);
    if (invert && !term.Or) {
      AndNot(kResult, x86::ecx, x86::ecx);
      return;
    }
    if (invert) a_.xor_(x86::ecx, 1);
    if (term.Or) {
      a_.or_(kResult, x86::ecx);
    } else {
      a_.and_(kResult, x86::ecx);
    }
  }

  // |target| := |target| AND NOT |flag|, for a |flag| of 0 or 1; |scratch| may be
  // |flag| itself.
  void AndNot(const x86::Gp& target, const x86::Gp& flag, const x86::Gp& scratch) {
    if (andn_) {
      a_.andn(target, flag, target);
      return;
    }
    if (scratch != flag) a_.mov(scratch, flag);
    a_.xor_(scratch, 1);
    a_.and_(target, scratch);
  }

  // E, the result AND the master-control flag, as 0 or 1 in a register. The code runs
  // straight through, so where the flag is known to be on is known here: from the
  // scan's start and after MCR up to the next MCS.
  x86::Gp Enable() {
    if (mcOn_) return kResult;
    a_.mov(x86::ecx, kResult);
    a_.and_(x86::ecx, kMc);
    return x86::ecx;
  }

  // Elapsed + (E AND the clock changed), held at 65535, 0 while E is off; the
  // contact is E AND preset <= elapsed. Without branches: inputs change at random.
  void Timer(const SimOp& op) {
    const x86::Gp e = Enable();
    const x86::Mem elapsed = Word(layout_.TElapsed + 2 * op.Index);
    a_.movzx(x86::eax, elapsed);
    a_.mov(x86::edx, e);
    a_.and_(x86::edx, kClock);
    a_.add(x86::eax, x86::edx);
    if (fault_ != NativeFault::TimerPassesLimit) Saturate();
    a_.mov(x86::edx, e);
    a_.neg(x86::edx);
    a_.and_(x86::eax, x86::edx);
    a_.mov(elapsed, x86::ax);
    // With E off the elapsed value is 0, below any preset but 0: only preset 0 needs
    // E itself, and then it is the whole contact.
    if (op.Preset == 0) {
      a_.mov(Byte(layout_.TCoil + op.Index), e.r8());
      Hit(e);
      return;
    }
    CompareWithPreset(op.Preset);
    a_.mov(Byte(layout_.TCoil + op.Index), x86::dl);
    Hit(x86::edx);
  }

  // edx := 1 when eax has reached |preset|, else 0.
  void CompareWithPreset(uint32_t preset) {
    a_.xor_(x86::edx, x86::edx);
    a_.cmp(x86::eax, static_cast<int32_t>(preset));
    a_.setae(x86::dl);
  }

  // Elapsed + (E AND NOT the previous input), held at 65535, 0 while the clear is on;
  // the contact is preset <= elapsed; the input is remembered.
  void Counter(const SimOp& op) {
    const x86::Gp e = Enable();
    const x86::Mem elapsed = Word(layout_.CElapsed + 2 * op.Index);
    const x86::Mem previous = Byte(layout_.CPrevIn + op.Index);
    a_.movzx(x86::eax, elapsed);
    a_.movzx(x86::edx, previous);
    a_.xor_(x86::edx, 1);
    a_.and_(x86::edx, e);
    a_.add(x86::eax, x86::edx);
    Saturate();
    if (fault_ != NativeFault::CounterIgnoresClear) {
      a_.movzx(x86::edx, Byte(layout_.CClear + op.Index));
      a_.sub(x86::edx, 1);  // all ones while the clear is off, else 0
      a_.and_(x86::eax, x86::edx);
    }
    a_.mov(elapsed, x86::ax);
    if (op.Preset == 0) {
      a_.mov(Byte(layout_.CCoil + op.Index), 1);
    } else {
      CompareWithPreset(op.Preset);
      a_.mov(Byte(layout_.CCoil + op.Index), x86::dl);
    }
    a_.mov(previous, e.r8());
    if (op.Preset == 0) {
      HitResultPlus(2);
    } else {
      Hit(x86::edx, 2);
    }
  }

  // Coverage (see `CoverageHits`): the bytes of operation |index|, or none, also for
  // an operation whose marks are complete: a further hit would change no mark.
  void HitsOf(size_t index) {
    hits_ = layout_.CoverageHits >= 0 && index < static_cast<size_t>(kCoverageOps) &&
                    !coverageDone_[index]
                ? layout_.CoverageHits + kCoverageSlots * static_cast<int32_t>(index)
                : -1;
  }

  // Sets the byte of state R + |scale| × |value|, |value| a register of 0 or 1 (its
  // upper half clear, as every 32-bit write leaves it). One store whose address is
  // made of the state: no branch, no read. Uses eax.
  void Hit(const x86::Gp& value, uint32_t scale = 1) {
    if (hits_ < 0) return;
    const x86::Gp result = kResult.r64();
    if (value == kResult && scale == 1) {
      a_.mov(x86::byte_ptr(kBase, result, 1, hits_), 1);  // R + R
      return;
    }
    a_.lea(x86::eax, x86::ptr(result, value.r64(), scale == 2 ? 1 : 0));
    a_.mov(x86::byte_ptr(kBase, x86::rax, 0, hits_), 1);
  }

  // Sets the byte of state R + |constant|.
  void HitResultPlus(int32_t constant) {
    if (hits_ < 0) return;
    a_.mov(x86::byte_ptr(kBase, kResult.r64(), 0, hits_ + constant), 1);
  }

  // eax (at most 65536) stops at 65535.
  void Saturate() {
    a_.mov(x86::edx, x86::eax);
    a_.shr(x86::edx, 16);
    a_.sub(x86::eax, x86::edx);
  }

  // The END work, as EndOfScan does it: what S010-S014, S01E and S01F showed, then
  // the clock relays toggled by the scan counts.
  void EndOfScan() {
    const int32_t s = layout_.SRelay;
    const int32_t shown = layout_.SpecialShown;
    // Byte by byte: a wider load over separate byte stores would wait for them all.
    for (int i = 0; i < kSpecialShownCount; ++i) {
      a_.movzx(x86::eax, Byte(s + kShownRelays[static_cast<size_t>(i)]));
      a_.mov(Byte(shown + i), x86::al);
    }
    a_.movzx(x86::eax, Byte(s + kS010));
    a_.xor_(x86::eax, 1);
    a_.mov(Byte(s + kS010), x86::al);
    const std::pair<int32_t, int> counts[] = {{layout_.Cnt10, kDividerModuli[0]},
                                              {layout_.Cnt100, kDividerModuli[1]},
                                              {layout_.Cnt1000, kDividerModuli[2]},
                                              {layout_.Cnt10000, kDividerModuli[3]}};
    int32_t relay = s + kS011;
    for (const auto& [count, modulus] : counts) {
      a_.movzx(x86::eax, Word(count));
      a_.add(x86::eax, 1);
      a_.xor_(x86::edx, x86::edx);
      a_.xor_(x86::ecx, x86::ecx);
      a_.cmp(x86::eax, modulus);
      a_.cmove(x86::eax, x86::edx);
      a_.sete(x86::cl);
      a_.mov(Word(count), x86::ax);
      a_.movzx(x86::edx, Byte(relay));
      a_.xor_(x86::edx, x86::ecx);
      a_.mov(Byte(relay++), x86::dl);
    }
    a_.mov(Byte(s + kS01E), 0);
    a_.mov(Byte(s + kS01F), 1);
  }

  x86::Assembler& a_;
  Layout layout_;
  std::vector<bool> pushesRead_;
  const bool* coverageDone_;  // kCoverageOps flags
  size_t pushCount_ = 0;
  size_t opCount_ = 0;
  int32_t hits_ = -1;  // the coverage bytes of the operation being translated
  NativeFault fault_;
  bool andn_ = false;
  bool mcOn_ = true;
  std::array<int, kLogicStackDepth> stack_;  // the register of each entry, -1 when off
  std::array<bool, kLogicStackDepth> free_;
};

}  // namespace

NativeScan::NativeScan(Entry entry, void* block, size_t blockSize, const NativeOptions& options)
    : entry_(entry), block_(block), blockSize_(blockSize), options_(options) {}

NativeScan::~NativeScan() { VirtMem::release(block_, blockSize_); }

bool NativeScanBuilt() { return true; }

std::shared_ptr<const NativeScan> CompileNativeScan(const SimMemory& memory,
                                                    const NativeOptions& options) {
  CodeHolder code;
  FirstError errors;
  if (code.init(Environment::host()) != kErrorOk) return nullptr;
  code.setErrorHandler(&errors);
  x86::Assembler assembler(&code);
  Translator translator(assembler, LayoutOf(memory), PushesRead(memory.Code.Ops),
                        memory.CoverageDone.data(), options);
  translator.Prologue();
  const SimTerm* terms = memory.Code.Terms.data();
  for (const SimOp& op : memory.Code.Ops) translator.Operation(op, terms);
  translator.Epilogue();
  if (errors.error != kErrorOk || code.flatten() != kErrorOk ||
      code.resolveUnresolvedLinks() != kErrorOk)
    return nullptr;

  // Written while only writable, then made only executable: never both at once.
  const size_t size = code.codeSize();
  const size_t page = VirtMem::info().pageSize;
  const size_t blockSize = (size + page - 1) / page * page;
  void* block = nullptr;
  if (VirtMem::alloc(&block, blockSize, VirtMem::MemoryFlags::kAccessRW) != kErrorOk)
    return nullptr;
  if (code.relocateToBase(reinterpret_cast<uint64_t>(block)) != kErrorOk ||
      code.copyFlattenedData(block, size) != kErrorOk ||
      VirtMem::protect(block, blockSize, VirtMem::MemoryFlags::kAccessRX) != kErrorOk) {
    VirtMem::release(block, blockSize);
    return nullptr;
  }
  VirtMem::flushInstructionCache(block, size);
  return std::make_shared<NativeScan>(reinterpret_cast<NativeScan::Entry>(block), block, blockSize,
                                      options);
}

#else

NativeScan::NativeScan(Entry entry, void* block, size_t blockSize, const NativeOptions& options)
    : entry_(entry), block_(block), blockSize_(blockSize), options_(options) {}

NativeScan::~NativeScan() = default;

bool NativeScanBuilt() { return false; }

std::shared_ptr<const NativeScan> CompileNativeScan(const SimMemory&, const NativeOptions&) {
  return nullptr;
}

#endif

}  // namespace tavrin
