#pragma once
// The device state of the simulated controller: everything a scan reads or writes,
// and nothing of the program or its coverage. The memory holds it, the ring of past
// scans keeps copies of it, so a field added here is captured and restored with the
// rest.

#include <array>
#include <cstdint>
#include <string_view>

namespace tavrin {

constexpr int kMRelayCount = 2048;
constexpr int kAreaCount128 = 128;
/// Entries of the result stack; entry 1 (the top) is bit 0 of `LogicStack`.
constexpr int kLogicStackDepth = 8;
/// Where an elapsed value stops counting.
constexpr uint16_t kElapsedLimit = 65535;

constexpr int kS010 = 0x10;
constexpr int kS011 = 0x11;
constexpr int kS012 = 0x12;
constexpr int kS013 = 0x13;
constexpr int kS014 = 0x14;
constexpr int kS01E = 0x1E;
constexpr int kS01F = 0x1F;

/// Indices in `SpecialShown`, in the order S010, S011, S012, S013, S014, S01E, S01F.
constexpr int kSpecialShownCount = 7;
/// The special relays `END` records in `SpecialShown`, in its order, and their names.
constexpr std::array<int, kSpecialShownCount> kShownRelays = {kS010, kS011, kS012, kS013,
                                                              kS014, kS01E, kS01F};
constexpr std::array<std::u16string_view, kSpecialShownCount> kShownRelayNames = {
    u"S010", u"S011", u"S012", u"S013", u"S014", u"S01E", u"S01F"};
/// The moduli of the scan counts `Cnt10` to `Cnt10000`, which toggle S011 to S014.
constexpr std::array<int, 4> kDividerModuli = {10, 100, 1000, 10000};

struct DeviceState {
  std::array<bool, kMRelayCount> MRelay{};
  std::array<bool, kAreaCount128> SRelay{};
  std::array<bool, kAreaCount128> TCoil{};
  std::array<bool, kAreaCount128> CCoil{};
  std::array<uint16_t, kAreaCount128> TElapsed{};
  std::array<uint16_t, kAreaCount128> CElapsed{};
  std::array<bool, kAreaCount128> CPrevIn{};
  std::array<bool, kAreaCount128> CClear{};

  bool ResultReg = false;
  bool McFlag = false;
  /// The eight saved results as bits: bit 0 is entry 1 (the top), bit 7 entry 8.
  uint8_t LogicStack = 0;

  bool S0Prev = false;
  bool S0Now = false;
  int16_t Cnt10 = 0;
  int16_t Cnt100 = 0;
  int16_t Cnt1000 = 0;
  int16_t Cnt10000 = 0;
  std::array<bool, kSpecialShownCount> SpecialShown{};

  bool operator==(const DeviceState&) const = default;
};

}  // namespace tavrin
