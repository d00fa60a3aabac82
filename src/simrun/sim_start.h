#pragma once
// Starting a simulation run: the program is expanded and checked as the ladder
// check does it, and the simulator is prepared for the first tick.

#include <cstdint>

#include "compiler/caption_progress.h"
#include "compiler/expand_program.h"

namespace tavrin {

struct LadderProgram;
struct SimMemory;
class UserPort;

/// Asked (question icon, Yes/No/Cancel) before expanding a program of more than 200 rows.
constexpr char16_t kMsgSimSlowStart[] =
    u"シミュレーション開始までに数分かかることがあります。\r\nシミュレーションを実行しますか？";
/// Shown (warning icon) when the program fails the expansion or the grammar check.
constexpr char16_t kMsgSimLadderError[] =
    u"ラダー図にエラーがあり、実行できません。\r\n\r\n（詳細は、「ラダー図チェック」で確認してくだ"
    u"さい。）";

/// Rows a program may have before the start asks whether to go on.
constexpr int16_t kSimQuietRows = 200;

/// The start command up to the run itself: empties the simulated program, asks
/// for a program of more than 200 rows (any answer but Yes ends it), expands
/// |program| into `SimProgram` (|optLad|: circuit pictures as comment lines) and
/// checks its grammar. When both succeed it runs `InitSim`, sets |scanCounter| to 0
/// and answers true: the caller then sets `Simulating` and redraws. Otherwise it
/// shows the warning (neither naming nor marking the error) and answers false,
/// as it does after a refused question, with `SimLineCount` 0. |rowToLine|, when
/// given, receives the expansion's last line of each row (for the coverage marks).
bool StartSim(const LadderProgram& program, bool optLad, const CaptionProgress& caption,
              UserPort& port, SimMemory& memory, int16_t& scanCounter,
              RowToLineTable* rowToLine = nullptr);

}  // namespace tavrin
