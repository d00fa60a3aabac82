/*
 * Drives the editor through menu commands as the window does. Circuits are drawn in insert mode,
 * written back with mnuEditExit, and saved to a file whose bytes are checked. The file is then
 * read back and passed through the ladder check. Other tests cover the menu table from
 * MainMenuEntries: which names the editor handles, how MenuStates gates shortcuts by mode, and the
 * shortcut list and its uniqueness. They also check access keys of added entries and that every
 * entry hangs under a listed menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "compiler/ladder_check.h"
#include "editor/editor_commands.h"
#include "editor/menu_table.h"
#include "editor_fixture.h"
#include "model/program_file.h"
#include "base/text.h"

namespace tavrin::testing {
namespace {

using Cmd = SymbolCommand;

class EndToEndTest : public EditorTest {
 protected:
  // Subscribing here makes a later file read reset CurrentRow and the rest of the view, which the
  // round trip relies on.
  EndToEndTest() { SubscribeProgramReplaced(state, program); }

  // Runs a menu command as the window does; every command here is an editor command.
  Redraw Menu(std::u16string_view name) {
    // RunEditorCommand returns nothing for names the editor does not own; that counts as a failure
    // here, and an empty Redraw lets the test continue.
    const std::optional<Redraw> redraw = RunEditorCommand(state, program, port, name);
    EXPECT_TRUE(redraw.has_value()) << ToUtf8(name);
    return redraw.value_or(Redraw{});
  }
};

TEST_F(EndToEndTest, DrawWriteSaveReopenCheck) {
  // A self-holding timer pair: T0 runs while M0 (or T0 itself) is on and T1 is off,
  // T1 follows T0; then the [END] circuit.
  Menu(u"mnuEditInsMode");
  // Each entry is row, column, symbol command and I/O text; the full-width and lower-case numbers
  // end up normalised, as T001 and T000 in the saved file.
  Draw({{0, 0, Cmd::A, u"M0"},
        {0, 1, Cmd::B, u"Ｔ１"},
        {0, 2, Cmd::Line, u""},
        {0, 6, Cmd::Coil, u"T0 100"},
        {1, 0, Cmd::OrA, u"t0"}});
  // Clearing the log first leaves only what writing the circuit reports: one message before
  // returning to read mode, after which both drawn rows are in the program.
  port.log.clear();
  Menu(u"mnuEditExit");
  ASSERT_EQ(port.messages(),
            std::vector<std::u16string>{u"現在表示の回路を書込後、読出モードに戻ります。"});
  ASSERT_EQ(program.RowCount, 2);

  Menu(u"mnuEditInsMode");
  Draw({{0, 0, Cmd::A, u"T0"}, {0, 1, Cmd::Line, u""}, {0, 6, Cmd::Coil, u"T1 50"}});
  Menu(u"mnuEditExit");
  Menu(u"mnuEditInsMode");
  // The END circuit is one row, so the program ends with four rows and the current row is 4, the
  // row after the last.
  Draw({{0, 0, Cmd::Line, u""}, {0, 0, Cmd::End, u""}});
  Menu(u"mnuEditExit");
  ASSERT_EQ(program.RowCount, 4);
  EXPECT_EQ(state.EditMode, EditorMode::Read);
  EXPECT_EQ(state.CurrentRow, 4);
  EXPECT_TRUE(program.Modified);

  program.FilePath = temp.file("timers.lad");
  ASSERT_TRUE(WriteProgramFile(program, port));
  // Each row is seven lines, one per column: the symbol letter, then the U, D, L and R links, each
  // written or given as N, then the I/O text. The file begins with the row count and ends with an
  // empty second section and the sum line, all with CRLF endings.
  EXPECT_EQ(ReadBytes(program.FilePath),
            "#TYPE=LAD0\r\n#SIZE=4\r\n"
            "AUDNRM000\r\nBNDLRT001\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nCNNLRT000 100\r\n"
            "AUDNRT000\r\nSUNLN\r\nSNNNN\r\nSNNNN\r\nSNNNN\r\nSNNNN\r\nSNNNN\r\n"
            "AUDNRT000\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nCNNLRT001 50\r\n"
            "LUDNR\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nCNNLR[END]\r\n"
            "#END\r\n#SIZE=0\r\n#END\r\n#SUM=15040\r\n\r\n");

  // CurrentRow is moved away first, so reading 0 afterwards proves ProgramReplaced did the reset;
  // a freshly read program is also unmodified.
  state.CurrentRow = 3;
  port.log.clear();
  ASSERT_TRUE(ReadProgramFile(program, program.FilePath, port));
  EXPECT_EQ(state.CurrentRow, 0);  // the view was reset by ProgramReplaced
  EXPECT_EQ(program.RowCount, 4);
  EXPECT_FALSE(program.Modified);
  ReportLadderCheck(port, RunLadderCheck(program, false, {}));
  EXPECT_EQ(port.messages(), std::vector<std::u16string>{u"エラーはありません。"});
}

TEST(EditorCommandsTest, NamesOutsideTheEditorAreLeftToOthers) {
  LadderProgram program;
  EditorState state;
  ScriptedUserPort port;
  // File, conversion, simulation, comment and symbol-menu names return nullopt so other handlers
  // can take them.
  for (const char16_t* name :
       {u"mnuFileSave", u"mnuCnvChk", u"mnuSimRun", u"mnuEditCmnt", u"mnuSym"})
    EXPECT_EQ(RunEditorCommand(state, program, port, name), std::nullopt) << ToUtf8(name);
}

// Reaches needs both the item and its menu enabled, while Enabled looks at the item alone. So
// mnuFileExit stays enabled in insert mode yet cannot be reached, and unknown names are never
// reached.
TEST(MenuStatesTest, ShortcutsReachCommandsOnlyThroughEnabledMenus) {
  LadderProgram program;
  EditorState state;
  MenuStates menus;
  menus.Apply(CngEditMode(state, program, EditorMode::Read));
  EXPECT_FALSE(menus.Reaches(u"mnuSymA"));  // the symbol menu is off in read mode
  EXPECT_TRUE(menus.Reaches(u"mnuDispNext"));
  EXPECT_TRUE(menus.Reaches(u"mnuFilePrintAll"));
  menus.Apply(CngEditMode(state, program, EditorMode::Insert));
  EXPECT_TRUE(menus.Reaches(u"mnuSymA"));
  EXPECT_FALSE(menus.Reaches(u"mnuDispNext"));
  EXPECT_FALSE(menus.Reaches(u"mnuFileExit"));  // its item is untouched, its menu is off
  EXPECT_TRUE(menus.Enabled(u"mnuFileExit"));
  EXPECT_FALSE(menus.Reaches(u"mnuNoSuchItem"));
}

// Both lists are sorted so the table's order does not matter; an added, dropped or changed
// shortcut fails the comparison.
TEST(MenuTableTest, ShortcutsOfTheMainWindow) {
  std::vector<std::pair<std::u16string, std::u16string>> shortcuts;
  for (const MenuEntry& entry : MainMenuEntries())
    if (!entry.Shortcut.empty()) shortcuts.emplace_back(entry.Name, entry.Shortcut);
  std::sort(shortcuts.begin(), shortcuts.end());
  std::vector<std::pair<std::u16string, std::u16string>> expected = {
      {u"mnuSymA", u"F1"},
      {u"mnuSymOrA", u"Shift+F1"},
      {u"mnuSymB", u"F2"},
      {u"mnuSymOrB", u"Shift+F2"},
      {u"mnuSymLine", u"F3"},
      {u"mnuSymShortLine", u"Shift+F3"},
      {u"mnuSymLeftDown", u"F4"},
      {u"mnuSymCoil", u"F5"},
      {u"mnuSymIONo", u"F6"},
      {u"mnuEditReadMode", u"F7"},
      {u"mnuEditExit", u"F8"},
      {u"mnuSymClearCell", u"Del"},
      {u"mnuSymClearLeftDown", u"Shift+Del"},
      {u"mnuEditCut", u"Ctrl+X"},
      {u"mnuEditCopy", u"Ctrl+C"},
      {u"mnuEditPaste", u"Ctrl+V"},
      {u"mnuDispPrev", u"Ctrl+P"},
      {u"mnuDispNext", u"Ctrl+N"},
      {u"mnuDispIONo", u"Ctrl+I"},
      {u"mnuCnvChk", u"Ctrl+S"},
      {u"mnuFileExit", u"Ctrl+Q"},
      {u"mnuEditUndo", u"Ctrl+Z"},
      {u"mnuEditRedo", u"Ctrl+Y"},
      // Beyond the system's own menus: the simulation's stepping and chart.
      {u"mnuSimPause", u"F9"},
      {u"mnuSimStep", u"F10"},
      {u"mnuSimRunScans", u"F11"},
      {u"mnuSimChart", u"F12"},
      {u"mnuDispZoomIn", u"Ctrl++"},
      {u"mnuDispZoomOut", u"Ctrl+-"},
      {u"mnuDispZoomReset", u"Ctrl+0"},
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shortcuts, expected);
}

TEST(MenuTableTest, NoTwoEntriesShareAShortcut) {
  std::map<std::u16string_view, std::u16string_view> owner;
  for (const MenuEntry& entry : MainMenuEntries()) {
    if (entry.Shortcut.empty()) continue;
    // emplace keeps the first owner, so a second entry with the same shortcut fails and the
    // message names both.
    const auto [it, added] = owner.emplace(entry.Shortcut, entry.Name);
    EXPECT_TRUE(added) << ToUtf8(entry.Shortcut) << ": " << ToUtf8(it->second) << " and "
                       << ToUtf8(entry.Name);
  }
}

// The access key of a caption: the character after its "&", upper-cased; 0 for none.
char16_t AccessKey(std::u16string_view caption) {
  const size_t amp = caption.find(u'&');
  // No ampersand, or one at the very end, means no key.
  if (amp == std::u16string_view::npos || amp + 1 >= caption.size()) return 0;
  const char16_t key = caption[amp + 1];
  // Only ASCII a to z are upper-cased; other characters, full-width ones included, come back
  // unchanged, so &c and &C give the same key.
  return key >= u'a' && key <= u'z' ? static_cast<char16_t>(key - u'a' + u'A') : key;
}

// The entries the system's own menus have; they keep their access keys, also where two
// of them share one (変更ﾓｰﾄﾞ and 選択範囲ｺﾋﾟｰ both have C).
// One menu to a group of lines.
// clang-format off
const std::set<std::u16string_view> kOriginalEntries = {
    u"mnuFile", u"mnuFileNew", u"mnuFileOpen", u"mnuFileSave", u"mnuFileSaveAs", u"mnuFilePrint",
    u"mnuFilePrintAll", u"mnuFilePrintCmnt", u"mnuFilePrintSel", u"mnuFileExit",
    u"mnuEdit", u"mnuEditReadMode", u"mnuEditInsMode", u"mnuEditCngMode", u"mnuEditDelete",
    u"mnuEditClearAll", u"mnuEditCut", u"mnuEditCopy", u"mnuEditPaste", u"mnuEditCmnt",
    u"mnuEditPrgCmnt", u"mnuEditExit",
    u"mnuSym", u"mnuSymA", u"mnuSymOrA", u"mnuSymB", u"mnuSymOrB", u"mnuSymLine",
    u"mnuSymShortLine", u"mnuSymLeftDown", u"mnuSymRightUp", u"mnuSymCoil", u"mnuSymIONo",
    u"mnuSymCntClear", u"mnuSymSet", u"mnuSymReset", u"mnuSymMCS", u"mnuSymMCR", u"mnuSymEnd",
    u"mnuSymClearCell", u"mnuSymClearLeftDown", u"mnuSymClearScr",
    u"mnuDisp", u"mnuDispPrev", u"mnuDispNext", u"mnuDispTop", u"mnuDispLast", u"mnuDispLineNo",
    u"mnuDispCursor", u"mnuDispIONo", u"mnuDispCoil", u"mnuDispCmnt", u"mnuDispCmntOn",
    u"mnuDispCmntOff", u"mnuDispIL",
    u"mnuCnv", u"mnuCnvChk", u"mnuCnvCdt", u"mnuCnvRun", u"mnuCnvResult",
    u"mnuSim", u"mnuSimRun", u"mnuSimEnd", u"mnuSimMon", u"mnuSimSetRes", u"mnuSimTK",
    u"mnuSimCK",
    u"mnuHelp", u"mnuHelpHelp", u"mnuHelpAbout",
    u"mnuTest", u"mnuTestSave", u"mnuTestVar", u"mnuTestExit", u"mnuTestCmnt"};
// clang-format on

// Alt and the key of an added entry must reach that entry: its key is no other
// entry's in the same menu.
TEST(MenuTableTest, AddedEntriesHaveAccessKeysOfTheirOwn) {
  // Entries are grouped by Parent, with top-level menus under the empty parent; entries with an
  // empty Name are left out.
  std::map<std::u16string_view, std::vector<const MenuEntry*>> menus;  // by the menu holding them
  for (const MenuEntry& entry : MainMenuEntries())
    if (!entry.Name.empty()) menus[entry.Parent].push_back(&entry);
  int added = 0;
  for (const auto& [menu, entries] : menus) {
    for (const MenuEntry* entry : entries) {
      // Only entries outside kOriginalEntries need a key of their own, but each is compared with
      // every other entry of its menu, original ones included.
      if (kOriginalEntries.count(entry->Name)) continue;
      ++added;
      const char16_t key = AccessKey(entry->Caption);
      EXPECT_NE(key, 0) << ToUtf8(entry->Name) << " has no access key";
      for (const MenuEntry* other : entries) {
        if (other != entry) {
          EXPECT_NE(AccessKey(other->Caption), key)
              << ToUtf8(entry->Caption) << " and " << ToUtf8(other->Caption) << " in "
              << (menu.empty() ? "the menu bar" : ToUtf8(menu));
        }
      }
    }
  }
  // A lower bound on added entries, so the test cannot pass by checking nothing.
  EXPECT_GE(added, 14);  // undo and redo, the zoom, the simulation's additions, ...
}

TEST(MenuTableTest, EveryEntryHangsInAMenuOfTheTable) {
  int topLevel = 0;
  for (const MenuEntry& entry : MainMenuEntries()) {
    // Entries without a Parent are the menu bar's eight menus; every other Parent must itself be
    // an entry of the table.
    if (entry.Parent.empty()) {
      ++topLevel;
      continue;
    }
    EXPECT_NE(FindMenuEntry(entry.Parent), nullptr) << ToUtf8(entry.Parent);
  }
  EXPECT_EQ(topLevel, 8);
  EXPECT_EQ(FindMenuEntry(u"mnuSymCoil")->Caption, u"ｺｲﾙ・ﾀｲﾏ･ｶｳﾝﾀ(&C)");
  EXPECT_EQ(FindMenuEntry(u"mnuDispCmntOff")->Parent, u"mnuDispCmnt");
}

}  // namespace
}  // namespace tavrin::testing
