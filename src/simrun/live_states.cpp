/*
 * Derives from the simulated memory what the live ladder and the monitor window show after a scan.
 * It covers each screen cell's contact or coil picture, the elapsed labels of timer and counter
 * coils, the scan counter text, and each monitor slot's value and elapsed captions. ScreenCellsOf
 * builds the cells of a read-mode screen, which ComputeLiveStates then takes together with the
 * slot addresses; nothing is drawn here.
 */
#include "simrun/live_states.h"

#include "base/text.h"
#include "model/io_number.h"
#include "model/ladder_program.h"
#include "sim/sim_memory.h"

namespace tavrin {
namespace {

bool IsTimerOrCounter(const std::u16string& io) {
  return !io.empty() && (io[0] == u'T' || io[0] == u'C');
}

// Padded to at least three digits: 7 gives "SCAN:007", while 1234 stays "SCAN:1234".
std::u16string ScanCounterText(int16_t scanCounter) {
  std::u16string digits = NumberText(scanCounter);
  while (digits.size() < 3) digits.insert(digits.begin(), u'0');
  return u"SCAN:" + digits;
}

}  // namespace

LiveStates ComputeLiveStates(std::span<const ScreenCellText> cells, const SimMemory& memory,
                             int16_t scanCounter, std::span<const std::u16string> slotAddresses) {
  LiveStates live;
  // Cells past the 49th are ignored; a shorter span leaves the remaining pictures at AsDrawn.
  for (size_t i = 0; i < cells.size() && i < kScreenCells; ++i) {
    const ScreenCellText& cell = cells[i];
    std::u16string io = CellIoNumber(cell.IoText);
    LivePicture& picture = live.Pictures[i];
    switch (cell.Symbol) {
      case u'A':
        // A normally-open contact shows green while its device is on.
        picture = ShowDevice(memory, io) ? LivePicture::ICN_AG : LivePicture::ICN_A;
        break;
      case u'B':
        // A normally-closed contact conducts while its device is off.
        picture = ShowDevice(memory, io) ? LivePicture::ICN_B : LivePicture::ICN_BG;
        break;
      case u'C':
        // A [CLR] coil shows its clear state rather than the device, and leaves its row's elapsed
        // label untouched.
        if (FirstWord(cell.IoText) == u"[CLR]") {
          picture = ReadClear(memory, io) ? LivePicture::ICN_CG : LivePicture::ICN_C;
        } else {
          picture = ShowDevice(memory, io) ? LivePicture::ICN_CG : LivePicture::ICN_C;
          // The cell index divided by the row width gives the screen row: cell 20 sets label 2. A
          // coil that is not T or C gets an empty label, which erases an old one; rows without a
          // coil keep nullopt.
          live.ElapsedLabels[i / kScreenRows] =
              IsTimerOrCounter(io) ? u"( " + NumberText(ReadElapsed(memory, io)) + u" )"
                                   : std::u16string();
        }
        break;
      default:
        break;
    }
  }

  live.ScanText = ScanCounterText(scanCounter);

  // A free slot keeps a nullopt DataText, so its caption is left as it is, and its colour stays
  // White.
  for (size_t i = 0; i < slotAddresses.size() && i < kMonitorSlots; ++i) {
    const std::u16string& io = slotAddresses[i];
    MonitorSlotState& slot = live.Slots[i];
    if (!io.empty()) {
      bool on = ShowDevice(memory, io);
      slot.DataText = on ? u"1" : u"0";
      slot.DataColour = on ? SlotColour::Green : SlotColour::White;
    }
    // Computed for every slot, so a free slot or a relay gets an empty elapsed text.
    slot.ElapsedText =
        IsTimerOrCounter(io) ? u"(" + NumberText(ReadElapsed(memory, io)) + u")" : std::u16string();
  }
  return live;
}

std::array<ScreenCellText, kScreenCells> ScreenCellsOf(const LadderProgram& program,
                                                       int16_t topRow) {
  // Default cells are symbol 'S' with no text, which is what rows outside the program show.
  std::array<ScreenCellText, kScreenCells> cells;
  for (int r = 0; r < kScreenRows; ++r) {
    int row = topRow + r;
    // Rows before 0 or past the program stay blank: with topRow 10 and 12 rows, only screen rows 0
    // and 1 are filled.
    if (row < 0 || row >= program.RowCount || row >= static_cast<int>(program.Cells.size())) {
      continue;
    }
    for (int c = 0; c < kColumns; ++c) {
      const LadderCell& source = program.Cells[static_cast<size_t>(row)][static_cast<size_t>(c)];
      cells[static_cast<size_t>(r * kColumns + c)] = {source.Symbol, source.IoText};
    }
  }
  return cells;
}

}  // namespace tavrin
