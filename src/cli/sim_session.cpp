/*
 * Parses the --force, --watch and --engine arguments and drives a headless run of the simulator.
 * ParseForce splits DEV=VALUE@SCAN and passes the device and value through the forcing dialogs'
 * checks, keeping the number those checks normalise. RunSimulation initialises the memory, sorts
 * the forces by scan, and for each scan applies that scan's forces through ApplyScanInputs before
 * one SimTick. After each scan it calls the observer, which can end the run early.
 */
#include "cli/sim_session.h"

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "cli/cli_args.h"
#include "compiler/instruction_list.h"
#include "model/io_number.h"
#include "sim/force_request.h"
#include "sim/hold_list.h"
#include "sim/scan_inputs.h"
#include "sim/sim_memory.h"
#include "sim/sim_tick.h"
#include "simrun/force_rules.h"

namespace tavrin::cli {
bool ParseForce(const std::string& text, Force& force, std::string& error) {
  const size_t eq = text.find('=');
  const size_t at = text.find('@');
  // The first '=' and the first '@' are used; "M000@3=1" is refused because '@' comes before '='.
  if (eq == std::string::npos || at == std::string::npos || at < eq) {
    error = "--force takes DEV=VALUE@SCAN, not '" + text + "'";
    return false;
  }
  // The device and its value go through the rules of the dialog of the device's
  // area, so the tool takes exactly what frmSetRes, frmTK and frmCK take.
  const std::u16string device = FromUtf8(text.substr(0, eq));
  // "M000=1@3" gives device "M000", value "1" and scan text "3".
  const std::string value = text.substr(eq + 1, at - eq - 1);
  const std::optional<ForceDialogKind> kind = ForceDialogFor(device);
  ForceCheck check;
  if (!kind) {
    check.Message = kMsgForceIoFormat;
  } else if (*kind != ForceDialogKind::SetRes) {
    check = CheckElapsedForce(*kind, device, FromUtf8(value));
  } else {
    // The dialog's two buttons write 1 and 0: the tool takes those two values.
    check = CheckRelayForce(device, value == "1");
    if (check.Ok() && value != "0" && value != "1") {
      error = "--force: the value of " + ToUtf8(check.Number) + " must be 0 or 1 in '" + text + "'";
      return false;
    }
  }
  if (!check.Ok()) {
    error = "--force " + text + ": " + ToUtf8(check.Message);
    return false;
  }
  long long scan = 0;
  // The scan runs from 1 to 999999999999; text that does not parse as a number is refused the same
  // way.
  if (!ParseNumber(text.substr(at + 1), 1, 999999999999LL, scan)) {
    error = "--force: the scan must be a number from 1 in '" + text + "'";
    return false;
  }
  // check.Number is the device as the dialog's rules normalised it, not the text as typed.
  force = {check.Number, check.Value, scan};
  return true;
}

bool ParseWatch(const std::string& text, std::vector<std::u16string>& devices, std::string& error) {
  size_t start = 0;
  // The loop runs once more after a trailing comma, so "M000," hands an empty name to ValidateIo.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string name = text.substr(start, comma - start);
    const std::u16string device = ValidateIo(FromUtf8(name));
    if (device.empty()) {
      error = "--watch: '" + name + "' is not an I/O number in range";
      return false;
    }
    // A device named twice is kept once, at its first place.
    if (std::find(devices.begin(), devices.end(), device) == devices.end())
      devices.push_back(device);
    start = comma + 1;
  }
  return true;
}

bool ParseEngine(const std::string& text, SimEngine& engine) {
  if (text == "native") {
    engine = SimEngine::Native;
  } else if (text == "interp") {
    engine = SimEngine::Interpreter;
  } else {
    return false;
  }
  return true;
}

void RunSimulation(SimMemory& memory, const InstructionList& list, int count, int64_t scans,
                   std::vector<Force> forces, const ScanObserver& afterScan,
                   const std::function<void(const SimMemory&)>& afterInit) {
  memory.SimProgram = list;
  // The line count is capped at the list's length and stored as int16_t.
  memory.SimLineCount = static_cast<int16_t>(std::min<int>(count, list.Count()));
  InitSim(memory);
  if (afterInit) afterInit(memory);

  // A stable sort keeps the command-line order among forces for the same scan.
  std::stable_sort(forces.begin(), forces.end(),
                   [](const Force& a, const Force& b) { return a.Scan < b.Scan; });
  ForceMailbox mailbox;
  const HoldList noHolds;
  std::vector<DeviceWrite> writes;
  int16_t scanCounter = 0;
  size_t next = 0;
  for (int64_t scan = 1; scan <= scans; ++scan) {
    // The dialogs post one device at a time; several given for one scan are all put
    // in place before it.
    writes.clear();
    // next only moves forward, so each force is applied once. Forces for scans past |scans| are
    // never reached.
    for (; next < forces.size() && forces[next].Scan == scan; ++next)
      writes.push_back({forces[next].Device, forces[next].Value});
    ApplyScanInputs(memory, noHolds, writes);
    SimTick(0, true, mailbox, memory, scanCounter);
    // The run stops right after the scan the observer refused.
    if (afterScan && !afterScan(scan, memory)) return;
  }
}

}  // namespace tavrin::cli
