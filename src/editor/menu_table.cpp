/*
 * Holds the main menu as one fixed table that callers walk in order or search by name. Each entry
 * is four strings: a name, a caption with its access key after '&', the shortcut text or empty,
 * and the name of the entry it sits under. The fourth string is empty for the eight top entries,
 * mnuFile through mnuTest.
 */
#include "editor/menu_table.h"

namespace tavrin {
namespace {

// Order matters: an entry's group head always comes before it, so a walk from the start meets each
// head before its members. mnuFilePreview and mnuFilePdf sit under mnuFilePrint, giving a third
// level. Entries with an empty name have nothing but the fourth string, and FindMenuEntry never
// returns them. Names and shortcut texts are unique, while captions repeat: the three printout
// groups share theirs, mnuDisp and mnuDispCmntOn read the same, and so do mnuHelp and mnuHelpHelp.
constexpr MenuEntry kEntries[] = {
    {u"mnuFile", u"ﾌｧｲﾙ(&F)", u"", u""},
    {u"mnuFileNew", u"新規作成(&N)", u"", u"mnuFile"},
    {u"mnuFileOpen", u"開く(&O)", u"", u"mnuFile"},
    {u"mnuFileSave", u"上書き保存(&S)", u"", u"mnuFile"},
    {u"mnuFileSaveAs", u"名前を付けて保存(&A)", u"", u"mnuFile"},
    {u"", u"", u"", u"mnuFile"},
    {u"mnuFilePrint", u"印刷(&P)", u"", u"mnuFile"},
    {u"mnuFilePrintAll", u"ﾌﾟﾛｸﾞﾗﾑ全体(&A)", u"", u"mnuFilePrint"},
    {u"mnuFilePrintCmnt", u"I/Oｺﾒﾝﾄ定義(&I)", u"", u"mnuFilePrint"},
    {u"", u"", u"", u"mnuFilePrint"},
    {u"mnuFilePrintSel", u"選択範囲(&S)", u"", u"mnuFilePrint"},
    // The same three printouts in a preview window or as a PDF file.
    {u"", u"", u"", u"mnuFilePrint"},
    {u"mnuFilePreview", u"印刷ﾌﾟﾚﾋﾞｭｰ(&V)", u"", u"mnuFilePrint"},
    {u"mnuFilePreviewAll", u"ﾌﾟﾛｸﾞﾗﾑ全体(&A)", u"", u"mnuFilePreview"},
    {u"mnuFilePreviewCmnt", u"I/Oｺﾒﾝﾄ定義(&I)", u"", u"mnuFilePreview"},
    {u"", u"", u"", u"mnuFilePreview"},
    {u"mnuFilePreviewSel", u"選択範囲(&S)", u"", u"mnuFilePreview"},
    {u"mnuFilePdf", u"PDFに出力(&D)", u"", u"mnuFilePrint"},
    {u"mnuFilePdfAll", u"ﾌﾟﾛｸﾞﾗﾑ全体(&A)", u"", u"mnuFilePdf"},
    {u"mnuFilePdfCmnt", u"I/Oｺﾒﾝﾄ定義(&I)", u"", u"mnuFilePdf"},
    {u"", u"", u"", u"mnuFilePdf"},
    {u"mnuFilePdfSel", u"選択範囲(&S)", u"", u"mnuFilePdf"},
    {u"", u"", u"", u"mnuFile"},
    {u"mnuFileExit", u"終了(&X)", u"Ctrl+Q", u"mnuFile"},

    {u"mnuEdit", u"編集(&E)", u"", u""},
    {u"mnuEditReadMode", u"読出ﾓｰﾄﾞ(&R)", u"F7", u"mnuEdit"},
    {u"", u"", u"", u"mnuEdit"},
    {u"mnuEditInsMode", u"挿入ﾓｰﾄﾞ(&I)", u"", u"mnuEdit"},
    {u"mnuEditCngMode", u"変更ﾓｰﾄﾞ(&C)", u"", u"mnuEdit"},
    {u"", u"", u"", u"mnuEdit"},
    {u"mnuEditDelete", u"１回路削除(&D)", u"", u"mnuEdit"},
    {u"mnuEditClearAll", u"全回路ｸﾘｱ(&A)", u"", u"mnuEdit"},
    {u"", u"", u"", u"mnuEdit"},
    {u"mnuEditCut", u"選択範囲ｶｯﾄ(&T)", u"Ctrl+X", u"mnuEdit"},
    {u"mnuEditCopy", u"選択範囲ｺﾋﾟｰ(&C)", u"Ctrl+C", u"mnuEdit"},
    {u"mnuEditPaste", u"この直前にﾍﾟｰｽﾄ(&P)", u"Ctrl+V", u"mnuEdit"},
    {u"", u"", u"", u"mnuEdit"},
    {u"mnuEditCmnt", u"I/Oｺﾒﾝﾄｳｨﾝﾄﾞｳを開く(&W)", u"", u"mnuEdit"},
    {u"mnuEditPrgCmnt", u"ﾌﾟﾛｸﾞﾗﾑｺﾒﾝﾄｳｨﾝﾄﾞｳを開く(&M)", u"", u"mnuEdit"},
    {u"", u"", u"", u"mnuEdit"},
    {u"mnuEditExit", u"書込後、読出ﾓｰﾄﾞに戻る(&X)", u"F8", u"mnuEdit"},

    {u"mnuSym", u"編集ｼﾝﾎﾞﾙ(&S)", u"", u""},
    {u"mnuSymA", u"Ａ接点(&A)", u"F1", u"mnuSym"},
    {u"mnuSymOrA", u"ＯＲ Ａ接点(&O)", u"Shift+F1", u"mnuSym"},
    {u"mnuSymB", u"Ｂ接点(&B)", u"F2", u"mnuSym"},
    {u"mnuSymOrB", u"ＯＲ Ｂ接点(&H)", u"Shift+F2", u"mnuSym"},
    {u"", u"", u"", u"mnuSym"},
    {u"mnuSymLine", u"横線(&L)", u"F3", u"mnuSym"},
    {u"mnuSymShortLine", u"短横線(&I)", u"Shift+F3", u"mnuSym"},
    {u"mnuSymLeftDown", u"左下縦線(&V)", u"F4", u"mnuSym"},
    {u"mnuSymRightUp", u"右上縦線(&U)", u"", u"mnuSym"},
    {u"", u"", u"", u"mnuSym"},
    {u"mnuSymCoil", u"ｺｲﾙ・ﾀｲﾏ･ｶｳﾝﾀ(&C)", u"F5", u"mnuSym"},
    {u"", u"", u"", u"mnuSym"},
    {u"mnuSymIONo", u"I/O番号(&N)", u"F6", u"mnuSym"},
    {u"", u"", u"", u"mnuSym"},
    {u"mnuSymCntClear", u"[CLR] ｶｳﾝﾀｸﾘｱ(&T)", u"", u"mnuSym"},
    {u"mnuSymSet", u"[SET] ｾｯﾄ(&S)", u"", u"mnuSym"},
    {u"mnuSymReset", u"[RES] ﾘｾｯﾄ(&R)", u"", u"mnuSym"},
    {u"mnuSymMCS", u"[MCS] ﾏｽﾀｺﾝﾄﾛｰﾙｾｯﾄ(&M)", u"", u"mnuSym"},
    {u"mnuSymMCR", u"[MCR] ﾏｽﾀｺﾝﾄﾛｰﾙﾘｾｯﾄ(&X)", u"", u"mnuSym"},
    {u"mnuSymEnd", u"[END] ｴﾝﾄﾞ(&E)", u"", u"mnuSym"},
    {u"", u"", u"", u"mnuSym"},
    {u"mnuSymClearCell", u"ｾﾙｸﾘｱ(&D)", u"Del", u"mnuSym"},
    {u"mnuSymClearLeftDown", u"左下縦線ｸﾘｱ(&P)", u"Shift+Del", u"mnuSym"},
    {u"mnuSymClearScr", u"画面ｸﾘｱ(&Z)", u"", u"mnuSym"},

    {u"mnuDisp", u"表示(&V)", u"", u""},
    {u"mnuDispPrev", u"前回路(&P)", u"Ctrl+P", u"mnuDisp"},
    {u"mnuDispNext", u"次回路(&N)", u"Ctrl+N", u"mnuDisp"},
    {u"mnuDispTop", u"先頭回路(&A)", u"", u"mnuDisp"},
    {u"mnuDispLast", u"最終回路の次(&Z)", u"", u"mnuDisp"},
    {u"", u"", u"", u"mnuDisp"},
    {u"mnuDispLineNo", u"指定行に移動(&G)", u"", u"mnuDisp"},
    {u"mnuDispCursor", u"ｶｰｿﾙ位置に移動(&U)", u"", u"mnuDisp"},
    {u"", u"", u"", u"mnuDisp"},
    {u"mnuDispIONo", u"I/O検索(&I)", u"Ctrl+I", u"mnuDisp"},
    {u"mnuDispCoil", u"ｺｲﾙ検索(&C)", u"", u"mnuDisp"},
    {u"", u"", u"", u"mnuDisp"},
    {u"mnuDispCmnt", u"I/Oｺﾒﾝﾄ表示切替(&M)", u"", u"mnuDisp"},
    {u"mnuDispCmntOn", u"表示(&V)", u"", u"mnuDispCmnt"},
    {u"mnuDispCmntOff", u"非表示(&U)", u"", u"mnuDispCmnt"},
    {u"", u"", u"", u"mnuDisp"},
    {u"mnuDispIL", u"命令語表示ｳｨﾝﾄﾞｳを開く(&L)", u"", u"mnuDisp"},

    {u"mnuCnv", u"変換(&C)", u"", u""},
    {u"mnuCnvChk", u"ﾗﾀﾞｰ図ﾁｪｯｸ(&S)", u"Ctrl+S", u"mnuCnv"},
    {u"", u"", u"", u"mnuCnv"},
    {u"mnuCnvCdt", u"変換条件ｳｨﾝﾄﾞｳを開く(&W)", u"", u"mnuCnv"},
    {u"mnuCnvRun", u"変換実行(&C)", u"", u"mnuCnv"},
    {u"", u"", u"", u"mnuCnv"},
    {u"mnuCnvResult", u"変換結果をﾒﾓ帳で開く(&R)", u"", u"mnuCnv"},

    {u"mnuSim", u"ｼﾐｭﾚｰｼｮﾝ(&M)", u"", u""},
    {u"mnuSimRun", u"ｼﾐｭﾚｰｼｮﾝ開始(&R)", u"", u"mnuSim"},
    {u"mnuSimEnd", u"ｼﾐｭﾚｰｼｮﾝ終了(&E)", u"", u"mnuSim"},
    {u"", u"", u"", u"mnuSim"},
    {u"mnuSimMon", u"ﾓﾆﾀ(&M)", u"", u"mnuSim"},
    {u"", u"", u"", u"mnuSim"},
    {u"mnuSimSetRes", u"Mｾｯﾄ･ﾘｾｯﾄ(&S)", u"", u"mnuSim"},
    {u"mnuSimTK", u"ﾀｲﾏ経過値変更(&T)", u"", u"mnuSim"},
    {u"mnuSimCK", u"ｶｳﾝﾀ経過値変更(&C)", u"", u"mnuSim"},
    {u"", u"", u"", u"mnuSim"},
    {u"mnuSimPause", u"一時停止･再開(&P)", u"F9", u"mnuSim"},
    {u"mnuSimStep", u"1ｽｷｬﾝ実行(&1)", u"F10", u"mnuSim"},
    {u"mnuSimRunScans", u"指定ｽｷｬﾝ数実行(&N)", u"F11", u"mnuSim"},
    {u"mnuSimChart", u"ﾀｲﾐﾝｸﾞﾁｬｰﾄ(&G)", u"F12", u"mnuSim"},

    {u"mnuHelp", u"ﾍﾙﾌﾟ(&H)", u"", u""},
    {u"mnuHelpHelp", u"ﾍﾙﾌﾟ(&H)", u"", u"mnuHelp"},
    {u"", u"", u"", u"mnuHelp"},
    {u"mnuHelpAbout", u"ﾊﾞｰｼﾞｮﾝ情報(&A)", u"", u"mnuHelp"},

    {u"mnuTest", u"ｼｽﾃﾑﾃｽﾄ(&T)", u"", u""},
    {u"mnuTestSave", u"編集ﾊﾞｯﾌｧを印刷ｲﾒｰｼﾞでﾌｧﾙ出力(&S)", u"", u"mnuTest"},
    {u"mnuTestVar", u"内部変数を見る(&C)", u"", u"mnuTest"},
    {u"mnuTestExit", u"強制書込後、読出ﾓｰﾄﾞに戻る(&X)", u"", u"mnuTest"},
    {u"mnuTestCmnt", u"全I/Oにｺﾒﾝﾄ文字列を設定(&I)", u"", u"mnuTest"},
};

}  // namespace

// The whole table in its written order, empty-named entries included; the table is static, so the
// span stays valid for the whole run.
std::span<const MenuEntry> MainMenuEntries() { return kEntries; }

// A linear search over the table; since names are unique, the first match is the only one, and an
// unknown name gives nullptr.
const MenuEntry* FindMenuEntry(std::u16string_view name) {
  // An empty name would otherwise match the first empty-named entry, so it is turned away here.
  if (name.empty()) return nullptr;
  for (const MenuEntry& entry : kEntries)
    if (entry.Name == name) return &entry;
  return nullptr;
}

}  // namespace tavrin
