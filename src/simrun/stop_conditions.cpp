/*
 * Builds stop conditions from the condition window's text, describes them in words, and evaluates
 * the list after each scan. MakeStopCondition checks the target for its kind first and the hit
 * count second, and returns either a condition or the first message that refused it. The list's
 * edits and Rebase clear a condition's hits and sample its present value into Last, so that
 * AfterScan compares each scan with the state the condition started from. Device and expression
 * conditions are evaluated through their parsed Expression, and circuit conditions through the
 * caller's CircuitProbe.
 */
#include "simrun/stop_conditions.h"

#include "base/text.h"
#include "expr/lexer.h"
#include "sim/sim_memory.h"

namespace tavrin {
namespace {

bool IsDeviceKind(StopKind kind) {
  return kind == StopKind::Changes || kind == StopKind::BecomesOn || kind == StopKind::BecomesOff;
}

// 1 to 65535 in plain digits (full-width digits read as their ASCII forms).
int HitCountOf(std::u16string_view text) {
  // An empty field means every hit fires. Anything other than a lone word lexed into two tokens
  // gives 0, and so does a number outside 1 to 65535; the caller refuses 0. Example: "3" gives 3,
  // while "0" and "70000" give 0.
  if (text.empty()) return 1;
  std::vector<Token> tokens = LexLine(text);
  if (tokens.size() != 2 || tokens[0].Kind != TokenKind::Word) return 0;
  const int64_t count = WordNumber(tokens[0].Text);
  return count >= 1 && count <= kMaxHitCount ? static_cast<int>(count) : 0;
}

bool ValueOf(const StopCondition& condition, const SimMemory& memory, const CircuitProbe& probe) {
  // A circuit condition without a probe reads as false, and so does any other condition without a
  // parsed expression.
  if (condition.Kind == StopKind::Conducts) return probe && probe(condition.Row, memory);
  return condition.Condition && condition.Condition->Evaluate(memory);
}

}  // namespace

StopConditionCheck MakeStopCondition(StopKind kind, std::u16string_view target,
                                     std::u16string_view hitCount, bool enabled, int16_t rowCount) {
  StopConditionCheck check;
  StopCondition condition;
  condition.Kind = kind;
  condition.Enabled = enabled;
  if (IsDeviceKind(kind)) {
    std::vector<Token> tokens = LexLine(target);
    ParseProblem problem;
    std::optional<Expression> device;
    // The target is parsed only when it lexes as a lone word. It must then be a single Bit node,
    // and that node's Device becomes the stored Target.
    if (tokens.size() == 2 && tokens[0].Kind == TokenKind::Word)
      device = ParseExpression(target, problem);
    if (!device || device->Nodes().size() != 1 || device->Nodes()[0].Kind != ExprKind::Bit) {
      check.Message = u"Ｉ／Ｏ番号の書式に誤りがあります。";
      return check;
    }
    condition.Target = device->Nodes()[0].Device;
    condition.Condition = std::move(device);
  } else if (kind == StopKind::Expression) {
    ParseProblem problem;
    condition.Condition = ParseExpression(target, problem);
    if (!condition.Condition) {
      // The message names the column and the reason that the parser reported.
      check.Message = std::u16string(kMsgStopExprFormat) + u"\r\n" + NumberText(problem.Column) +
                      u" 桁目: " + problem.Message;
      return check;
    }
    condition.Target = condition.Condition->Text();
  } else {
    // Only Conducts reaches this branch. With rowCount 13 a bad row's message ends with the range
    // 0 to 12, and with no rows it ends with "no circuit". The range check also keeps the row
    // within int16_t for the cast below.
    std::vector<Token> tokens = LexLine(target);
    const int64_t row =
        tokens.size() == 2 && tokens[0].Kind == TokenKind::Word ? WordNumber(tokens[0].Text) : -1;
    if (row < 0 || row >= rowCount) {
      check.Message = std::u16string(kMsgStopRowFormat);
      check.Message += rowCount > 0 ? u"（０～" + NumberText(rowCount - 1) + u"）"
                                    : std::u16string(u"（回路がありません）");
      return check;
    }
    condition.Row = static_cast<int16_t>(row);
    condition.Target = NumberText(condition.Row);
  }
  // The hit count is checked only after the target has passed, so a bad target's message takes
  // precedence.
  condition.HitCount = HitCountOf(hitCount);
  if (condition.HitCount == 0) {
    check.Message = kMsgHitCountFormat;
    return check;
  }
  check.Condition = std::move(condition);
  return check;
}

std::u16string DescribeStopCondition(const StopCondition& condition) {
  std::u16string text;
  switch (condition.Kind) {
    case StopKind::Changes:
      text = condition.Target + u" が変化";
      break;
    case StopKind::BecomesOn:
      text = condition.Target + u" が１になる";
      break;
    case StopKind::BecomesOff:
      text = condition.Target + u" が０になる";
      break;
    case StopKind::Expression:
      text = u"条件式 " + condition.Target + u" が成立";
      break;
    case StopKind::Conducts:
      text = u"行 " + condition.Target + u" の回路が導通";
      break;
  }
  if (condition.HitCount > 1) text += u"（" + NumberText(condition.HitCount) + u" 回目ごと）";
  return text;
}

bool StopConditions::AnyEnabled() const {
  for (const StopCondition& condition : entries_)
    if (condition.Enabled) return true;
  return false;
}

void StopConditions::Add(StopCondition condition, const SimMemory& memory,
                         const CircuitProbe& probe) {
  // Starting from the present value means the next scan compares with it, so a device or condition
  // that is already true is not taken as a new change.
  condition.Hits = 0;
  condition.Last = ValueOf(condition, memory, probe);
  entries_.push_back(std::move(condition));
}

void StopConditions::Replace(size_t index, StopCondition condition, const SimMemory& memory,
                             const CircuitProbe& probe) {
  if (index >= entries_.size()) return;
  condition.Hits = 0;
  condition.Last = ValueOf(condition, memory, probe);
  entries_[index] = std::move(condition);
}

void StopConditions::Remove(size_t index) {
  if (index < entries_.size())
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

void StopConditions::SetEnabled(size_t index, bool enabled, const SimMemory& memory,
                                const CircuitProbe& probe) {
  // Setting the state a condition already has does nothing and keeps its hits. A real change in
  // either direction restarts the count and resamples Last.
  if (index >= entries_.size() || entries_[index].Enabled == enabled) return;
  StopCondition& condition = entries_[index];
  condition.Enabled = enabled;
  condition.Hits = 0;
  condition.Last = ValueOf(condition, memory, probe);
}

void StopConditions::Rebase(const SimMemory& memory, const CircuitProbe& probe) {
  for (StopCondition& condition : entries_) {
    condition.Hits = 0;
    condition.Last = ValueOf(condition, memory, probe);
  }
}

int StopConditions::AfterScan(const SimMemory& memory, const CircuitProbe& probe) {
  int fired = -1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    StopCondition& condition = entries_[i];
    // A disabled condition still follows its value, so enabling it later does not
    // take an old change for a new one.
    const bool now = ValueOf(condition, memory, probe);
    bool hit = false;
    // An expression fires on its rise from false to true, like BecomesOn. Conducts fires on every
    // scan in which its circuit conducts, whatever Last held.
    switch (condition.Kind) {
      case StopKind::Changes:
        hit = now != condition.Last;
        break;
      case StopKind::BecomesOn:
      case StopKind::Expression:
        hit = now && !condition.Last;
        break;
      case StopKind::BecomesOff:
        hit = !now && condition.Last;
        break;
      case StopKind::Conducts:
        hit = now;
        break;
    }
    condition.Last = now;
    if (!hit || !condition.Enabled) continue;
    // A condition that fired keeps its full count until its next hit, so the list
    // shows the count it fired at ("3/3") while the run stands paused there.
    if (condition.Hits >= condition.HitCount) condition.Hits = 0;
    // Example with HitCount 3: the first and second hits continue, and the third fires with Hits
    // at 3. The fourth hit first resets Hits to 0 and then counts as 1.
    if (++condition.Hits < condition.HitCount) continue;
    // Only the first firing index is kept, but the loop goes on, so every later condition still
    // updates Last and counts its hits.
    if (fired < 0) fired = static_cast<int>(i);
  }
  return fired;
}

std::u16string StopReportText(int64_t scan, const StopCondition& condition) {
  return u"ｽｷｬﾝ " + NumberText(scan) + u" で停止しました: " + DescribeStopCondition(condition);
}

}  // namespace tavrin
