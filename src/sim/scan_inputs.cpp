/*
 * Puts the holds in place, then the one-shot writes, so a write overrides its device's hold for
 * this scan.
 */
#include "sim/scan_inputs.h"

#include "sim/hold_list.h"
#include "sim/sim_memory.h"

namespace tavrin {

void ApplyScanInputs(SimMemory& memory, const HoldList& holds,
                     std::span<const DeviceWrite> writes) {
  holds.Apply(memory);
  // One pass per area; writes naming any other area are never applied.
  for (char16_t area : {u'M', u'T', u'C'}) {
    for (const DeviceWrite& write : writes) {
      if (write.Device.empty() || write.Device[0] != area) continue;
      if (area == u'M')
        WriteDevice(memory, write.Device, write.Value != 0);
      else
        WriteElapsed(memory, write.Device, write.Value);
    }
  }
}

}  // namespace tavrin
