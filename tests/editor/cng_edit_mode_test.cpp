/*
 * Checks CngEditMode against a table of modes. For each mode and simulating flag it must set
 * EditMode, the window caption, the scroll bar's visibility, which menu items are enabled or
 * disabled, and the check mark on the three mode items. Items whose Enabled is unset, or that the
 * update leaves out, are treated as untouched. The update returned is the one kept in state.Menus,
 * and each call announces it through MenusChanged.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.h"
#include "editor/mode_rules.h"
#include "support/editor_fixture.h"

namespace tavrin::testing {
namespace {

// One row of the mode table. on and off must name exactly the items the update enables and
// disables, order aside.
struct ModeCase {
  const char* label;
  EditorMode mode;
  bool simulating;
  std::vector<std::u16string> on;   // enabled
  std::vector<std::u16string> off;  // disabled
  std::u16string checked;           // the one mode item with the check mark
  bool scrollBar;
  std::u16string caption;
};

// The edit menu entries share one state in every case: enabled only in read mode outside a
// simulation, disabled otherwise.
const std::vector<std::u16string> kEditItems = {
    u"mnuEditDelete", u"mnuEditClearAll", u"mnuEditCut",  u"mnuEditCopy", u"mnuEditPaste",
    u"mnuEditCmnt",   u"mnuEditPrgCmnt",  u"mnuEditUndo", u"mnuEditRedo", u"mnuEditRenumber"};

// Appends b to a copy of a, to build a case's lists on top of kEditItems.
std::vector<std::u16string> Join(std::vector<std::u16string> a,
                                 const std::vector<std::u16string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Read mode without a run enables file, display, conversion and run-starting items and disables
// the symbols and run controls; a run largely swaps these. The edit modes enable only the mode
// items, exit, symbols and help, and hide the scroll bar.
const ModeCase kModeCases[] = {
    {"read",
     EditorMode::Read,
     false,
     Join({u"mnuFile",         u"mnuFileNew",     u"mnuFileOpen",    u"mnuFilePrint",
           u"mnuFileSave",     u"mnuFileSaveAs",  u"mnuFileExit",    u"mnuFileCompare",
           u"mnuEditReadMode", u"mnuEditInsMode", u"mnuEditCngMode", u"mnuDisp",
           u"mnuCnv",          u"mnuSim",         u"mnuSimRun",      u"mnuSimMon",
           u"mnuSimChart",     u"mnuSimTest",     u"mnuSimCoverage", u"mnuSimBreak",
           u"mnuSimProve",     u"mnuHelp"},
          kEditItems),
     {u"mnuEditExit", u"mnuSym", u"mnuSimEnd", u"mnuSimSetRes", u"mnuSimTK", u"mnuSimCK",
      u"mnuSimPause", u"mnuSimStep", u"mnuSimRunScans", u"mnuSimHolds", u"mnuSimPrevScan",
      u"mnuSimNextScan", u"mnuSimRerun"},
     u"mnuEditReadMode",
     true,
     u"prog.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ"},
    {"read while simulating",
     EditorMode::Read,
     true,
     {u"mnuFile",         u"mnuFileSave",    u"mnuFileSaveAs", u"mnuFileCompare", u"mnuFileExit",
      u"mnuEditReadMode", u"mnuDisp",        u"mnuSim",        u"mnuSimEnd",      u"mnuSimSetRes",
      u"mnuSimTK",        u"mnuSimCK",       u"mnuSimMon",     u"mnuHelp",        u"mnuSimPause",
      u"mnuSimStep",      u"mnuSimRunScans", u"mnuSimChart",   u"mnuSimHolds",    u"mnuSimBreak"},
     // Going back through the scans waits for a pause.
     Join({u"mnuFileNew", u"mnuFileOpen", u"mnuFilePrint", u"mnuEditInsMode", u"mnuEditCngMode",
           u"mnuEditExit", u"mnuSym", u"mnuCnv", u"mnuSimRun", u"mnuSimTest", u"mnuSimCoverage",
           u"mnuSimPrevScan", u"mnuSimNextScan", u"mnuSimRerun", u"mnuSimProve"},
          kEditItems),
     u"mnuEditReadMode",
     true,
     u"prog.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ - 実行中(ｼﾐｭﾚｰｼｮﾝ)"},
    {"change",
     EditorMode::Change,
     false,
     {u"mnuEditReadMode", u"mnuEditCngMode", u"mnuEditExit", u"mnuSym", u"mnuHelp"},
     Join({u"mnuFile", u"mnuEditInsMode", u"mnuDisp", u"mnuCnv", u"mnuSim"}, kEditItems),
     u"mnuEditCngMode",
     false,
     u"prog.lad - Tavrin [ ﾗﾀﾞｰ図 ] 変更ﾓｰﾄﾞ"},
    {"insert",
     EditorMode::Insert,
     false,
     {u"mnuEditReadMode", u"mnuEditInsMode", u"mnuEditExit", u"mnuSym", u"mnuHelp"},
     Join({u"mnuFile", u"mnuEditCngMode", u"mnuDisp", u"mnuCnv", u"mnuSim"}, kEditItems),
     u"mnuEditInsMode",
     false,
     u"prog.lad - Tavrin [ ﾗﾀﾞｰ図 ] 挿入ﾓｰﾄﾞ"},
};

TEST_F(EditorTest, CngEditModeSetsEveryColumnOfTheModeTable) {
  // Only the last component of this path appears at the head of the caption.
  program.FilePath = u"/home/user/work/prog.lad";
  for (const ModeCase& c : kModeCases) {
    SCOPED_TRACE(c.label);
    state.Simulating = c.simulating;
    const MenuUpdate& update = CngEditMode(state, program, c.mode);
    EXPECT_EQ(state.EditMode, c.mode);
    EXPECT_EQ(update.Caption, c.caption);
    EXPECT_EQ(update.ScrollBarVisible, c.scrollBar);

    std::vector<std::u16string> on, off;
    for (const MenuItemState& item : update.Items) {
      // Enabled is optional; an item with no value counts in neither list.
      if (item.Enabled == true) on.push_back(item.Name);
      if (item.Enabled == false) off.push_back(item.Name);
    }
    auto sorted = [](std::vector<std::u16string> v) {
      std::sort(v.begin(), v.end());
      return v;
    };
    EXPECT_EQ(sorted(on), sorted(c.on));
    EXPECT_EQ(sorted(off), sorted(c.off));

    // Exactly the case's mode item is checked, and the other two carry an explicit false rather
    // than no value.
    for (const char16_t* modeItem : {u"mnuEditReadMode", u"mnuEditInsMode", u"mnuEditCngMode"}) {
      const MenuItemState* item = update.Find(modeItem);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->Checked, std::optional<bool>(c.checked == modeItem));
    }
    // The returned update is a reference to state.Menus itself.
    EXPECT_EQ(&update, &state.Menus);
  }
}

TEST_F(EditorTest, CngEditModeLeavesItemsOfTheEditModesAlone) {
  // A dash in the table: the file and simulation entries are not touched in the edit modes.
  const MenuUpdate& update = CngEditMode(state, program, EditorMode::Insert);
  // Items the edit modes leave alone are absent from the update, so Find returns null for them.
  for (const char16_t* name :
       {u"mnuFileNew", u"mnuFileSave", u"mnuSimRun", u"mnuSimEnd", u"mnuSimMon", u"mnuSimTest"})
    EXPECT_EQ(update.Find(name), nullptr) << ToUtf8(name);
  // With no file path set, the caption uses a placeholder file name.
  EXPECT_EQ(update.Caption, u"未定義.lad - Tavrin [ ﾗﾀﾞｰ図 ] 挿入ﾓｰﾄﾞ");
}

TEST_F(EditorTest, APausedRunSaysSoInTheCaption) {
  state.Simulating = true;
  state.SimPaused = true;
  // A paused run changes only the status text at the caption's end.
  EXPECT_EQ(CngEditMode(state, program, EditorMode::Read).Caption,
            u"未定義.lad - Tavrin [ ﾗﾀﾞｰ図 ] 読出ﾓｰﾄﾞ - 一時停止中(ｼﾐｭﾚｰｼｮﾝ)");
  // The pause belongs to a run: without one the caption is plain read mode.
  state.Simulating = false;
  EXPECT_EQ(CngEditMode(state, program, EditorMode::Read).ModeText, u"読出ﾓｰﾄﾞ");
}

TEST_F(EditorTest, CngEditModeTellsTheWindow) {
  int told = 0;
  // The handler counts notifications; one CngEditMode call must fire MenusChanged exactly once.
  const Connection menus = state.MenusChanged.connect([&] { ++told; });
  CngEditMode(state, program, EditorMode::Change);
  EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace tavrin::testing
