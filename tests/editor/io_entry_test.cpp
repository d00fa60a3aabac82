/*
 * Tests the I/O number entry run by the IoNo symbol command, with a scripted port answering the
 * input box. Each case checks the prompt chosen by the cell's kind, the default offered, the text
 * stored, the cursor's move and any warnings. The last two tests cover coil instructions that take
 * no number, and a contact or coil placed with its number in one command.
 */
#include "editor/io_entry.h"

#include <gtest/gtest.h>

#include "editor/symbol_commands.h"
#include "support/editor_fixture.h"

namespace tavrin::testing {
namespace {

// The input box's title and prompts; the prompt depends on whether the cell is a contact, a plain
// coil, a [SET] or [RES] coil, or a [CLR] coil.
const std::u16string kTitle = u"Tavrin [ I/O番号 ]";
const std::u16string kContactPrompt =
    u"Ｉ／Ｏ番号を入力してください。\r\n\r\n書式\r\n ・Ｍ０～Ｍ７ＦＦ\r\n ・Ｓ０～Ｓ７Ｆ\r\n "
    u"・Ｔ０～Ｃ７Ｆ\r\n ・Ｃ０～Ｃ７Ｆ";
const std::u16string kCoilPrompt =
    u"Ｉ／Ｏ番号（と設定値）を入力してください。\r\n\r\n書式\r\n ・Ｍ０～Ｍ７ＦＦ\r\n "
    u"・Ｓ０～Ｓ７Ｆ\r\n"
    u" ・Ｔ０～Ｔ７Ｆ＋空白＋０～６５５３５\r\n ・Ｃ０～Ｃ７Ｆ＋空白＋０～６５５３５";
const std::u16string kSetPrompt =
    u"Ｉ／Ｏ番号を入力してください。\r\n\r\n書式\r\n ・Ｍ０～Ｍ７ＦＦ";
const std::u16string kClrPrompt = u"Ｉ／Ｏ番号を入力してください。\r\n\r\n書式\r\n ・Ｃ０～Ｃ７Ｆ";
// The two warnings: a bad I/O number and a bad preset value.
const std::u16string kBadIo = u"Ｉ／Ｏ番号に誤りがあります。";
const std::u16string kBadPreset = u"設定値に誤りがあります。";

// col is the cursor column before, and answer is what the port types, with an empty answer
// standing for cancel. textAfter and colAfter are what the buffer must hold afterwards.
struct IoCase {
  const char* label;
  char16_t symbol;
  std::u16string text;  // IoText before
  int col;
  std::u16string answer;
  std::u16string prompt, defaultText;
  std::u16string textAfter;
  int colAfter;
  std::vector<std::u16string> messages;
};

// Numbers become a letter and three hex digits, full-width and lower case accepted, so s1f gives
// S01F. A good contact number moves the cursor one column, wrapping from 6 to 0, while coils stay
// at 6. A bad answer keeps the old text and warns. Blanks are silent on a contact but a warning on
// a coil.
const IoCase kIoCases[] = {
    {"full-width contact number", u'A', u"", 2, u"Ｍ１０", kContactPrompt, u"", u"M010", 3, {}},
    {"contact in column 5 moves to 6",
     u'B',
     u"M001",
     5,
     u"s1f",
     kContactPrompt,
     u"M001",
     u"S01F",
     6,
     {}},
    {"contact number from the first word",
     u'A',
     u"",
     1,
     u" t7 junk",
     kContactPrompt,
     u"",
     u"T007",
     2,
     {}},
    {"cursor wraps from column 6", u'S', u"", 6, u"C7F", kContactPrompt, u"", u"C07F", 0, {}},
    {"wrong contact number",
     u'A',
     u"M001",
     1,
     u"X1",
     kContactPrompt,
     u"M001",
     u"M001",
     1,
     {kBadIo}},
    {"five-character contact number",
     u'A',
     u"M001",
     1,
     u"M0001",
     kContactPrompt,
     u"M001",
     u"M001",
     1,
     {kBadIo}},
    {"blanks on a contact are ignored",
     u'A',
     u"M001",
     1,
     u"   ",
     kContactPrompt,
     u"M001",
     u"M001",
     1,
     {}},
    {"cancel on a contact", u'A', u"M001", 1, u"", kContactPrompt, u"M001", u"M001", 1, {}},
    {"timer coil with preset", u'C', u"", 6, u"T5 100", kCoilPrompt, u"", u"T005 100", 6, {}},
    {"full-width timer and blank",
     u'C',
     u"",
     6,
     u"Ｔ５　１００",
     kCoilPrompt,
     u"",
     u"T005 100",
     6,
     {}},
    {"wrong preset",
     u'C',
     u"T005 10",
     6,
     u"T5 1x",
     kCoilPrompt,
     u"T005 10",
     u"T005 10",
     6,
     {kBadPreset}},
    {"six-digit preset", u'C', u"", 6, u"C1 123456", kCoilPrompt, u"", u"", 6, {kBadPreset}},
    {"timer without preset", u'C', u"", 6, u"T5", kCoilPrompt, u"", u"T005", 6, {}},
    {"preset on an M coil", u'C', u"", 6, u"M5 100", kCoilPrompt, u"", u"M005 100", 6, {}},
    {"blanks on a coil", u'C', u"M001", 6, u"  ", kCoilPrompt, u"M001", u"M001", 6, {kBadIo}},
    {"wrong coil number", u'C', u"", 6, u"Q1 5", kCoilPrompt, u"", u"", 6, {kBadIo}},
    {"set coil", u'C', u"[SET] ", 6, u"m7ff", kSetPrompt, u"", u"[SET] M7FF", 6, {}},
    {"reset coil offers its number",
     u'C',
     u"[RES] M005 ",
     6,
     u"M6",
     kSetPrompt,
     u"M005",
     u"[RES] M006",
     6,
     {}},
    {"counter clear", u'C', u"[CLR] ", 6, u"ｃ１", kClrPrompt, u"", u"[CLR] C001", 6, {}},
    {"blanks on a set coil", u'C', u"[SET] ", 6, u" ", kSetPrompt, u"", u"[SET] ", 6, {kBadIo}},
    {"set coil takes the whole answer",
     u'C',
     u"[SET] ",
     6,
     u"M1 2",
     kSetPrompt,
     u"",
     u"[SET] ",
     6,
     {kBadIo}},
    {"cancel after set", u'C', u"[SET] ", 6, u"", kSetPrompt, u"", u"[SET] ", 6, {}},
};

TEST_F(EditorTest, IoEntryStoresNormalNumbersAndReportsWrongOnes) {
  CngEditMode(state, program, EditorMode::Change);
  for (const IoCase& c : kIoCases) {
    SCOPED_TRACE(c.label);
    // The buffer is cleared each pass so no earlier cell survives; the cell sits in row 3 with
    // left and right links.
    ClearEditBuf(state.Buffer);
    state.Buffer.At(3, c.col) = MakeCell(c.symbol, u"LR", c.text);
    state.Buffer.CursorRow = 3;
    state.Buffer.CursorCol = static_cast<int16_t>(c.col);
    port.log.clear();
    port.defaults.clear();
    port.texts = {c.answer};

    RunSymbolCommand(state, program, port, SymbolCommand::IoNo);

    EXPECT_EQ(state.Buffer.At(3, c.col).IoText, c.textAfter);
    EXPECT_EQ(state.Buffer.CursorCol, c.colAfter);
    EXPECT_EQ(state.Buffer.CursorRow, 3);
    // The first log entry is the input box itself, with the prompt as text and the title as
    // detail.
    ASSERT_FALSE(port.log.empty());
    EXPECT_EQ(port.log[0].kind, ScriptedUserPort::Kind::Input);
    EXPECT_EQ(port.log[0].text, c.prompt);
    EXPECT_EQ(port.log[0].detail, kTitle);
    EXPECT_EQ(port.defaults, std::vector<std::u16string>{c.defaultText});
    EXPECT_EQ(port.messages(), c.messages);
    // Every message shown, in every case, carries the warning icon.
    for (const auto& e : port.log) {
      if (e.kind == ScriptedUserPort::Kind::Message) {
        EXPECT_EQ(e.icon, Icon::Warning);
      }
    }
  }
}

TEST_F(EditorTest, IoEntryRefusesInstructionsWithoutNumber) {
  CngEditMode(state, program, EditorMode::Insert);
  for (const char16_t* text : {u"[MCS]", u"[MCR]", u"[END]"}) {
    state.Buffer.At(2, 6) = MakeCell(u'C', u"R", text);
    state.Buffer.CursorRow = 2;
    state.Buffer.CursorCol = 6;
    // Source is set to None beforehand, so finding it still None shows the command did not redraw;
    // the single log entry shows no input box opened.
    state.Screen.Source = ScreenSource::None;
    port.log.clear();
    EXPECT_EQ(RunSymbolCommand(state, program, port, SymbolCommand::IoNo), Redraw{});
    EXPECT_EQ(port.messages(),
              std::vector<std::u16string>{u"これは、Ｉ／Ｏ番号の付かない命令です"});
    EXPECT_EQ(port.log.size(), 1u);
    EXPECT_EQ(port.log[0].icon, Icon::Warning);
    EXPECT_EQ(state.Screen.Source, ScreenSource::None);  // not redrawn
  }
}

TEST_F(EditorTest, ContactThenNumberLeavesTheCursorOnTheRight) {
  CngEditMode(state, program, EditorMode::Insert);
  SetLeftBus(state.Buffer);
  state.Buffer.CursorCol = 5;
  // The answer is queued before the symbol command, because placing a contact or coil asks for its
  // number at once. The contact at column 5 then steps right; the coil at 6 does not.
  port.texts = {u"M10"};
  RunSymbolCommand(state, program, port, SymbolCommand::A);
  EXPECT_EQ(state.Buffer.At(0, 5), MakeCell(u'A', u"R", u"M010"));
  EXPECT_EQ(state.Buffer.CursorCol, 6);
  port.texts = {u"T5 100"};
  RunSymbolCommand(state, program, port, SymbolCommand::Coil);
  EXPECT_EQ(state.Buffer.At(0, 6), MakeCell(u'C', u"LR", u"T005 100"));
  EXPECT_EQ(state.Buffer.CursorCol, 6);
}

}  // namespace
}  // namespace tavrin::testing
