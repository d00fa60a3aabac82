/*
 * Assembles generated Z80 code behind a small frame with binutils for Z80, loads the binary at
 * kLoadAddress into a 64 KB array and steps it in the z80ex emulator. The emulator reads and
 * writes that array through callbacks, so Peek and Poke see the program's memory directly between
 * scans. Build leaves the CPU at the input refresh, and Scan and Restart move it only through
 * RunTo.
 */
#include "verify/z80_machine.h"

#include <z80ex/z80ex.h>

#include <fstream>
#include <iterator>

#include "base/text.h"
#include "verify/c_machine.h"
#include "verify/run_tool.h"

namespace tavrin {
namespace {

// A scan of the largest program runs well below this many instructions.
constexpr long kStepLimit = 20'000'000;

Z80EX_BYTE ReadMemory(Z80EX_CONTEXT*, Z80EX_WORD address, int, void* data) {
  return static_cast<uint8_t*>(data)[address];
}
void WriteMemory(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* data) {
  static_cast<uint8_t*>(data)[address] = value;
}
// Ports read as FFH and writes go nowhere; the program exchanges data with the verifier only
// through memory.
Z80EX_BYTE ReadPort(Z80EX_CONTEXT*, Z80EX_WORD, void*) { return 0xFF; }
void WritePort(Z80EX_CONTEXT*, Z80EX_WORD, Z80EX_BYTE, void*) {}
Z80EX_BYTE ReadInterruptVector(Z80EX_CONTEXT*, void*) { return 0xFF; }

}  // namespace

Z80Machine::Z80Machine() = default;

Z80Machine::~Z80Machine() {
  if (cpu_ != nullptr) z80ex_destroy(cpu_);
}

bool Z80Machine::Build(const std::vector<std::u16string>& lines, const std::u16string& prefix,
                       const std::u16string& suffix, const std::filesystem::path& folder) {
  // The frame: a jump into the program, then the two refresh routines, which the
  // scan loop calls and which only return. Their addresses follow from the sizes.
  std::vector<std::u16string> source = {
      u"          JP " + prefix + u"ENTRY",
      prefix + u"INPREF" + suffix,
      u"          RET",
      prefix + u"OUTREF" + suffix,
      u"          RET",
  };
  // JP nn takes 3 bytes and RET 1, so INPREF sits at 1003H and OUTREF at 1004H; a change to the
  // frame must change these two lines.
  inpref_ = kLoadAddress + 3;
  outref_ = kLoadAddress + 4;
  source.insert(source.end(), lines.begin(), lines.end());

  const std::filesystem::path asmPath = folder / "prog.asm";
  if (!WriteUtf8Lines(asmPath, source)) {
    error_ = "cannot write " + asmPath.string();
    return false;
  }
  struct Step {
    std::vector<std::string> args;
    const char* what;
  };
  const Step steps[] = {
      {{"z80-unknown-coff-as", "-o", "prog.o", "prog.asm"}, "GNU as for Z80"},
      {{"z80-unknown-coff-ld", "-Ttext=0x1000", "-o", "prog.out", "prog.o"}, "the Z80 linker"},
      {{"z80-unknown-coff-objcopy", "-O", "binary", "prog.out", "prog.bin"}, "objcopy for Z80"},
  };
  for (const Step& step : steps) {
    ToolRun run = RunTool(step.args, folder);
    if (!run.Started) {
      error_ = step.args[0] + " (" + step.what + ", binutils-z80) is not available";
      return false;
    }
    if (run.ExitCode != 0) {
      error_ = step.args[0] + " failed on the generated program:\n" + run.Output;
      return false;
    }
  }
  std::ifstream binary(folder / "prog.bin", std::ios::binary);
  std::vector<char> image{std::istreambuf_iterator<char>(binary), std::istreambuf_iterator<char>()};
  // At most 65536 - 4096 = 61440 bytes fit above the load address.
  if (image.empty() || image.size() > memory_.size() - kLoadAddress) {
    error_ = "the assembled program is empty or does not fit in memory";
    return false;
  }
  // Work RAM below the program is zeroed too, so a build starts from cleared relays and areas.
  memory_.fill(0);
  for (size_t i = 0; i < image.size(); ++i) {
    memory_[kLoadAddress + i] = static_cast<uint8_t>(image[i]);
  }

  cpu_ = z80ex_create(ReadMemory, memory_.data(), WriteMemory, memory_.data(), ReadPort, nullptr,
                      WritePort, nullptr, ReadInterruptVector, nullptr);
  if (cpu_ == nullptr) {
    error_ = "the Z80 emulator could not be created";
    return false;
  }
  z80ex_set_reg(cpu_, regPC, kLoadAddress);
  z80ex_set_reg(cpu_, regSP, 0x0000);  // the stack grows down from FFFFH
  if (!RunTo(inpref_)) {
    error_ = "the Z80 program never reached its input refresh: " + error_;
    return false;
  }
  return true;
}

bool Z80Machine::Restart() {
  // Memory is not cleared; only the CPU is reset and PC and SP set as in Build, which must have
  // succeeded for cpu_ to exist.
  z80ex_reset(cpu_);
  z80ex_set_reg(cpu_, regPC, kLoadAddress);
  z80ex_set_reg(cpu_, regSP, 0x0000);
  return RunTo(inpref_);
}

// Each RunTo call gets its own step limit, so one scan may take up to twice kStepLimit
// instructions.
bool Z80Machine::Scan() { return RunTo(outref_) && RunTo(inpref_); }

bool Z80Machine::RunTo(uint16_t address) {
  for (long step = 0; step < kStepLimit; ++step) {
    // The check follows the step, so a call made while PC already equals |address| runs until it
    // comes back there.
    z80ex_step(cpu_);
    // A prefix byte is a step of its own; only whole instructions end at a label.
    if (z80ex_last_op_type(cpu_) == 0 && z80ex_get_reg(cpu_, regPC) == address) return true;
  }
  // The address is printed in decimal, so the input refresh shows as 4099.
  error_ = "no arrival at " + std::to_string(address) + " within " + std::to_string(kStepLimit) +
           " instructions";
  return false;
}

}  // namespace tavrin
