/*
 * Each window's menu bar is a constexpr table of MenuEntry rows, in menu order. A row holds a
 * control name, a caption, a shortcut and, last, the control name of the menu it stands in. Top
 * menus leave that last column empty, and separators leave their name and caption empty. The
 * accessors hand out spans over these static arrays, so the rows live as long as the program.
 * AllWindowMenus pairs each window's control name with its table, and FindMenuEntry looks a
 * control name up within one table.
 */
#include "commands/window_menus.h"

namespace tavrin {
namespace {

// One caption shared by every close item in the tables below, so changing it here changes all of
// them.
constexpr char16_t kCloseWindow[] = u"このｳｨﾝﾄﾞｳを閉じる(&C)";

// Names such as mnuClose recur across tables; a name only has to be unique within its own table,
// because FindMenuEntry searches one table at a time. The nmu names stand as the window's commands
// know them.
constexpr MenuEntry kMonitor[] = {
    {u"mnuClose", u"閉じる(&C)", u"", u""},
    {u"mnuCloseminimize", u"最小化(&M)", u"Ctrl+M", u"mnuClose"},
    {u"mnuCloseClose", kCloseWindow, u"Ctrl+Q", u"mnuClose"},
    {u"nmuNum", u"I/O番号編集(&N)", u"", u""},
    // Enter is the window's own key, so the caption only names it.
    {u"nmuNumIns", u"I/O番号の追加(&I)   Enter", u"", u"nmuNum"},
    {u"nmuNumAllClear", u"全I/O番号ｸﾘｱ(&A)", u"", u"nmuNum"},
};

// A row with an empty name and caption but a parent is a separator inside that menu; FindMenuEntry
// can never return it.
constexpr MenuEntry kTimingChart[] = {
    {u"mnuChartFile", u"ﾌｧｲﾙ(&F)", u"", u""},
    {u"mnuChartSave", u"VCD形式で保存(&S)", u"", u"mnuChartFile"},
    {u"", u"", u"", u"mnuChartFile"},
    {u"mnuChartClose", kCloseWindow, u"Ctrl+Q", u"mnuChartFile"},
    {u"mnuChartView", u"表示(&V)", u"", u""},
    {u"mnuChartZoomIn", u"拡大(&I)", u"Ctrl++", u"mnuChartView"},
    {u"mnuChartZoomOut", u"縮小(&O)", u"Ctrl+-", u"mnuChartView"},
    {u"", u"", u"", u"mnuChartView"},
    {u"mnuChartLatest", u"ｶｰｿﾙを最新ｽｷｬﾝへ(&L)", u"End", u"mnuChartView"},
};

constexpr MenuEntry kCrossReference[] = {
    {u"mnuClose", u"閉じる(&C)", u"", u""},
    {u"mnuCloseClose", kCloseWindow, u"Ctrl+Q", u"mnuClose"},
};

constexpr MenuEntry kHelp[] = {
    {u"mnuClose", u"閉じる(&C)", u"", u""},
    {u"mnuCloseClose", kCloseWindow, u"Ctrl+Q", u"mnuClose"},
    {u"mnuGo", u"移動(&G)", u"", u""},
    {u"mnuGoContents", u"目次(&T)", u"", u"mnuGo"},
    // The desktop's usual keys for back and forward in a browser.
    {u"mnuGoBack", u"戻る(&B)", u"Alt+Left", u"mnuGo"},
    {u"mnuGoForward", u"進む(&F)", u"Alt+Right", u"mnuGo"},
};

constexpr MenuEntry kCondition[] = {
    {u"mnuFile", u"ﾌｧｲﾙ(&F)", u"", u""},
    {u"mnuFileOpen", u"変換条件をﾌｧｲﾙから読込(&O)", u"", u"mnuFile"},
    {u"mnuFileSaveAs", u"変換条件をﾌｧｲﾙに保存(&S)", u"", u"mnuFile"},
    {u"", u"", u"", u"mnuFile"},
    {u"mnuFileClose", kCloseWindow, u"Ctrl+Q", u"mnuFile"},
    {u"mnuHelp", u"ﾍﾙﾌﾟ(&H)", u"", u""},
    {u"mnuHelpHelp", u"ﾍﾙﾌﾟ(&H)", u"", u"mnuHelp"},
};

// mnuFileClearAll and mnuFileSpecial stand under mnuEdit: the last column, not a name's prefix,
// decides which menu holds an item.
constexpr MenuEntry kComment[] = {
    {u"mnuClose", u"閉じる(&C)", u"", u""},
    {u"mnuCloseClose", kCloseWindow, u"Ctrl+Q", u"mnuClose"},
    {u"mnuEdit", u"ｺﾒﾝﾄ編集(&E)", u"", u""},
    {u"mnuEditIns", u"ｺﾒﾝﾄの追加(&I)", u"Ctrl+Ins", u"mnuEdit"},
    {u"mnuEditCng", u"ｺﾒﾝﾄの変更(&C)", u"", u"mnuEdit"},
    {u"mnuEditDel", u"ｺﾒﾝﾄの削除(&D)", u"Del", u"mnuEdit"},
    {u"", u"", u"", u"mnuEdit"},
    {u"mnuFileClearAll", u"全ｺﾒﾝﾄｸﾘｱ(&A)", u"", u"mnuEdit"},
    {u"", u"", u"", u"mnuEdit"},
    {u"mnuFileSpecial", u"特殊ﾒﾓﾘのｺﾒﾝﾄの追加(&S)", u"", u"mnuEdit"},
    {u"", u"", u"", u"mnuEdit"},
    {u"mnuEditInport", u"CSV形式のｺﾒﾝﾄﾃﾞｰﾀのｲﾝﾎﾟｰﾄ(&N)", u"", u"mnuEdit"},
    {u"mnuEditExport", u"CSV形式のｺﾒﾝﾄﾃﾞｰﾀのｴｸｽﾎﾟｰﾄ(&E)", u"", u"mnuEdit"},
    {u"mnuHelp", u"ﾍﾙﾌﾟ(&H)", u"", u""},
    {u"mnuHelpHelp", u"ﾍﾙﾌﾟ(&H)", u"", u"mnuHelp"},
};

// Here the close item carries no shortcut, unlike the other windows' close items.
constexpr MenuEntry kProgramComment[] = {
    {u"mnuClose", u"閉じる(&C)", u"", u""},
    {u"mnuCloseClose", kCloseWindow, u"", u"mnuClose"},
    {u"mnuEdit", u"ｺﾒﾝﾄ編集(&E)", u"", u""},
    {u"mnuEditEdit", u"編集ﾓｰﾄﾞ(&E)", u"", u"mnuEdit"},
};

constexpr MenuEntry kInstruction[] = {
    {u"mnuClose", u"閉じる(&C)", u"", u""},
    {u"mnuCloseClose", kCloseWindow, u"Ctrl+Q", u"mnuClose"},
};

constexpr MenuEntry kTestResult[] = {
    {u"mnuClose", u"閉じる(&C)", u"", u""},
    {u"mnuCloseClose", kCloseWindow, u"Ctrl+Q", u"mnuClose"},
};

}  // namespace

// Each span takes its length from the array, so adding or removing a row needs no other change.
std::span<const MenuEntry> MonitorMenuEntries() { return kMonitor; }
std::span<const MenuEntry> TimingChartMenuEntries() { return kTimingChart; }
std::span<const MenuEntry> CrossReferenceMenuEntries() { return kCrossReference; }
std::span<const MenuEntry> HelpMenuEntries() { return kHelp; }
std::span<const MenuEntry> ConditionMenuEntries() { return kCondition; }
std::span<const MenuEntry> CommentMenuEntries() { return kComment; }
std::span<const MenuEntry> ProgramCommentMenuEntries() { return kProgramComment; }
std::span<const MenuEntry> InstructionMenuEntries() { return kInstruction; }
std::span<const MenuEntry> TestResultMenuEntries() { return kTestResult; }

std::span<const WindowMenus> AllWindowMenus() {
  // Built once, on the first call, as a function-local static; the main window's table comes from
  // MainMenuEntries and stands first.
  static const WindowMenus kAll[] = {
      {u"frmLadder", MainMenuEntries()},       {u"frmSimMon", MonitorMenuEntries()},
      {u"frmChart", TimingChartMenuEntries()}, {u"frmXref", CrossReferenceMenuEntries()},
      {u"frmHelp", HelpMenuEntries()},         {u"frmCondition", ConditionMenuEntries()},
      {u"frmCmnt", CommentMenuEntries()},      {u"frmPrgCmnt", ProgramCommentMenuEntries()},
      {u"frmIL", InstructionMenuEntries()},    {u"frmTestResult", TestResultMenuEntries()},
  };
  return kAll;
}

// Linear search that gives the first row whose Name matches; an empty name gives nullptr, so
// separator rows never match.
const MenuEntry* FindMenuEntry(std::span<const MenuEntry> entries, std::u16string_view name) {
  if (name.empty()) return nullptr;
  for (const MenuEntry& entry : entries)
    if (entry.Name == name) return &entry;
  return nullptr;
}

}  // namespace tavrin
