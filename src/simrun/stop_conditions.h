#pragma once
// Stop conditions: what pauses a run at the end of the scan where it occurs. Each
// watches a device, a condition of the test files' grammar or a circuit, counts its
// hits and fires at every HitCount-th one.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expr/expression.h"

namespace tavrin {

struct SimMemory;

enum class StopKind : uint8_t {
  Changes,     // the device changes (0 to 1 or 1 to 0)
  BecomesOn,   // the device becomes 1
  BecomesOff,  // the device becomes 0
  Expression,  // the condition becomes true
  Conducts,    // the circuit holding a row conducts (in every scan it does)
};
constexpr int kStopKindCount = 5;

/// The kinds as the condition window offers them, in StopKind order.
constexpr const char16_t* kStopKindNames[kStopKindCount] = {
    u"ﾃﾞﾊﾞｲｽの変化", u"ﾃﾞﾊﾞｲｽが１になる", u"ﾃﾞﾊﾞｲｽが０になる", u"条件式が成立", u"回路の導通"};

constexpr int kMaxHitCount = 65535;
/// Shown (warning icon) for a hit count that is not 1 to 65535.
constexpr char16_t kMsgHitCountFormat[] = u"回数の書式に誤りがあります。（１～６５５３５）";
/// Shown (warning icon) for a row that holds no circuit; the row range follows.
constexpr char16_t kMsgStopRowFormat[] = u"行番号の書式に誤りがあります。";
/// Shown (warning icon) before the column and reason of a condition that does not parse.
constexpr char16_t kMsgStopExprFormat[] = u"条件式の書式に誤りがあります。";

struct StopCondition {
  StopKind Kind = StopKind::Changes;
  /// The normalised device, the condition as written, or the row in decimal.
  std::u16string Target;
  int HitCount = 1;
  bool Enabled = true;

  // Resolved from Target when the condition is made.
  std::optional<tavrin::Expression> Condition;  // Changes/BecomesOn/BecomesOff: the device
  int16_t Row = 0;                              // Conducts

  // The run's state.
  int Hits = 0;
  bool Last = false;  // the value after the previous scan
};

/// The condition the window's fields give, or the message it is refused with.
struct StopConditionCheck {
  std::optional<StopCondition> Condition;
  std::u16string Message;
};

/// Checks the fields of the condition window: the target as its kind reads it (a
/// device M000-M7FF or S, T, C 000-07F; a condition; a row 0 to |rowCount| - 1),
/// and a hit count of plain digits 1 to 65535 (empty: 1).
StopConditionCheck MakeStopCondition(StopKind kind, std::u16string_view target,
                                     std::u16string_view hitCount, bool enabled, int16_t rowCount);

/// "M010 が１になる", "条件式 M000 and M001 が成立", "行 12 の回路が導通", and
/// "（3 回目ごと）" after it for a hit count above 1.
std::u16string DescribeStopCondition(const StopCondition& condition);

/// Whether the circuit holding |row| conducts after the scan that left |memory|.
using CircuitProbe = std::function<bool(int16_t row, const SimMemory& memory)>;

class StopConditions {
 public:
  const std::vector<StopCondition>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }
  /// True when some condition is enabled: only then do the scans have to be watched.
  bool AnyEnabled() const;

  /// The list's commands; each condition starts from |memory| (what "changes" and
  /// "becomes" compare the next scan with) with no hits.
  void Add(StopCondition condition, const SimMemory& memory, const CircuitProbe& probe);
  void Replace(size_t index, StopCondition condition, const SimMemory& memory,
               const CircuitProbe& probe);
  void Remove(size_t index);
  void Clear() { entries_.clear(); }
  /// Enabling a condition starts it from |memory| as Add does.
  void SetEnabled(size_t index, bool enabled, const SimMemory& memory, const CircuitProbe& probe);

  /// A run starts, or goes on from an earlier scan: every condition compares the next
  /// scan with |memory|, and counts its hits from 0.
  void Rebase(const SimMemory& memory, const CircuitProbe& probe);

  /// After a scan: counts each enabled condition's hit and gives the first that
  /// fires, or -1. A condition that fires shows HitCount hits until its next hit,
  /// which counts from 1 again.
  int AfterScan(const SimMemory& memory, const CircuitProbe& probe);

 private:
  std::vector<StopCondition> entries_;
};

/// The report of a condition that fired: "ｽｷｬﾝ 123 で停止しました: M010 が１になる".
std::u16string StopReportText(int64_t scan, const StopCondition& condition);

}  // namespace tavrin
