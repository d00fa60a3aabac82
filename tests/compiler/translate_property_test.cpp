// Property tests of the translation over many random drawings: made with the
// symbol commands' cell patterns (which must never crash, stay within 90 lines,
// have an idempotent first phase and keep the drawing's meaning), and raw grids
// with any letters in any field (which must never crash nor write outside).

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "compiler/check_error.h"
#include "compiler/translate_circuit.h"
#include "editor/symbol_commands.h"
#include "ladder_meaning.h"
#include "support/ladder_drawing.h"

namespace tavrin {
namespace {

using testing::Drawing;
using testing_meaning::CoilNodeFed;
using testing_meaning::FirstOutputValue;

constexpr int kInputs = 8;  // contacts use M000..M007, so 256 assignments cover all

std::u16string InputName(int i) { return u"M00" + std::u16string(1, char16_t(u'0' + i)); }

testing_meaning::Inputs Assignment(unsigned bits) {
  return [bits](const std::u16string& io) {
    for (int i = 0; i < kInputs; ++i)
      if (io == InputName(i)) return ((bits >> i) & 1u) != 0;
    return false;
  };
}

std::string Dump(const EditBuffer& b) {
  std::string out;
  for (int r = 0; r < kBufRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const LadderCell& x = b.At(r, c);
      out += ToUtf8(std::u16string{x.Symbol, x.UpLink, x.DownLink, x.LeftLink, x.RightLink});
      out += ":" + ToUtf8(x.IoText) + " ";
    }
    out += "\n";
  }
  return out;
}

// A random drawing: usually a row 0 from rail to coil, then random symbol commands.
EditBuffer RandomDrawing(std::mt19937& rng) {
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  // Lower rows are rarer, as in real circuits.
  auto row = [&]() { return std::min(pick(4) + pick(4), 6); };
  auto input = [&]() { return InputName(pick(kInputs)); };
  Drawing d;
  if (pick(10) != 0) d.Line(0, 0).Coil(0, u"M100");
  const int steps = pick(14);
  for (int s = 0; s < steps; ++s) {
    const int r = row();
    const int c = pick(6);
    switch (pick(12)) {
      case 0:
      case 1:
        d.Contact(r, c, pick(3) ? u'A' : u'B', input());
        break;
      case 2:
      case 3:
        if (r > 0) d.OrContact(r, c, pick(3) ? u'A' : u'B', input());
        break;
      case 4:
        d.Line(r, c);
        break;
      case 5:
        d.ShortLine(r, c);
        break;
      case 6:
        if (c + 1 != 0 && r != 6) d.LeftDown(r, c + 1);
        break;
      case 7:
        if (r != 0) d.RightUp(r, c);
        break;
      case 8: {
        const char16_t* coils[] = {u"M101",  u"T001 5",     u"[SET] M102", u"[MCS]",
                                   u"[END]", u"[CLR] C001", u"S010"};
        d.Coil(r, coils[pick(7)]);
        break;
      }
      case 9:
        d.ClearCell(r, pick(7));
        break;
      case 10:
        if (r != 6) d.Unlink(r, c + 1);
        break;
      default:
        if (r != 6) d.LeftDown(r, 6);
        break;
    }
  }
  return d.buffer;
}

// A random drawing grown like a user draws real circuits: contacts on row 0, OR
// contacts and longer branches under what is there, parallel coils, and now and
// then a stray command.
EditBuffer GrownDrawing(std::mt19937& rng) {
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto input = [&]() { return InputName(pick(kInputs)); };
  auto contact = [&]() { return pick(3) ? u'A' : u'B'; };
  Drawing d;
  d.Line(0, 0).Coil(0, pick(8) ? u"M100" : u"[MCS]");
  int coilRows = 1;
  int depth = 1;  // rows that hold something of the network
  const int steps = 1 + pick(12);
  for (int s = 0; s < steps; ++s) {
    const int op = pick(20);
    const int r = std::min(pick(depth), 5);  // branches hang under a row in use
    const int c = pick(6);
    if (op >= 7 && op < 17) depth = std::max(depth, r + 2);
    if (op < 7) {
      d.Contact(pick(2) ? 0 : r, c, contact(), input());
    } else if (op < 12) {
      d.OrContact(r + 1, c, contact(), input());
    } else if (op < 17) {
      // A branch from node c of row r down to row r + 1 and back up at node end.
      const int end = std::min(c + 1 + pick(3), 6);
      d.LeftDown(r, c == 0 ? 0 : c);
      if (c == 0) d.buffer.At(r + 1, 0).UpLink = u'U';
      for (int k = c; k < end; ++k) {
        if (pick(3))
          d.Contact(r + 1, k, contact(), input());
        else
          d.ShortLine(r + 1, k);
      }
      d.RightUp(r + 1, end - 1);
    } else if (op < 18) {
      if (coilRows < 7) {
        d.Coil(coilRows, pick(2) ? u"M101" : u"T002 7").LeftDown(coilRows - 1, 6);
        ++coilRows;
      }
    } else if (op < 19) {
      d.ClearCell(r, c);
    } else {
      d.Line(r, c);
    }
  }
  return d.buffer;
}

// A random drawing made with the editor's own symbol commands, the I/O numbers
// typed in as a user would (short forms the entry normalises).
EditBuffer CommandDrawing(std::mt19937& rng) {
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  static const LadderProgram program;
  EditorState state;
  state.EditMode = EditorMode::Insert;
  ClearEditBuf(state.Buffer);
  SetLeftBus(state.Buffer);
  ScriptedUserPort port;
  auto run = [&](int r, int c, SymbolCommand command, std::u16string answer = {}) {
    state.Buffer.CursorRow = static_cast<int16_t>(r);
    state.Buffer.CursorCol = static_cast<int16_t>(c);
    port.texts.clear();
    if (!answer.empty()) port.texts.push_back(std::move(answer));
    RunSymbolCommand(state, program, port, command);
  };
  auto typed = [&]() { return u"m" + std::u16string(1, char16_t(u'0' + pick(kInputs))); };
  run(0, 0, SymbolCommand::Line);
  run(0, 6, SymbolCommand::Coil, u"M100");
  int depth = 1;
  const int steps = 1 + pick(12);
  for (int s = 0; s < steps; ++s) {
    const int r = std::min(pick(depth), 5);
    const int c = pick(6);
    switch (pick(16)) {
      case 0:
      case 1:
      case 2:
        run(pick(2) ? 0 : r, c, pick(3) ? SymbolCommand::A : SymbolCommand::B, typed());
        break;
      case 3:
      case 4:
      case 5:
        run(r + 1, c, pick(3) ? SymbolCommand::OrA : SymbolCommand::OrB, typed());
        depth = std::max(depth, r + 2);
        break;
      case 6:
      case 7:
        run(r, c, SymbolCommand::LeftDown);
        depth = std::max(depth, r + 2);
        break;
      case 8:
      case 9:
        run(r + 1, c, SymbolCommand::RightUp);
        depth = std::max(depth, r + 2);
        break;
      case 10:
        run(r + 1, c, SymbolCommand::Line);
        break;
      case 11:
        run(r + 1, c, SymbolCommand::ShortLine);
        break;
      case 12:
        run(r + 1, 6, SymbolCommand::Coil, pick(2) ? u"m101" : u"t2 7");
        run(r, 6, SymbolCommand::LeftDown);
        break;
      case 13:
        run(r, c, SymbolCommand::ClearCell);
        break;
      case 14:
        run(r, c, SymbolCommand::ClearLeftDown);
        break;
      default:
        run(0, 6, pick(2) ? SymbolCommand::MCS : SymbolCommand::Set, u"m102");
        break;
    }
  }
  return state.Buffer;
}

TEST(TranslationProperty, RandomDrawingsKeepTheirMeaning) {
  std::mt19937 rng(20261213);
  int translated = 0;
  int withContacts = 0;
  int byCommands = 0;
  for (int n = 0; n < 80000; ++n) {
    const EditBuffer drawn = n % 4 == 0   ? RandomDrawing(rng)
                             : n % 4 == 1 ? CommandDrawing(rng)
                                          : GrownDrawing(rng);
    EditBuffer buffer = drawn;
    InstructionList list(kCircuitListCapacity);
    if (!TranslateCircuit(buffer, list)) {
      ASSERT_NE(buffer.ErrorCode, 0);
      ASSERT_TRUE(buffer.CursorRow >= 0 && buffer.CursorRow < 7);
      ASSERT_TRUE(buffer.CursorCol >= 0 && buffer.CursorCol < 7);
      continue;
    }
    ++translated;
    if (n % 4 == 1) ++byCommands;
    ASSERT_LE(list.Count(), 90) << Dump(drawn);

    // The first phase is idempotent: translating the written-back drawing again
    // changes nothing and gives the same list.
    EditBuffer again = buffer;
    InstructionList list2(kCircuitListCapacity);
    ASSERT_TRUE(TranslateCircuit(again, list2)) << Dump(buffer);
    ASSERT_EQ(again, buffer) << Dump(buffer);
    ASSERT_EQ(list2.Lines(), list.Lines());

    const int firstClass = ClassifyLine(list[0]);
    if (firstClass == kClassEnd || firstClass == kClassMcr) continue;
    ++withContacts;
    for (unsigned bits = 0; bits < (1u << kInputs); ++bits) {
      const auto on = Assignment(bits);
      const bool meant = CoilNodeFed(drawn.Cells, on);
      ASSERT_EQ(FirstOutputValue(list, on), std::optional<bool>(meant)) << "inputs " << bits << "\n"
                                                                        << Dump(drawn);
      // What the editor writes back means the same as what was drawn.
      ASSERT_EQ(CoilNodeFed(buffer.Cells, on), meant) << Dump(drawn);
    }
  }
  // The generator must exercise the translation, not only its refusals.
  EXPECT_GT(withContacts, 4000) << translated;
  EXPECT_GT(byCommands, 500);
}

// Drawings that are nearly right: a grown drawing with a few fields overwritten by
// valid letters at random. Whatever of them translates must keep its meaning.
TEST(TranslationProperty, DamagedDrawingsKeepTheirMeaningOrAreRefused) {
  std::mt19937 rng(99);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  int guarded = 0;
  for (int n = 0; n < 30000; ++n) {
    EditBuffer drawn = GrownDrawing(rng);
    for (int k = 1 + pick(3); k > 0; --k) {
      LadderCell& x = drawn.Cells[static_cast<size_t>(pick(kBufCells))];
      switch (pick(5)) {
        case 0:
          x.Symbol = u"SABLC"[pick(5)];
          if (x.Symbol == u'A' || x.Symbol == u'B') x.IoText = InputName(pick(kInputs));
          break;
        case 1:
          x.UpLink = u"UN"[pick(2)];
          break;
        case 2:
          x.DownLink = u"DN"[pick(2)];
          break;
        case 3:
          x.LeftLink = u"LN"[pick(2)];
          break;
        default:
          x.RightLink = u"RN"[pick(2)];
          break;
      }
    }
    EditBuffer buffer = drawn;
    InstructionList list(kCircuitListCapacity);
    if (!TranslateCircuit(buffer, list)) continue;
    ASSERT_LE(list.Count(), 90);
    const int firstClass = ClassifyLine(list[0]);
    if (firstClass == kClassEnd || firstClass == kClassMcr) continue;
    ++guarded;
    for (unsigned bits = 0; bits < (1u << kInputs); ++bits) {
      const auto on = Assignment(bits);
      ASSERT_EQ(FirstOutputValue(list, on), std::optional<bool>(CoilNodeFed(drawn.Cells, on)))
          << "inputs " << bits << "\n"
          << Dump(drawn);
    }
  }
  EXPECT_GT(guarded, 500);
}

TEST(TranslationProperty, RawGridsNeverCrash) {
  std::mt19937 rng(7);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char16_t symbols[] = u"SABLCX ?\u00e9";
  const char16_t links[][6] = {u"UN X ", u"DN Z ", u"LN  a", u"RN 0\u3042"};
  const std::u16string texts[] = {u"",
                                  u"M000",
                                  u"M001",
                                  u"S07F",
                                  u"T003 150",
                                  u"[END]",
                                  u"[MCS]",
                                  u"[MCR]",
                                  u"[SET] M004",
                                  u"C001 5",
                                  u"[CLR] C001",
                                  u" M0 ",
                                  u"M000/LD M001/OUT M002",
                                  u"////",
                                  u"\u30a2\u30a4"};
  int translated = 0;
  for (int n = 0; n < 40000; ++n) {
    EditBuffer buffer;
    const int fill = pick(3);
    for (int i = 0; i < kBufCells; ++i) {
      LadderCell& x = buffer.Cells[i];
      if (fill == 0) {
        // Fully random fields.
        x.Symbol = symbols[pick(9)];
        x.UpLink = links[0][pick(5)];
        x.DownLink = links[1][pick(5)];
        x.LeftLink = links[2][pick(5)];
        x.RightLink = links[3][pick(5)];
      } else {
        // Valid letters placed without regard to their neighbours.
        x.Symbol = symbols[pick(5)];
        x.UpLink = links[0][pick(2)];
        x.DownLink = links[1][pick(2)];
        x.LeftLink = links[2][pick(2)];
        x.RightLink = links[3][pick(2)];
      }
      x.IoText = texts[pick(15)];
    }
    if (fill == 2) SetLeftBus(buffer);
    buffer.CursorRow = static_cast<int16_t>(pick(7));
    InstructionList list(kCircuitListCapacity);
    const bool ok = TranslateCircuit(buffer, list);
    ASSERT_TRUE(buffer.CursorRow >= 0 && buffer.CursorRow < 7);
    ASSERT_TRUE(buffer.CursorCol >= 0 && buffer.CursorCol < 7);
    if (ok) {
      ++translated;
      ASSERT_LE(list.Count(), 90);
    } else {
      ASSERT_NE(CheckErrorText(buffer.ErrorCode), CheckErrorText(0)) << buffer.ErrorCode;
    }
  }
  RecordProperty("translated", translated);
}

}  // namespace
}  // namespace tavrin
