/*
 * Turns the simulator's hold list and stop conditions into rows of display text, and picks the
 * status line shown above the stop list.
 */
#include "simrun/debug_views.h"

#include "base/text.h"
#include "model/ladder_program.h"
#include "sim/hold_list.h"
#include "simrun/stop_conditions.h"

namespace tavrin {

std::vector<HoldRow> HoldRows(const HoldList& holds, const LadderProgram& program) {
  std::vector<HoldRow> rows;
  for (const HeldRelay& held : holds.Entries()) {
    // The comment loses only its trailing spaces below, so a comment made of spaces alone ends up
    // empty.
    std::u16string comment = FindCmnt(program, held.Device);
    while (!comment.empty() && comment.back() == u' ') comment.pop_back();
    rows.push_back({held.Device, held.Value ? u"1" : u"0", std::move(comment)});
  }
  return rows;
}

std::vector<StopRow> StopRows(const StopConditions& stops) {
  std::vector<StopRow> rows;
  // Hits is written as progress towards HitCount: 2 hits of 3 reads "2/3".
  for (const StopCondition& condition : stops.Entries())
    rows.push_back({condition.Enabled, DescribeStopCondition(condition),
                    NumberText(condition.Hits) + u"/" + NumberText(condition.HitCount)});
  return rows;
}

std::u16string StopStatusText(const std::u16string& stopReport) {
  // An empty report means no condition has fired since it was cleared.
  return stopReport.empty() ? u"ﾌﾞﾚｰｸ条件で停止していません。" : stopReport;
}

}  // namespace tavrin
