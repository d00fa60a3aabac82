#pragma once
// The main window's command "ﾃｽﾄ実行": the program is checked and prepared as the
// simulation start does it, its test file is found (beside it, or asked for) and
// read as a whole, and every case runs. What the results window then shows is a
// TestResults.

#include <memory>
#include <string>

#include "cases/test_results.h"
#include "compiler/caption_progress.h"

namespace tavrin {

struct EditorState;
struct LadderProgram;
class UserPort;

constexpr char16_t kTestFileFilter[] = u"ﾃｽﾄﾌｧｲﾙ(*.ltest)|*.ltest|すべてのﾌｧｲﾙ(*.*)|*.*";
constexpr char16_t kTestOpenTitleSuffix[] = u" [ ﾃｽﾄﾌｧｲﾙを開く ]";
/// The results window's caption after the application title.
constexpr char16_t kTestResultCaption[] = u" [ ﾃｽﾄ結果 ]";
/// Shown over the rows once the program has changed after the run: its verdicts
/// are no longer the program's, and its cases no longer open.
constexpr char16_t kMsgTestOutdated[] =
    u"ﾃｽﾄ実行の後でﾌﾟﾛｸﾞﾗﾑが変わりました。結果は古くなっています。もう一度ﾃｽﾄ実行してください。";

/// The test file for the program at |programPath|: its own (DefaultTestFilePath)
/// when the program has a path and that file exists; otherwise the file-open dialog
/// asks for one, starting beside the program. Empty when the dialog is cancelled.
std::u16string ChooseTestFile(const std::u16string& programPath, UserPort& port);

/// The command up to the run, in plain read mode only (not in an edit mode, not
/// while a simulation runs). The program is expanded and checked by the simulation
/// start (StartSim: its question for a long program, its warning for a program
/// with an error); then the test file is chosen and read, and a file that cannot be
/// read or does not parse is refused with its message (warning icon). Gives the
/// results with nothing run yet, or nullptr when nothing is to run.
std::unique_ptr<TestResults> PrepareTestRun(const EditorState& state, const LadderProgram& program,
                                            bool optLad, const CaptionProgress& caption,
                                            UserPort& port);

/// PrepareTestRun and then every case run.
std::unique_ptr<TestResults> RunProgramTests(const EditorState& state, const LadderProgram& program,
                                             bool optLad, const CaptionProgress& caption,
                                             UserPort& port);

}  // namespace tavrin
