#include "sim/sim_tick.h"

#include <array>

#include "sim/force_request.h"
#include "sim/hold_list.h"
#include "sim/scan_inputs.h"
#include "sim/sim_memory.h"

namespace tavrin {

bool SimTick(int16_t editMode, bool simulating, ForceMailbox& mailbox, SimMemory& memory,
             int16_t& scanCounter) {
  static const HoldList kNoHolds;
  return SimTick(editMode, simulating, mailbox, kNoHolds, memory, scanCounter);
}

bool SimTick(int16_t editMode, bool simulating, ForceMailbox& mailbox, const HoldList& holds,
             SimMemory& memory, int16_t& scanCounter) {
  if (editMode != 0 || !simulating) return false;
  // Forced values are in place before the scan, so an instruction that writes the
  // same device in this scan overwrites them.
  std::array<DeviceWrite, 3> writes;
  size_t count = 0;
  for (ForceRequest* slot : {&mailbox.SetResReq, &mailbox.TimerReq, &mailbox.CounterReq})
    if (slot->Waiting()) writes[count++] = {slot->Text, slot->Value};
  ApplyScanInputs(memory, holds, std::span(writes.data(), count));
  mailbox.SetResReq.Clear();
  mailbox.TimerReq.Clear();
  mailbox.CounterReq.Clear();
  RunScan(memory);
  // Counted here rather than in the drawing, so the count never depends on a redraw.
  scanCounter = static_cast<int16_t>((scanCounter + 1) % kScanCounterModulus);
  return true;
}

}  // namespace tavrin
