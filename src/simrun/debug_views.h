#pragma once
// What the hold list and the stop-condition window show, as rows of text.

#include <string>
#include <vector>

namespace tavrin {

struct LadderProgram;
class HoldList;
class StopConditions;

struct HoldRow {
  std::u16string Device;
  std::u16string Value;    // "1" or "0"
  std::u16string Comment;  // the I/O comment, trimmed; empty without one

  bool operator==(const HoldRow&) const = default;
};

std::vector<HoldRow> HoldRows(const HoldList& holds, const LadderProgram& program);

struct StopRow {
  bool Enabled = true;
  std::u16string Text;  // DescribeStopCondition
  std::u16string Hits;  // hits towards its next firing, of how many: "2/3"; "3/3" once fired

  bool operator==(const StopRow&) const = default;
};

std::vector<StopRow> StopRows(const StopConditions& stops);

/// The line above the list: the last condition that fired, or that none has.
std::u16string StopStatusText(const std::u16string& stopReport);

}  // namespace tavrin
