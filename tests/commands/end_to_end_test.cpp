/*
 * Drives the editor through menu command names the way the main window does: a timer circuit is
 * drawn, written to a program file, read back and checked, and the result is compared with the
 * file's exact bytes. The remaining tests check the menu tables. They cover the main window's and
 * small windows' shortcuts, one owner per shortcut and per access key, that every entry hangs in a
 * menu of its own table, and that shortcuts reach commands only through enabled menus. The fixture
 * ties the editor state to the program's ProgramReplaced signal, so reading a file resets the view
 * as it does in the running window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "base/text.h"
#include "commands/editor_commands.h"
#include "commands/menu_table.h"
#include "commands/window_menus.h"
#include "compiler/ladder_check.h"
#include "model/program_file.h"
#include "support/editor_fixture.h"

namespace tavrin::testing {
namespace {

using Cmd = SymbolCommand;

// Builds on EditorTest and uses its state, program, port, temp and Draw, adding only the
// ProgramReplaced subscription and a menu runner.
class EndToEndTest : public EditorTest {
 protected:
  // Subscribing in the constructor lets every test see the view reset that follows a program
  // replacement; the CurrentRow check after ReadProgramFile depends on it.
  EndToEndTest() { SubscribeProgramReplaced(state, program); }

  // Runs a menu command as the window does; every command here is an editor command.
  Redraw Menu(std::u16string_view name) {
    // RunEditorCommand gives nullopt for names the editor does not handle. The expectation flags
    // such a name, and value_or returns an empty Redraw so the test can go on and report further
    // failures.
    const std::optional<Redraw> redraw = RunEditorCommand(state, program, port, name);
    EXPECT_TRUE(redraw.has_value()) << ToUtf8(name);
    return redraw.value_or(Redraw{});
  }
};

// Three circuits are drawn in insert mode and each is written by mnuEditExit: a two-row timer
// pair, a one-row follower and the one-row [END] circuit, so RowCount runs 2, then 3, then 4.
TEST_F(EndToEndTest, DrawWriteSaveReopenCheck) {
  // A self-holding timer pair: T0 runs while M0 (or T0 itself) is on and T1 is off,
  // T1 follows T0; then the [END] circuit.
  Menu(u"mnuEditInsMode");
  // Each entry gives row, column, symbol command and operand text. The coil sits in column 6, the
  // last of the seven columns, and the row-1 OrA at column 0 forms the branch under the first
  // contact.
  Draw({{0, 0, Cmd::A, u"M0"},
        {0, 1, Cmd::B, u"Ｔ１"},
        {0, 2, Cmd::Line, u""},
        {0, 6, Cmd::Coil, u"T0 100"},
        {1, 0, Cmd::OrA, u"t0"}});
  // The log is cleared so that port.messages() below holds only what the exit command showed.
  port.log.clear();
  Menu(u"mnuEditExit");
  ASSERT_EQ(port.messages(),
            std::vector<std::u16string>{u"現在表示の回路を書込後、読出モードに戻ります。"});
  // The first circuit takes two rows: the contact row and its OR branch row.
  ASSERT_EQ(program.RowCount, 2);

  Menu(u"mnuEditInsMode");
  Draw({{0, 0, Cmd::A, u"T0"}, {0, 1, Cmd::Line, u""}, {0, 6, Cmd::Coil, u"T1 50"}});
  Menu(u"mnuEditExit");
  Menu(u"mnuEditInsMode");
  Draw({{0, 0, Cmd::Line, u""}, {0, 0, Cmd::End, u""}});
  Menu(u"mnuEditExit");
  // Worked count: 2 rows for the timer pair, plus 1 for the follower, plus 1 for [END], gives 4.
  ASSERT_EQ(program.RowCount, 4);
  EXPECT_EQ(state.EditMode, EditorMode::Read);
  // After the last exit the current row is 4, one past the program's last row.
  EXPECT_EQ(state.CurrentRow, 4);
  EXPECT_TRUE(program.Modified);

  program.FilePath = temp.file("timers.lad");
  ASSERT_TRUE(WriteProgramFile(program, port));
  // The expected bytes are the whole file with CRLF endings: a header, then seven cell lines for
  // each of the four rows (28 in all), then the closing sections. Any change in the writer's
  // format or in how the drawn circuit is stored breaks this comparison.
  EXPECT_EQ(ReadBytes(program.FilePath),
            "#TYPE=LAD0\r\n#SIZE=4\r\n"
            "AUDNRM000\r\nBNDLRT001\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nCNNLRT000 100\r\n"
            "AUDNRT000\r\nSUNLN\r\nSNNNN\r\nSNNNN\r\nSNNNN\r\nSNNNN\r\nSNNNN\r\n"
            "AUDNRT000\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nCNNLRT001 50\r\n"
            "LUDNR\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nLNNLR\r\nCNNLR[END]\r\n"
            "#END\r\n#SIZE=0\r\n#END\r\n#SUM=15040\r\n\r\n");

  // A nonzero row is set first, so a 0 after the read can only come from the ProgramReplaced
  // reset.
  state.CurrentRow = 3;
  port.log.clear();
  // Reading the file replaces the program, which clears Modified and fires ProgramReplaced.
  ASSERT_TRUE(ReadProgramFile(program, program.FilePath, port));
  EXPECT_EQ(state.CurrentRow, 0);  // the view was reset by ProgramReplaced
  EXPECT_EQ(program.RowCount, 4);
  EXPECT_FALSE(program.Modified);
  // The check runs on the re-read program, so a clean report also shows that the write/read round
  // trip kept the circuits whole.
  ReportLadderCheck(port, RunLadderCheck(program, false, {}));
  EXPECT_EQ(port.messages(), std::vector<std::u16string>{u"エラーはありません。"});
}

// Names owned by the file, conversion, simulation and comment commands must give nullopt, which
// lets the window pass them on to their own handlers instead of treating them as done.
TEST(EditorCommandsTest, NamesOutsideTheEditorAreLeftToOthers) {
  LadderProgram program;
  EditorState state;
  ScriptedUserPort port;
  for (const char16_t* name :
       {u"mnuFileSave", u"mnuCnvChk", u"mnuSimRun", u"mnuEditCmnt", u"mnuSym"})
    EXPECT_EQ(RunEditorCommand(state, program, port, name), std::nullopt) << ToUtf8(name);
}

// Reaches needs both the item and every menu above it to be enabled, while Enabled looks only at
// the item. mnuFileExit in insert mode shows the difference: the item stays enabled but its menu
// is off.
TEST(MenuStatesTest, ShortcutsReachCommandsOnlyThroughEnabledMenus) {
  LadderProgram program;
  EditorState state;
  MenuStates menus;
  // CngEditMode returns the menu enablings for the new mode, and Apply records them in menus.
  menus.Apply(CngEditMode(state, program, EditorMode::Read));
  EXPECT_FALSE(menus.Reaches(u"mnuSymA"));  // the symbol menu is off in read mode
  EXPECT_TRUE(menus.Reaches(u"mnuDispNext"));
  EXPECT_TRUE(menus.Reaches(u"mnuFilePrintAll"));
  menus.Apply(CngEditMode(state, program, EditorMode::Insert));
  EXPECT_TRUE(menus.Reaches(u"mnuSymA"));
  EXPECT_FALSE(menus.Reaches(u"mnuDispNext"));
  EXPECT_FALSE(menus.Reaches(u"mnuFileExit"));  // its item is untouched, its menu is off
  EXPECT_TRUE(menus.Enabled(u"mnuFileExit"));
  // An unknown name gives false rather than an error.
  EXPECT_FALSE(menus.Reaches(u"mnuNoSuchItem"));
}

// Only entries with a shortcut are collected. Both lists are sorted, so table order does not
// matter, but any shortcut that is added, removed or moved to another item fails the comparison.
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
      {u"mnuSimTest", u"Ctrl+T"},
      {u"mnuSimPrevScan", u"Alt+Left"},
      {u"mnuSimNextScan", u"Alt+Right"},
      {u"mnuDispZoomIn", u"Ctrl++"},
      {u"mnuDispZoomOut", u"Ctrl+-"},
      {u"mnuDispZoomReset", u"Ctrl+0"},
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shortcuts, expected);
}

// Within one window no two items answer the same key: the window's shortcuts, and the
// access keys of the items of one menu (and of the menus of its bar).
TEST(MenuTableTest, NoTwoEntriesOfAWindowShareAShortcut) {
  // For each window a map from shortcut to its first owner is built. A failed emplace means a
  // second entry uses the same key, and both names are reported.
  for (const WindowMenus& window : AllWindowMenus()) {
    SCOPED_TRACE(ToUtf8(window.Window));
    std::map<std::u16string_view, std::u16string_view> owner;
    for (const MenuEntry& entry : window.Entries) {
      if (entry.Shortcut.empty()) continue;
      const auto [it, added] = owner.emplace(entry.Shortcut, entry.Name);
      EXPECT_TRUE(added) << ToUtf8(entry.Shortcut) << ": " << ToUtf8(it->second) << " and "
                         << ToUtf8(entry.Name);
    }
  }
}

// The access key of a caption: the character after "&", upper case; 0 for none.
char16_t AccessKey(std::u16string_view caption) {
  // Only the first '&' counts. With no '&', or with '&' as the last character, there is no key and
  // 0 is returned.
  const size_t amp = caption.find(u'&');
  if (amp == std::u16string_view::npos || amp + 1 >= caption.size()) return 0;
  const char16_t key = caption[amp + 1];
  // Only ASCII lower-case letters are folded, so "x(&y)" gives 'Y'. Digits and katakana come back
  // unchanged, so "1ｽｷｬﾝ実行(&1)" gives '1'.
  return key >= u'a' && key <= u'z' ? static_cast<char16_t>(key - u'a' + u'A') : key;
}

// Access keys are unique per pair of parent and key: the items of one menu, or the menus of the
// bar when Parent is empty. Entries with an empty name are skipped, and every named entry must
// have a key.
TEST(MenuTableTest, NoTwoItemsOfOneMenuShareAnAccessKey) {
  // The system's own edit menu gives 変更ﾓｰﾄﾞ and 選択範囲ｺﾋﾟｰ both "C"; it keeps them.
  const std::set<std::pair<std::u16string_view, std::u16string_view>> kept = {
      {u"mnuEditCngMode", u"mnuEditCopy"}};
  for (const WindowMenus& window : AllWindowMenus()) {
    SCOPED_TRACE(ToUtf8(window.Window));
    std::map<std::pair<std::u16string_view, char16_t>, std::u16string_view> owner;
    for (const MenuEntry& entry : window.Entries) {
      if (entry.Name.empty()) continue;
      const char16_t key = AccessKey(entry.Caption);
      EXPECT_NE(key, 0) << ToUtf8(entry.Name) << " has no access key";
      const auto [it, added] = owner.emplace(std::pair{entry.Parent, key}, entry.Name);
      // The kept set is looked up as (first owner, later entry), so the exception holds only while
      // mnuEditCngMode comes before mnuEditCopy in its table.
      if (added || kept.count({it->second, entry.Name})) continue;
      ADD_FAILURE() << "(&" << ToUtf8(std::u16string(1, key)) << ") in "
                    << (entry.Parent.empty() ? "the menu bar" : ToUtf8(entry.Parent)) << ": "
                    << ToUtf8(it->second) << " and " << ToUtf8(entry.Name);
    }
  }
  EXPECT_EQ(AccessKey(u"ﾌｧｲﾙ(&F)"), u'F');
  EXPECT_EQ(AccessKey(u"1ｽｷｬﾝ実行(&1)"), u'1');
  EXPECT_EQ(AccessKey(u"x(&y)"), u'Y');
  EXPECT_EQ(AccessKey(u"none"), 0);
}

// The small windows' keys as the users know them.
TEST(MenuTableTest, ShortcutsOfTheSmallWindows) {
  using Shortcuts = std::vector<std::pair<std::u16string, std::u16string>>;
  // Every small window must be listed here, including frmPrgCmnt, which has no shortcuts at all;
  // an unlisted window stops the test.
  const std::map<std::u16string_view, Shortcuts> expected = {
      {u"frmSimMon", {{u"mnuCloseminimize", u"Ctrl+M"}, {u"mnuCloseClose", u"Ctrl+Q"}}},
      {u"frmChart",
       {{u"mnuChartClose", u"Ctrl+Q"},
        {u"mnuChartZoomIn", u"Ctrl++"},
        {u"mnuChartZoomOut", u"Ctrl+-"},
        {u"mnuChartLatest", u"End"}}},
      {u"frmXref", {{u"mnuCloseClose", u"Ctrl+Q"}}},
      {u"frmHelp",
       {{u"mnuCloseClose", u"Ctrl+Q"},
        {u"mnuGoBack", u"Alt+Left"},
        {u"mnuGoForward", u"Alt+Right"}}},
      {u"frmCondition", {{u"mnuFileClose", u"Ctrl+Q"}}},
      {u"frmCmnt",
       {{u"mnuCloseClose", u"Ctrl+Q"}, {u"mnuEditIns", u"Ctrl+Ins"}, {u"mnuEditDel", u"Del"}}},
      {u"frmPrgCmnt", {}},
      {u"frmIL", {{u"mnuCloseClose", u"Ctrl+Q"}}},
      {u"frmTestResult", {{u"mnuCloseClose", u"Ctrl+Q"}}},
  };
  std::set<std::u16string_view> windows;
  for (const WindowMenus& window : AllWindowMenus()) {
    // Window names must be unique; a repeated name would slip past the count check below.
    EXPECT_TRUE(windows.insert(window.Window).second) << ToUtf8(window.Window);
    if (window.Window == u"frmLadder") continue;  // ShortcutsOfTheMainWindow
    Shortcuts shortcuts;
    for (const MenuEntry& entry : window.Entries)
      if (!entry.Shortcut.empty()) shortcuts.emplace_back(entry.Name, entry.Shortcut);
    // ASSERT inside the loop ends the whole test at the first window missing from expected.
    ASSERT_TRUE(expected.count(window.Window)) << ToUtf8(window.Window);
    EXPECT_EQ(shortcuts, expected.at(window.Window)) << ToUtf8(window.Window);
  }
  // The +1 stands for frmLadder. Together with the unique-name check, this means the table lists
  // exactly these windows.
  EXPECT_EQ(windows.size(), expected.size() + 1);
  // The main window's entry is first and refers to the same storage as MainMenuEntries(), not to a
  // copy.
  EXPECT_EQ(AllWindowMenus().front().Entries.data(), MainMenuEntries().data());
}

// Every entry with a Parent must resolve through the main-table FindMenuEntry. Entries with no
// parent are the menu bar's menus, and there must be 8 of them.
TEST(MenuTableTest, EveryEntryHangsInAMenuOfTheTable) {
  int topLevel = 0;
  for (const MenuEntry& entry : MainMenuEntries()) {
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

// The table-taking FindMenuEntry searches only the given table, so each small window's entries
// must hang in menus of their own window. An empty-named separator may sit inside a menu but never
// on the bar.
TEST(MenuTableTest, EveryEntryOfASmallWindowHangsInAMenuOfItsTable) {
  for (const WindowMenus& window : AllWindowMenus()) {
    SCOPED_TRACE(ToUtf8(window.Window));
    bool menuSeen = false;
    for (const MenuEntry& entry : window.Entries) {
      if (entry.Parent.empty()) {
        EXPECT_FALSE(entry.Name.empty()) << "a separator on the menu bar";
        menuSeen = true;
        continue;
      }
      EXPECT_NE(FindMenuEntry(window.Entries, entry.Parent), nullptr) << ToUtf8(entry.Parent);
    }
    EXPECT_TRUE(menuSeen);
  }
  EXPECT_EQ(FindMenuEntry(CommentMenuEntries(), u"mnuEditDel")->Caption, u"ｺﾒﾝﾄの削除(&D)");
  // mnuDispCmnt is a menu of the main table but is absent from the comment table, which shows the
  // lookup stays within the table it is given. An empty name finds nothing, even though separators
  // have empty names.
  EXPECT_EQ(FindMenuEntry(CommentMenuEntries(), u"mnuDispCmnt"), nullptr);
  EXPECT_EQ(FindMenuEntry(CommentMenuEntries(), u""), nullptr);
}

}  // namespace
}  // namespace tavrin::testing
