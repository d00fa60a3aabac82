#pragma once
// The conversion run: the checked, expanded program converted into the chosen
// language and written, after a save dialog, to the result file.

#include <cstdint>
#include <functional>
#include <string>

#include "codegen/convert_program.h"

namespace tavrin {

class InstructionList;
class UserPort;
struct ConversionConditions;
struct LadderProgram;

constexpr char16_t kMsgConverted[] = u"変換しました。";
/// The run's own refusals, for what the generators and the file system may do.
constexpr char16_t kMsgTooManyResultLines[] = u"変換結果が32767行を超えるため、変換できません。";
constexpr char16_t kMsgResultWriteFailed[] = u"変換結果の保存中に異常が発生しました。";

/// Said by "変換結果をﾒﾓ帳で開く(&R)" when there is no result and no editor to start empty.
constexpr char16_t kMsgNoConversionResult[] = u"変換結果がありません。";

constexpr char16_t kResultDialogTitleSuffix[] = u" [ 変換結果の保存 ]";
constexpr char16_t kFilterAsm[] = u"ｱｾﾝﾌﾞﾘ言語ﾌｧｲﾙ(*.asm)|*.asm|すべてのﾌｧｲﾙ(*.*)|*.*";
constexpr char16_t kFilterC[] = u"C言語ﾌｧｲﾙ(*.c)|*.c|すべてのﾌｧｲﾙ(*.*)|*.*";
constexpr char16_t kFilterIL[] = u"命令語ﾌｧｲﾙ(*.il)|*.il|すべてのﾌｧｲﾙ(*.*)|*.*";

/// What the conversion runs keep while the system lives.
struct ConversionRunState {
  std::u16string CnvFileName;     // the result save dialog's last answer; empty after a cancel
  std::u16string CnvProgramPath;  // the program that answer was given for
  std::u16string LastFolder;      // the folder of the dialog's last answer, kept after a cancel
  std::u16string HomeFolder;      // the user's home: where an untitled program's result goes first
  std::u16string LastResultPath;  // the file the last run wrote; empty if it wrote none
  int LastOutputLines = 0;        // lines the last generator gave, written or not
};

/// What the main window lends to the run.
struct ConversionRunHooks {
  /// Expands and checks the program into |list| exactly as the ladder check
  /// command does, marking and reporting any error itself; true when it passed.
  std::function<bool(InstructionList& list)> expandAndCheck;
  /// Marks an error at a program row (current and top row, no selection, redraw).
  std::function<void(int16_t row)> markError;
  CaptionProgress caption;
  /// The program's file path (kUntitledPath for a program never saved).
  std::u16string programPath;
};

enum class RunOutcome {
  kWritten,
  kCheckFailed,      // reported by expandAndCheck
  kUnknownLanguage,  // row 0 marked, error 0 shown
  kTooManyLines,     // refused with kMsgTooManyResultLines
  kCancelled,        // the save dialog gave no name
  kWriteFailed,      // refused with kMsgResultWriteFailed
};

/// The save dialog's filter for a language text: asm, C, or (any other text) IL.
const char16_t* ResultFilter(const std::u16string& mpu);

/// The name the result save dialog offers for the program at |programPath| in the
/// language |mpu|, always with that language's extension (.asm, .c, .il): the name
/// given last time for the same program, else the program's name in the program's
/// folder; for an untitled program, its name in the folder used last, else in the
/// home folder.
std::u16string OfferedResultName(const ConversionRunState& state, const std::u16string& programPath,
                                 const std::u16string& mpu);

/// The conversion run (menu "変換実行(&C)"). LastResultPath is emptied first and
/// set only when the file has been written; the save dialog offers OfferedResultName
/// and CnvFileName takes its answer.
RunOutcome RunConversion(const ConversionConditions& conditions, ConversionRunState& state,
                         UserPort& port, const ConversionRunHooks& hooks);

/// The conversion run on |program| as the main window and the command-line tool
/// start it: the expansion and grammar check of the ladder check command (an
/// error is marked through |markError|, which may be empty, and shown with
/// ShowCheckError), then RunConversion.
RunOutcome ConvertLadderProgram(const LadderProgram& program,
                                const ConversionConditions& conditions, ConversionRunState& state,
                                UserPort& port, const std::function<void(int16_t row)>& markError,
                                const CaptionProgress& caption = {});

}  // namespace tavrin
