#include "sim/sim_tick.h"

#include "sim/force_request.h"
#include "sim/sim_memory.h"

namespace tavrin {

bool SimTick(int16_t editMode, bool simulating, ForceMailbox& mailbox, SimMemory& memory,
             int16_t& scanCounter) {
  if (editMode != 0 || !simulating) return false;
  // Forced values are in place before the scan, so an instruction that writes the
  // same device in this scan overwrites them.
  if (mailbox.SetResReq.Waiting()) {
    WriteDevice(memory, mailbox.SetResReq.Text, mailbox.SetResReq.Value != 0);
    mailbox.SetResReq.Clear();
  }
  if (mailbox.TimerReq.Waiting()) {
    WriteElapsed(memory, mailbox.TimerReq.Text, mailbox.TimerReq.Value);
    mailbox.TimerReq.Clear();
  }
  if (mailbox.CounterReq.Waiting()) {
    WriteElapsed(memory, mailbox.CounterReq.Text, mailbox.CounterReq.Value);
    mailbox.CounterReq.Clear();
  }
  RunScan(memory);
  // Counted here rather than in the drawing, so the count never depends on a redraw.
  scanCounter = static_cast<int16_t>((scanCounter + 1) % kScanCounterModulus);
  return true;
}

}  // namespace tavrin
