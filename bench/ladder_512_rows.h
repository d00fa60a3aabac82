#pragma once
// A drawn program of 512 rows for measuring a simulation run in the window: the
// S010 clock on S000, 510 one-row circuits of three contacts (M, T and C devices,
// normally open and closed) on M coils, timers, counters, [CLR], [SET] and [RES],
// and [END].

#include <string>

#include "model/ladder_program.h"
#include "support/ladder_drawing.h"

namespace tavrin::bench {

inline std::u16string Hex3(int value) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  return {kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

inline LadderProgram Ladder512Rows() {
  LadderProgram program;
  // Three contact tokens ("A M000", "B C001"; "" for a line), lines, the coil.
  auto row = [&program](const std::u16string(&contacts)[3], const std::u16string& coil) {
    auto token = [](const std::u16string& contact) { return contact.empty() ? u"-" : contact; };
    testing::DrawCircuit(program, {{token(contacts[0]), token(contacts[1]), token(contacts[2]),
                                    u"-", u"-", u"-", coil}});
  };
  row({u"A S010", u"", u""}, u"S000");
  for (int k = 0; k < 510; ++k) {
    const std::u16string a = u"A M" + Hex3(k);
    const std::u16string b = u"B M" + Hex3((k * 7 + 300) % 2048);
    const std::u16string t = k % 3 ? u"A T" + Hex3(k % 64) : u"B C" + Hex3(k % 64);
    std::u16string coil = u"M" + Hex3(0x400 + k);
    switch (k % 8) {
      case 1:
        coil = u"T" + Hex3(k / 8) + u" 5";
        break;
      case 3:
        coil = u"C" + Hex3(k / 8) + u" 3";
        break;
      case 5:
        coil = u"[CLR] C" + Hex3(k / 8);
        break;
      case 6:
        coil = u"[SET] M" + Hex3(0x600 + k % 32);
        break;
      case 7:
        coil = u"[RES] M" + Hex3(0x600 + (k + 5) % 32);
        break;
      default:
        break;
    }
    row({a, b, t}, coil);
  }
  row({u"", u"", u""}, u"[END]");
  return program;
}

}  // namespace tavrin::bench
