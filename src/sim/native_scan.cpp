#include "sim/native_scan.h"

#include "sim/sim_memory.h"

#if TAVRIN_NATIVE_SCAN_X64
#include <asmjit/x86.h>

#include "sim/end_of_scan.h"
#endif

namespace tavrin {

#if TAVRIN_NATIVE_SCAN_X64
namespace {

using namespace asmjit;

// Where the templates find the fields that are not addressed through the decoded
// operations, as byte offsets in the record.
struct Layout {
  int32_t TElapsed, CElapsed, TCoil, CCoil, CPrevIn, CClear;
  int32_t ResultReg, McFlag, LogicStack;
};

Layout LayoutOf(const SimMemory& m) {
  auto at = [&m](const void* field) {
    return static_cast<int32_t>(static_cast<const char*>(field) -
                                reinterpret_cast<const char*>(&m));
  };
  return {at(m.TElapsed.data()), at(m.CElapsed.data()), at(m.TCoil.data()), at(m.CCoil.data()),
          at(m.CPrevIn.data()),  at(m.CClear.data()),   at(&m.ResultReg),   at(&m.McFlag),
          at(&m.LogicStack)};
}

class FirstError : public ErrorHandler {
 public:
  void handleError(Error err, const char*, BaseEmitter*) override {
    if (error == kErrorOk) error = err;
  }
  Error error = kErrorOk;
};

// The registers live through the whole scan in callee-saved registers, so that the
// call of the END work keeps them: the record's address, the result (0 or 1), the
// stack (its low byte, bit 0 the top), the master-control flag (0 or 1) and whether
// S000 changed (0 or 1). Every flag in the record is a byte of 0 or 1, which the
// templates rely on: a normally-closed AND is "result > flag", an OR NOT "result >= flag".
class Translator {
 public:
  Translator(x86::Assembler& a, const Layout& layout, NativeFault fault)
      : a_(a), layout_(layout), fault_(fault) {}

  void Prologue() {
    a_.push(x86::rbx);
    a_.push(x86::r12);
    a_.push(x86::r13);
    a_.push(x86::r14);
    a_.push(x86::r15);
    a_.mov(x86::rbx, x86::rdi);
    a_.mov(x86::r15d, x86::esi);
    a_.xor_(x86::r12d, x86::r12d);
    a_.xor_(x86::r13d, x86::r13d);
    a_.mov(x86::r14d, 1);
  }

  void Epilogue() {
    a_.mov(Byte(layout_.ResultReg), x86::r12b);
    a_.mov(Byte(layout_.McFlag), x86::r14b);
    a_.mov(Byte(layout_.LogicStack), x86::r13b);
    a_.pop(x86::r15);
    a_.pop(x86::r14);
    a_.pop(x86::r13);
    a_.pop(x86::r12);
    a_.pop(x86::rbx);
    a_.ret();
  }

  void Operation(const SimOp& op, const SimTerm* terms) {
    const SimTerm* first = terms + op.Offset;
    switch (op.Kind) {
      case SimOpKind::Load:
        a_.add(x86::r13b, x86::r13b);  // push: the eighth entry drops off
        a_.or_(x86::r13b, x86::r12b);
        a_.movzx(x86::r12d, Byte(first->Offset));
        if (first->Invert) a_.xor_(x86::r12d, 1);
        for (uint32_t i = 1; i < op.Count; ++i) Term(first[i]);
        break;
      case SimOpKind::Combine:
        for (uint32_t i = 0; i < op.Count; ++i) Term(first[i]);
        break;
      case SimOpKind::AndStack:
        a_.and_(x86::r12b, x86::r13b);
        a_.shr(x86::r13b, 1);
        break;
      case SimOpKind::OrStack:
        a_.mov(x86::eax, x86::r13d);
        a_.and_(x86::eax, 1);
        a_.or_(x86::r12d, x86::eax);
        a_.shr(x86::r13b, 1);
        break;
      case SimOpKind::Out:
        a_.mov(Byte(op.Offset), Enable(x86::ecx).r8());
        break;
      case SimOpKind::Set:
        a_.or_(Byte(op.Offset), Enable(x86::ecx).r8());
        break;
      case SimOpKind::Res: {
        const x86::Gp e = Enable(x86::ecx);
        if (e != x86::ecx) a_.mov(x86::ecx, e);
        a_.xor_(x86::ecx, 1);
        a_.and_(Byte(op.Offset), x86::cl);
        break;
      }
      case SimOpKind::ClrC:
        a_.mov(Byte(layout_.CClear + op.Index), Enable(x86::ecx).r8());
        break;
      case SimOpKind::OutT:
        Timer(op);
        break;
      case SimOpKind::OutC:
        Counter(op);
        break;
      case SimOpKind::Mcs:
        a_.and_(x86::r14d, x86::r12d);
        mcOn_ = false;
        break;
      case SimOpKind::Mcr:
        a_.mov(x86::r14d, 1);
        mcOn_ = true;
        break;
      case SimOpKind::End:
        a_.mov(x86::rdi, x86::rbx);
        a_.mov(x86::rax, reinterpret_cast<uint64_t>(&EndOfScan));
        a_.call(x86::rax);
        break;
      case SimOpKind::Nop:
        break;
    }
  }

 private:
  static x86::Mem Byte(int64_t offset) { return x86::byte_ptr(x86::rbx, static_cast<int32_t>(offset)); }
  static x86::Mem Word(int64_t offset) { return x86::word_ptr(x86::rbx, static_cast<int32_t>(offset)); }

  // A contact joined onto the result.
  void Term(const SimTerm& term) {
    const x86::Mem flag = Byte(term.Offset);
    const bool invert = term.Invert && !(term.Or && fault_ == NativeFault::OrNotReadsAsOr);
    if (!invert) {
      if (term.Or) {
        a_.or_(x86::r12b, flag);
      } else {
        a_.and_(x86::r12b, flag);
      }
      return;
    }
    a_.cmp(x86::r12b, flag);
    if (term.Or) {
      a_.setae(x86::r12b);
    } else {
      a_.seta(x86::r12b);
    }
  }

  // E, the result AND the master-control flag, as 0 or 1 in a register. The code runs
  // straight through, so where the flag is known to be on is known here: from the
  // scan's start and after MCR up to the next MCS.
  x86::Gp Enable(const x86::Gp& scratch) {
    if (mcOn_) return x86::r12d;
    a_.mov(scratch, x86::r12d);
    a_.and_(scratch, x86::r14d);
    return scratch;
  }

  // Elapsed + (E AND the clock changed), held at 65535, 0 while E is off; the
  // contact is E AND preset <= elapsed. Without branches: inputs change at random.
  void Timer(const SimOp& op) {
    const x86::Gp e = Enable(x86::ecx);
    const x86::Mem elapsed = Word(layout_.TElapsed + 2 * op.Index);
    a_.movzx(x86::eax, elapsed);
    a_.mov(x86::edx, e);
    a_.and_(x86::edx, x86::r15d);
    a_.add(x86::eax, x86::edx);
    if (fault_ != NativeFault::TimerPassesLimit) Saturate();
    a_.mov(x86::edx, e);
    a_.neg(x86::edx);
    a_.and_(x86::eax, x86::edx);
    a_.mov(elapsed, x86::ax);
    a_.cmp(x86::eax, static_cast<int32_t>(op.Preset));
    a_.setae(x86::dl);
    a_.and_(x86::dl, e.r8());
    a_.mov(Byte(layout_.TCoil + op.Index), x86::dl);
  }

  // Elapsed + (E AND NOT the previous input), held at 65535, 0 while the clear is on;
  // the contact is preset <= elapsed; the input is remembered.
  void Counter(const SimOp& op) {
    const x86::Gp e = Enable(x86::ecx);
    const x86::Mem elapsed = Word(layout_.CElapsed + 2 * op.Index);
    const x86::Mem previous = Byte(layout_.CPrevIn + op.Index);
    a_.movzx(x86::eax, elapsed);
    a_.movzx(x86::edx, previous);
    a_.xor_(x86::edx, 1);
    a_.and_(x86::edx, e);
    a_.add(x86::eax, x86::edx);
    Saturate();
    if (fault_ != NativeFault::CounterIgnoresClear) {
      a_.xor_(x86::edx, x86::edx);
      a_.cmp(Byte(layout_.CClear + op.Index), 0);
      a_.cmovne(x86::eax, x86::edx);
    }
    a_.mov(elapsed, x86::ax);
    a_.cmp(x86::eax, static_cast<int32_t>(op.Preset));
    a_.setae(Byte(layout_.CCoil + op.Index));
    a_.mov(previous, e.r8());
  }

  // eax (at most 65536) stops at 65535.
  void Saturate() {
    a_.mov(x86::edx, x86::eax);
    a_.shr(x86::edx, 16);
    a_.sub(x86::eax, x86::edx);
  }

  x86::Assembler& a_;
  Layout layout_;
  NativeFault fault_;
  bool mcOn_ = true;
};

}  // namespace

NativeScan::NativeScan(Entry entry, void* block, size_t blockSize)
    : entry_(entry), block_(block), blockSize_(blockSize) {}

NativeScan::~NativeScan() { VirtMem::release(block_, blockSize_); }

bool NativeScanBuilt() { return true; }

std::shared_ptr<const NativeScan> CompileNativeScan(const SimMemory& memory, NativeFault fault) {
  CodeHolder code;
  FirstError errors;
  if (code.init(Environment::host()) != kErrorOk) return nullptr;
  code.setErrorHandler(&errors);
  x86::Assembler assembler(&code);
  Translator translator(assembler, LayoutOf(memory), fault);
  translator.Prologue();
  const SimTerm* terms = memory.Code.Terms.data();
  for (const SimOp& op : memory.Code.Ops) translator.Operation(op, terms);
  translator.Epilogue();
  if (errors.error != kErrorOk || code.flatten() != kErrorOk ||
      code.resolveUnresolvedLinks() != kErrorOk)
    return nullptr;

  // Written while only writable, then made only executable: never both at once.
  const size_t size = code.codeSize();
  const size_t page = VirtMem::info().pageGranularity;
  const size_t blockSize = (size + page - 1) / page * page;
  void* block = nullptr;
  if (VirtMem::alloc(&block, blockSize, VirtMem::MemoryFlags::kAccessRW) != kErrorOk) return nullptr;
  if (code.relocateToBase(reinterpret_cast<uint64_t>(block)) != kErrorOk ||
      code.copyFlattenedData(block, size) != kErrorOk ||
      VirtMem::protect(block, blockSize, VirtMem::MemoryFlags::kAccessRX) != kErrorOk) {
    VirtMem::release(block, blockSize);
    return nullptr;
  }
  VirtMem::flushInstructionCache(block, size);
  return std::make_shared<NativeScan>(reinterpret_cast<NativeScan::Entry>(block), block,
                                      blockSize);
}

#else

NativeScan::NativeScan(Entry entry, void* block, size_t blockSize)
    : entry_(entry), block_(block), blockSize_(blockSize) {}

NativeScan::~NativeScan() = default;

bool NativeScanBuilt() { return false; }

std::shared_ptr<const NativeScan> CompileNativeScan(const SimMemory&, NativeFault) {
  return nullptr;
}

#endif

}  // namespace tavrin
