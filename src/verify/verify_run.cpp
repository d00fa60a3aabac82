/*
 * Runs a checked instruction list in the simulator and, where the tools are installed, as
 * generated C and as assembled Z80 code, one scan at a time, comparing their memory after every
 * scan. Both generators share one ConversionConditions whose Mpu is switched per target, and each
 * build lives in its own subfolder of a TempFolder. Before each scan, the same pseudo-random M
 * relay writes, and optionally elapsed values, go into every machine still running. The first
 * mismatch, with its scan and device name, ends the run.
 */
#include "verify/verify_run.h"

#include <memory>
#include <random>

#include "base/text.h"
#include "codegen/conversion_conditions.h"
#include "codegen/convert_c.h"
#include "codegen/convert_z80.h"
#include "compiler/instruction_list.h"
#include "sim/sim_memory.h"
#include "verify/c_machine.h"
#include "verify/run_tool.h"
#include "verify/temp_folder.h"
#include "verify/z80_machine.h"

namespace tavrin {
namespace {

// Uppercase hex of the low 12 bits: 10 gives "00A", 300 gives "12C".
std::u16string Hex3(int value) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  return {kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

// Device(u'T', 3, u"elapsed value") gives u"T003 elapsed value"; the bare form, such as u"M00A",
// names the device for WriteDevice and WriteElapsed.
std::u16string Device(char16_t area, int index, std::u16string_view what = {}) {
  std::u16string name = area + Hex3(index);
  if (!what.empty()) name += u" " + std::u16string(what);
  return name;
}

struct Forcing {
  int Index;
  bool Value;
};

// The relays forced before one scan, drawn the same way whatever the program is, so
// that a cut-down program sees the same forcing as the program it came from.
std::vector<Forcing> DrawForcing(std::mt19937& random, const VerifyOptions& options) {
  std::vector<Forcing> forced;
  // ForcePoolSize is clamped to 1 to 2048, so 0 still forces M000 and 5000 stops at M7FF.
  const int pool =
      options.ForcePoolSize < 1 ? 1 : (options.ForcePoolSize > 2048 ? 2048 : options.ForcePoolSize);
  // One draw decides whether this scan forces at all: with ForcePercent 30 it forces when the draw
  // falls on 0 to 29, 0 never forces and 100 always does. Then 1 to 3 relays follow, each with its
  // own index and value; an index drawn twice is written twice, and the later value wins.
  if (static_cast<int>(random() % 100) < options.ForcePercent) {
    const int count = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < count; ++i) {
      const int index = static_cast<int>(random() % static_cast<unsigned>(pool));
      forced.push_back({index, (random() & 1) != 0});
    }
  }
  return forced;
}

struct ElapsedForcing {
  bool Timer;
  int Index;
  int Value;
};

// Drawn from a generator of its own, so the relay forcing stays as it was.
std::vector<ElapsedForcing> DrawElapsedForcing(std::mt19937& random, const VerifyOptions& options) {
  std::vector<ElapsedForcing> forced;
  if (static_cast<int>(random() % 100) < options.ForceElapsedPercent) {
    // When it fires, exactly one timer or counter, index 0 to 7, is set: near 2 gives either 2 or
    // 65533.
    const int near = static_cast<int>(random() % 4);
    forced.push_back({(random() & 1) != 0, static_cast<int>(random() % 8),
                      (random() & 1) != 0 ? 65535 - near : near});
  }
  return forced;
}

class Comparer {
 public:
  Comparer(VerifyResult& result, int scan) : result_(result), scan_(scan) {}
  // Records the first difference; true while none was found. The device is named
  // only when it differs, since names cost far more than the comparison.
  bool Same(const char16_t* machine, char16_t area, int index, const char16_t* what, int simulator,
            int other) {
    if (simulator == other) return true;
    // Each comparison returns at its first mismatch and the scan loop then stops, so this is
    // written at most once per verification.
    result_.FirstDifference =
        Difference{scan_, machine, Device(area, index, what), simulator, other};
    return false;
  }

 private:
  VerifyResult& result_;
  int scan_;
};

bool CompareC(const SimMemory& sim, CMachine& c, Comparer& compare) {
  // The C function is compared on M relays only, the one area read back from it here.
  for (int i = 0; i < kMRelayCount; ++i) {
    if (!compare.Same(u"C", u'M', i, u"", sim.MRelay[static_cast<size_t>(i)],
                      c.ReadM(static_cast<unsigned>(i)))) {
      return false;
    }
  }
  return true;
}

bool CompareZ80(const SimMemory& sim, const Z80Machine& z, Comparer& compare) {
  auto bit = [&](uint16_t address, int n) { return (z.Peek(address) >> n) & 1; };
  for (int i = 0; i < kMRelayCount; ++i) {
    if (!compare.Same(u"Z80", u'M', i, u"", sim.MRelay[static_cast<size_t>(i)],
                      bit(static_cast<uint16_t>(Z80Machine::kM0 + i), 0)))
      return false;
  }
  for (int i = 0; i < kAreaCount128; ++i) {
    const size_t n = static_cast<size_t>(i);
    const uint16_t s = static_cast<uint16_t>(Z80Machine::kS0 + i);
    const uint16_t t = static_cast<uint16_t>(Z80Machine::kT0 + i);
    const uint16_t c = static_cast<uint16_t>(Z80Machine::kC0 + i);
    // Elapsed values are 16-bit little-endian words 0x100 bytes above the area base, two bytes per
    // index: T003 is at 0A06H, C003 at 0C06H.
    const uint16_t tk = static_cast<uint16_t>(Z80Machine::kT0 + 0x100 + 2 * i);
    const uint16_t ck = static_cast<uint16_t>(Z80Machine::kC0 + 0x100 + 2 * i);
    // This order decides which difference is reported for one index: S, then the T coil and its
    // elapsed value, then the C coil, previous input, clear and elapsed value; all M relays come
    // before any of these.
    if (!compare.Same(u"Z80", u'S', i, u"", sim.SRelay[n], bit(s, 0)) ||
        !compare.Same(u"Z80", u'T', i, u"", sim.TCoil[n], bit(t, 0)) ||
        !compare.Same(u"Z80", u'T', i, u"elapsed value", sim.TElapsed[n], z.PeekWord(tk)) ||
        !compare.Same(u"Z80", u'C', i, u"", sim.CCoil[n], bit(c, 0)) ||
        !compare.Same(u"Z80", u'C', i, u"input of the previous scan", sim.CPrevIn[n], bit(c, 1)) ||
        !compare.Same(u"Z80", u'C', i, u"clear", sim.CClear[n], bit(c, 2)) ||
        !compare.Same(u"Z80", u'C', i, u"elapsed value", sim.CElapsed[n], z.PeekWord(ck))) {
      return false;
    }
  }
  return true;
}

MachineReport Skip(const char16_t* name, std::u16string reason) {
  return {name, MachineState::Skipped, std::move(reason)};
}

}  // namespace

bool VerifyResult::Passed() const {
  // Skipped machines do not fail the result, so a run with both C and Z80 skipped passes on the
  // simulator alone.
  if (!Error.empty() || FirstDifference) return false;
  for (const MachineReport& machine : Machines) {
    if (machine.State == MachineState::Failed) return false;
  }
  return true;
}

VerifyResult VerifyInstructionList(const InstructionList& list, int count,
                                   const VerifyOptions& options) {
  VerifyResult result;
  TempFolder folder;
  // On this failure nothing runs and Machines stays empty.
  if (!folder.Valid()) {
    result.Error = FromUtf8(folder.Error());
    return result;
  }
  if (count > list.Count()) count = list.Count();

  ConversionConditions conditions;  // the defaults: work RAM at 0000H, prefix L_
  // Each pointer stays null unless its build succeeds, and every later step tests it, so a machine
  // that failed or was skipped drops out. They are declared after folder, so they are destroyed
  // before the folder and its files are removed.
  std::unique_ptr<CMachine> c;
  std::unique_ptr<Z80Machine> z80;

  // Each of the two blocks pushes exactly one report, so by the time the scans start Machines
  // holds C and then Z80.
  if (!options.UseC) {
    result.Machines.push_back(Skip(u"C", u"not requested"));
  } else if (options.ForceElapsedPercent > 0) {
    result.Machines.push_back(Skip(u"C", u"elapsed values are forced, which C cannot take"));
  } else if (!ToolInPath("cc")) {
    result.Machines.push_back(Skip(u"C", u"the system C compiler (cc) is not installed"));
  } else {
    conditions.Mpu = kMpuC;
    ConversionOutput output;
    c = std::make_unique<CMachine>();
    std::filesystem::path cFolder = folder.Path() / "c";
    std::filesystem::create_directory(cFolder);
    if (ConvertToC(list, count, conditions, output) != ConvertStatus::kOk) {
      result.Machines.push_back(
          {u"C", MachineState::Failed, u"the C generator refused the program"});
      c.reset();
    } else if (!c->Build(output.Lines(), cFolder, options.COptimise)) {
      result.Machines.push_back({u"C", MachineState::Failed, FromUtf8(c->Error())});
      c.reset();
    } else {
      result.Machines.push_back({u"C", MachineState::Ran, {}});
    }
  }

  if (!options.UseZ80) {
    result.Machines.push_back(Skip(u"Z80", u"not requested"));
  } else if (!ToolInPath("z80-unknown-coff-as") || !ToolInPath("z80-unknown-coff-ld") ||
             !ToolInPath("z80-unknown-coff-objcopy")) {
    result.Machines.push_back(
        Skip(u"Z80", u"binutils-z80 (z80-unknown-coff-as, -ld, -objcopy) is not installed"));
  } else {
    conditions.Mpu = kMpuZ80;
    ConversionOutput output;
    z80 = std::make_unique<Z80Machine>();
    std::filesystem::path zFolder = folder.Path() / "z80";
    std::filesystem::create_directory(zFolder);
    if (ConvertToZ80(list, count, conditions, output) != ConvertStatus::kOk) {
      result.Machines.push_back(
          {u"Z80", MachineState::Failed, u"the Z80 generator refused the program"});
      z80.reset();
    } else if (!z80->Build(output.Lines(), StripNone(conditions.RsvLbl), StripNone(conditions.Lbl),
                           zFolder)) {
      result.Machines.push_back({u"Z80", MachineState::Failed, FromUtf8(z80->Error())});
      z80.reset();
    } else {
      result.Machines.push_back({u"Z80", MachineState::Ran, {}});
    }
  }

  auto sim = std::make_unique<SimMemory>();
  // The simulator runs the same first |count| lines, copied into its own program.
  for (int i = 0; i < count; ++i) sim->SimProgram.Append(list[i]);
  sim->SimLineCount = sim->SimProgram.Count();
  sim->Engine = options.Engine;
  InitSim(*sim);
  // The engine that actually runs is recorded apart from the requested options.Engine.
  result.SimulatorEngine = RunningEngine(*sim);
  if (c) c->Init();

  std::mt19937 random(options.Seed);
  std::mt19937 elapsedRandom(options.Seed ^ 0x5EED5EEDu);
  for (int scan = 1; scan <= options.Scans; ++scan) {
    // The forcing is drawn every scan, whichever machines were built, so the sequence for a seed
    // never depends on the installed tools.
    for (const Forcing& force : DrawForcing(random, options)) {
      WriteDevice(*sim, Device(u'M', force.Index), force.Value);
      if (c) c->WriteM(static_cast<unsigned>(force.Index), force.Value);
      // Z80 relays are whole bytes holding 1 or 0.
      if (z80) z80->Poke(static_cast<uint16_t>(Z80Machine::kM0 + force.Index), force.Value ? 1 : 0);
    }
    for (const ElapsedForcing& force : DrawElapsedForcing(elapsedRandom, options)) {
      WriteElapsed(*sim, Device(force.Timer ? u'T' : u'C', force.Index), force.Value);
      if (z80) {
        const uint16_t word = static_cast<uint16_t>(
            (force.Timer ? Z80Machine::kT0 : Z80Machine::kC0) + 0x100 + 2 * force.Index);
        // Written little-endian: 65534 puts FEH at the word and FFH in the byte above.
        z80->Poke(word, static_cast<uint8_t>(force.Value & 0xFF));
        z80->Poke(static_cast<uint16_t>(word + 1), static_cast<uint8_t>(force.Value >> 8));
      }
    }
    RunScan(*sim);
    if (options.AfterSimulatorScan) options.AfterSimulatorScan(scan, *sim);
    if (c) c->Scan();
    // A runaway Z80 program marks its report Failed with the scan number and is dropped; the
    // remaining scans go on with the simulator and C.
    if (z80 && !z80->Scan()) {
      for (MachineReport& machine : result.Machines) {
        if (machine.Name == u"Z80") {
          machine.State = MachineState::Failed;
          machine.Reason = u"scan " + NumberText(scan) + u": " + FromUtf8(z80->Error());
        }
      }
      z80.reset();
    }
    // Set before the comparison, so ScansRun includes the scan in which a difference appears.
    result.ScansRun = scan;
    Comparer compare(result, scan);
    // C is compared before Z80, so when both disagree in one scan only C's difference is kept.
    if (c && !CompareC(*sim, *c, compare)) break;
    if (z80 && !CompareZ80(*sim, *z80, compare)) break;
  }
  return result;
}

std::u16string DescribeVerifyResult(const VerifyResult& result) {
  std::u16string text;
  if (!result.Error.empty()) return u"verification could not run: " + result.Error + u"\n";
  text += u"simulator: ran " + NumberText(result.ScansRun) + u" scans\n";
  for (const MachineReport& machine : result.Machines) {
    switch (machine.State) {
      case MachineState::Ran:
        text += machine.Name + u": ran\n";
        break;
      case MachineState::Skipped:
        text += machine.Name + u": skipped (" + machine.Reason + u")\n";
        break;
      case MachineState::Failed:
        text += machine.Name + u": FAILED: " + machine.Reason + u"\n";
        break;
    }
  }
  if (result.FirstDifference) {
    const Difference& d = *result.FirstDifference;
    text += u"first difference: scan " + NumberText(d.Scan) + u", " + d.Device + u": simulator " +
            NumberText(d.Simulator) + u", " + d.Machine + u" " + NumberText(d.Other) + u"\n";
  } else if (result.Passed()) {
    text += u"no differences\n";
  }
  return text;
}

}  // namespace tavrin
