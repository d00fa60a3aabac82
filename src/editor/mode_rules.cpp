/*
 * CngEditMode stores the new mode and builds a MenuUpdate from a fixed table. Each table row holds
 * one flag character per column, and the column is chosen from the mode and, in read mode, from
 * the Simulating flag. The three scan-stepping items are further gated by SimPaused, and the three
 * mode items get their check marks. The result, with the scroll bar state, mode text and caption,
 * replaces state.Menus before MenusChanged is notified.
 */
#include "editor/mode_rules.h"

#include "base/app_info.h"
#include "base/save_name.h"
#include "base/text.h"
#include "editor/editor_state.h"
#include "model/io_number.h"

namespace tavrin {
namespace {

// The four columns of the mode table: read, read while simulating, change, insert.
enum Column { kRead, kReadSim, kChange, kInsert };

// One row of the mode table: the enabled state per column, '1' on, '0' off,
// '-' left as it was.
struct ModeRow {
  // Control name that MenuItemState.Name receives.
  const char16_t* name;
  // Four characters, indexed by Column; e.g. "01--" for mnuSimEnd is off in read, on while
  // simulating, untouched in change and insert.
  const char* states;
};

// clang-format off
constexpr ModeRow kModeTable[] = {
    {u"mnuFile", "1100"},
    {u"mnuFileNew", "10--"},
    {u"mnuFileOpen", "10--"},
    {u"mnuFileSave", "11--"},
    {u"mnuFileSaveAs", "11--"},
    {u"mnuFileCompare", "11--"},
    {u"mnuFilePrint", "10--"},
    {u"mnuFileExit", "11--"},
    {u"mnuEditReadMode", "1111"},
    {u"mnuEditInsMode", "1001"},
    {u"mnuEditCngMode", "1010"},
    {u"mnuEditDelete", "1000"},
    {u"mnuEditClearAll", "1000"},
    {u"mnuEditCut", "1000"},
    {u"mnuEditCopy", "1000"},
    {u"mnuEditPaste", "1000"},
    {u"mnuEditCmnt", "1000"},
    {u"mnuEditPrgCmnt", "1000"},
    {u"mnuEditExit", "0011"},
    {u"mnuEditUndo", "1000"},
    {u"mnuEditRedo", "1000"},
    {u"mnuEditRenumber", "1000"},
    {u"mnuSym", "0011"},
    {u"mnuDisp", "1100"},
    {u"mnuCnv", "1000"},
    {u"mnuSim", "1100"},
    {u"mnuSimRun", "10--"},
    {u"mnuSimEnd", "01--"},
    {u"mnuSimMon", "11--"},
    {u"mnuSimSetRes", "01--"},
    {u"mnuSimTK", "01--"},
    {u"mnuSimCK", "01--"},
    {u"mnuSimPause", "01--"},
    {u"mnuSimStep", "01--"},
    {u"mnuSimRunScans", "01--"},
    {u"mnuSimChart", "11--"},
    {u"mnuSimTest", "10--"},
    {u"mnuSimCoverage", "10--"},
    {u"mnuSimHolds", "01--"},
    {u"mnuSimBreak", "11--"},
    {u"mnuSimPrevScan", "01--"},
    {u"mnuSimNextScan", "01--"},
    {u"mnuSimRerun", "01--"},
    {u"mnuSimProve", "10--"},
    {u"mnuHelp", "1111"},
};
// clang-format on

// The item that carries the check mark in each column; the other two lose theirs.
constexpr const char16_t* kCheckedItem[] = {u"mnuEditReadMode", u"mnuEditReadMode",
                                            u"mnuEditCngMode", u"mnuEditInsMode"};
// Going back through the scans needs a paused run.
constexpr const char16_t* kPausedItems[] = {u"mnuSimPrevScan", u"mnuSimNextScan", u"mnuSimRerun"};

// The items whose check mark every switch sets, to true only for the one kCheckedItem names for
// the column.
constexpr const char16_t* kModeItems[] = {u"mnuEditReadMode", u"mnuEditInsMode", u"mnuEditCngMode"};

// Indexed by Column, so the order must match the enum.
constexpr const char16_t* kModeText[] = {u"読出ﾓｰﾄﾞ", u"読出ﾓｰﾄﾞ - 実行中(ｼﾐｭﾚｰｼｮﾝ)", u"変更ﾓｰﾄﾞ",
                                         u"挿入ﾓｰﾄﾞ"};

// Replaces the kReadSim text while the run is paused.
constexpr const char16_t* kPausedModeText = u"読出ﾓｰﾄﾞ - 一時停止中(ｼﾐｭﾚｰｼｮﾝ)";

// Only read mode splits on simulating; change and insert map to their own columns whatever
// Simulating says.
Column ColumnOf(EditorMode mode, bool simulating) {
  switch (mode) {
    case EditorMode::Change:
      return kChange;
    case EditorMode::Insert:
      return kInsert;
    case EditorMode::Read:
      break;
  }
  return simulating ? kReadSim : kRead;
}

}  // namespace

// Linear search returning the first entry whose name matches.
const MenuItemState* MenuUpdate::Find(std::u16string_view name) const {
  for (const MenuItemState& item : Items)
    if (item.Name == name) return &item;
  return nullptr;
}

const MenuUpdate& CngEditMode(EditorState& state, const LadderProgram& program, EditorMode mode) {
  state.EditMode = mode;
  const Column column = ColumnOf(mode, state.Simulating);

  MenuUpdate update;
  for (const ModeRow& row : kModeTable) {
    MenuItemState item{row.name, std::nullopt, std::nullopt};
    const char flag = row.states[column];
    // A '-' leaves Enabled unset, so the window keeps the item's current state.
    if (flag != '-') item.Enabled = flag == '1';
    for (const char16_t* paused : kPausedItems)
      if (item.Name == paused && item.Enabled) item.Enabled = state.SimPaused;
    for (const char16_t* modeItem : kModeItems)
      if (item.Name == modeItem) item.Checked = item.Name == kCheckedItem[column];
    // optional<bool> converts to true when it holds a value, so an item set off is kept; only
    // items with '-' that are not mode items are left out.
    if (item.Enabled || item.Checked) update.Items.push_back(std::move(item));
  }
  // The scroll bar shows only in the two read columns.
  update.ScrollBarVisible = column == kRead || column == kReadSim;
  update.ModeText = column == kReadSim && state.SimPaused ? kPausedModeText : kModeText[column];
  // A negative SimShownScan adds nothing; e.g. paused at scan 12 gives the paused text followed by
  // " - ｽｷｬﾝ 12 を表示中".
  if (column == kReadSim && state.SimPaused && state.SimShownScan >= 0)
    update.ModeText += u" - ｽｷｬﾝ " + NumberText(state.SimShownScan) + u" を表示中";
  update.Caption =
      FileNameOf(program.FilePath) + u" - " + kAppTitle + u" [ ﾗﾀﾞｰ図 ] " + update.ModeText;

  // The returned reference is state.Menus, so the next switch overwrites it.
  state.Menus = std::move(update);
  state.MenusChanged.notify();
  return state.Menus;
}

}  // namespace tavrin
