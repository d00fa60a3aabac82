/*
 * Records the shown special relays before toggling the clocks, so SpecialShown holds what the scan
 * saw.
 */
#include "sim/end_of_scan.h"

#include "sim/sim_memory.h"

namespace tavrin {

void EndOfScan(SimMemory& m) {
  std::array<bool, kAreaCount128>& s = m.SRelay;
  for (int i = 0; i < kSpecialShownCount; ++i)
    m.SpecialShown[static_cast<size_t>(i)] =
        s[static_cast<size_t>(kShownRelays[static_cast<size_t>(i)])];
  s[kS010] = !s[kS010];
  int16_t* counts[] = {&m.Cnt10, &m.Cnt100, &m.Cnt1000, &m.Cnt10000};
  for (size_t i = 0; i < kDividerModuli.size(); ++i) {
    *counts[i] = static_cast<int16_t>((*counts[i] + 1) % kDividerModuli[i]);
    // Cnt10 going from 9 to 0 toggles S011, once every ten scans; S012 to S014 do the same at 100,
    // 1000 and 10000 scans.
    if (*counts[i] == 0) s[static_cast<size_t>(kS011) + i] = !s[static_cast<size_t>(kS011) + i];
  }
  s[kS01E] = false;
  s[kS01F] = true;
}

}  // namespace tavrin
