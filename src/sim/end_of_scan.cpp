#include "sim/end_of_scan.h"

#include "sim/sim_memory.h"

namespace tavrin {
namespace {

constexpr int kS010 = 0x10;
constexpr int kS011 = 0x11;
constexpr int kS012 = 0x12;
constexpr int kS013 = 0x13;
constexpr int kS014 = 0x14;
constexpr int kS01E = 0x1E;
constexpr int kS01F = 0x1F;

}  // namespace

void EndOfScan(SimMemory& m) {
  std::array<bool, kAreaCount128>& s = m.SRelay;
  m.SpecialShown = {s[kS010], s[kS011], s[kS012], s[kS013], s[kS014], s[kS01E], s[kS01F]};
  s[kS010] = !s[kS010];
  m.Cnt10 = static_cast<int16_t>((m.Cnt10 + 1) % 10);
  m.Cnt100 = static_cast<int16_t>((m.Cnt100 + 1) % 100);
  m.Cnt1000 = static_cast<int16_t>((m.Cnt1000 + 1) % 1000);
  m.Cnt10000 = static_cast<int16_t>((m.Cnt10000 + 1) % 10000);
  if (m.Cnt10 == 0) s[kS011] = !s[kS011];
  if (m.Cnt100 == 0) s[kS012] = !s[kS012];
  if (m.Cnt1000 == 0) s[kS013] = !s[kS013];
  if (m.Cnt10000 == 0) s[kS014] = !s[kS014];
  s[kS01E] = false;
  s[kS01F] = true;
}

}  // namespace tavrin
