#include "compiler/grammar_check.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string_view>

#include "compiler/check_error.h"
#include "model/io_number.h"

namespace tavrin {
namespace {

// A state machine over line classes: one 19-letter string per state, whose letter
// k - 1 names the next state after a line of class k.
struct StateTable {
  std::string_view states;               // the state letters, first one the start
  std::array<std::string_view, 4> next;  // in the order of |states|
};

// 203: A nothing open, B a condition is being built, C an output was given.
constexpr StateTable kOrderTable = {
    "ABCZ",
    {"BBZZZZZZZZZZZZZCCAZ", "BBBBBBBBCCCCCCCZZBZ", "BBZZZZZZCCCCCCZCCCZ", "ZZZZZZZZZZZZZZZZZZZ"}};
// 204: A outside a master-control block, B inside.
constexpr StateTable kMasterTable = {
    "ABZ", {"AAAAAAAAAAAAAABZAAA", "BBBBBBBBBBBBBBZABBB", "ZZZZZZZZZZZZZZZZZZZ"}};
// 205: A before END, B after END.
constexpr StateTable kEndTable = {
    "ABZ", {"AAAAAAAAAAAAAAAABAA", "ZZZZZZZZZZZZZZZZZZZ", "ZZZZZZZZZZZZZZZZZZZ"}};

class Lines {
 public:
  Lines(const InstructionList& list, int count) : list_(list), count_(count) {
    classes_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) classes_.push_back(ClassifyLine(list[i]));
  }
  int Count() const { return count_; }
  const std::u16string& operator[](int i) const { return list_[i]; }
  int ClassOf(int i) const { return classes_[static_cast<size_t>(i)]; }

 private:
  const InstructionList& list_;
  int count_;
  std::vector<int> classes_;
};

GrammarResult Fault(int16_t code, int line) { return {code, static_cast<int16_t>(line)}; }

bool Hex3At(std::u16string_view text, size_t pos, int max) {
  if (text.size() < pos + 3) return false;
  const std::u16string_view digits = text.substr(pos, 3);
  return max == 0x7FF ? IsIndex7FF(digits) : IsIndex7F(digits);
}

// " <area><3 digits>" exactly, the digits at most 7FF for M and 07F otherwise.
bool IsOperand(std::u16string_view rest, std::u16string_view areas) {
  if (rest.size() != 5 || rest[0] != u' ' || areas.find(rest[1]) == std::u16string_view::npos)
    return false;
  return Hex3At(rest, 2, rest[1] == u'M' ? 0x7FF : 0x7F);
}

// " T<3 digits> <preset>" (or C) to the end.
bool IsOperandAndPreset(std::u16string_view rest, char16_t area) {
  if (rest.size() < 7 || rest[5] != u' ') return false;
  const std::u16string_view preset = rest.substr(6);
  return IsOperand(rest.substr(0, 5), std::u16string_view(&area, 1)) && !preset.empty() &&
         IsPresetValue(preset);
}

bool OperandFits(int lineClass, std::u16string_view rest) {
  switch (lineClass) {
    case kClassLd:
    case kClassLdNot:
    case kClassAnd:
    case kClassAndNot:
    case kClassOr:
    case kClassOrNot:
      return IsOperand(rest, u"MSTC");
    case kClassOut:
      return IsOperand(rest, u"MS");
    case kClassOutT:
      return IsOperandAndPreset(rest, u'T');
    case kClassOutC:
      return IsOperandAndPreset(rest, u'C');
    case kClassClrC:
      return IsOperand(rest, u"C");
    case kClassSet:
    case kClassRes:
      return IsOperand(rest, u"M");
    case kClassAndStack:
    case kClassOrStack:
    case kClassMcs:
    case kClassMcr:
    case kClassEnd:
      return rest.empty();
    default:
      return false;
  }
}

GrammarResult CheckOperands(const Lines& lines) {
  for (int i = 0; i < lines.Count(); ++i) {
    const std::u16string& line = lines[i];
    if (!line.empty() && line[0] == u'*') continue;
    const std::u16string word = FirstWord(line);
    if (word.empty()) continue;
    // The operand is looked for right after the word's length, as the line stands.
    const std::u16string_view rest = std::u16string_view(line).substr(word.size());
    const int lineClass = ClassifyLine(word);
    if (lineClass > kClassEnd || !OperandFits(lineClass, rest)) return Fault(kCodeBadOperand, i);
  }
  return {};
}

GrammarResult CheckOpenLoads(const Lines& lines) {
  struct Bounds {
    int low, high, change;  // change: +1, 0, -1, or -9 for "back to 0"
  };
  auto boundsOf = [](int lineClass) -> Bounds {
    if (lineClass <= kClassLdNot) return {0, 7, +1};
    if (lineClass <= kClassOrNot) return {1, 8, 0};
    if (lineClass <= kClassOrStack) return {1, 8, -1};
    if (lineClass <= kClassEnd) return {0, 1, -9};
    return {0, 8, 0};
  };
  int open = 0;
  for (int i = 0; i < lines.Count(); ++i) {
    const Bounds b = boundsOf(lines.ClassOf(i));
    if (open < b.low || open > b.high) return Fault(kCodeBadLoadCount, i);
    open = b.change == -9 ? 0 : open + b.change;
  }
  return {};
}

// Runs a state table; |end| is the accepted final state, and |blameBefore| blames
// the line before the one that led to Z (the END check).
GrammarResult RunStates(const Lines& lines, const StateTable& table, char end, int16_t code,
                        bool blameBefore) {
  size_t state = 0;
  for (int i = 0; i < lines.Count(); ++i) {
    const char next = table.next[state][static_cast<size_t>(lines.ClassOf(i) - 1)];
    state = table.states.find(next);
    if (next == 'Z') return Fault(code, blameBefore ? std::max(i - 1, 0) : i);
  }
  if (table.states[state] != end) return Fault(code, lines.Count() - 1);
  return {};
}

int OperandIndex(const std::u16string& line) { return DeviceIndex(SecondWord(line)); }

GrammarResult CheckCounters(const Lines& lines) {
  std::bitset<128> counted, cleared;
  for (int i = 0; i < lines.Count(); ++i) {
    const int lineClass = lines.ClassOf(i);
    if (lineClass != kClassOutC && lineClass != kClassClrC) continue;
    std::bitset<128>& marks = lineClass == kClassOutC ? counted : cleared;
    const size_t index = static_cast<size_t>(OperandIndex(lines[i]) & 0x7F);
    if (marks[index]) return Fault(kCodeCounterMisused, i);
    marks[index] = true;
  }
  for (size_t n = 0; n < 128; ++n) {
    if (counted[n] == cleared[n]) continue;
    for (int i = 0; i < lines.Count(); ++i) {
      const int lineClass = lines.ClassOf(i);
      if ((lineClass == kClassOutC || lineClass == kClassClrC) &&
          static_cast<size_t>(OperandIndex(lines[i]) & 0x7F) == n)
        return Fault(kCodeCounterMisused, i);
    }
  }
  return {};
}

GrammarResult CheckTimers(const Lines& lines) {
  std::bitset<128> driven;
  for (int i = 0; i < lines.Count(); ++i) {
    if (lines.ClassOf(i) != kClassOutT) continue;
    const size_t index = static_cast<size_t>(OperandIndex(lines[i]) & 0x7F);
    if (driven[index]) return Fault(kCodeTimerTwice, i);
    driven[index] = true;
  }
  return {};
}

GrammarResult CheckCoils(const Lines& lines) {
  std::bitset<2048> relays;
  std::bitset<128> specials;
  for (int i = 0; i < lines.Count(); ++i) {
    if (lines.ClassOf(i) != kClassOut) continue;
    const std::u16string operand = SecondWord(lines[i]);
    const size_t index = static_cast<size_t>(DeviceIndex(operand));
    if (operand[0] == u'M' && !relays[index & 0x7FF]) {
      relays[index & 0x7FF] = true;
    } else if (operand[0] == u'S' && !specials[index & 0x7F]) {
      specials[index & 0x7F] = true;
    } else {
      return Fault(kCodeCoilTwice, i);
    }
  }
  return {};
}

}  // namespace

GrammarResult CheckGrammar(const InstructionList& list, int16_t count,
                           const CaptionProgress& caption) {
  caption.Set(caption.Saved + u" - 実行中（命令語文法ﾁｪｯｸ）");
  const Lines lines(list, std::clamp<int>(count, 0, list.Count()));
  GrammarResult result;
  if (lines.Count() == 0) {
    result = Fault(kCodeEmptyProgram, 0);
  } else {
    // Each later check may rely on the earlier ones: operands are well formed
    // (indices in range, OUT operands non-empty) once 201 has passed.
    result = CheckOperands(lines);
    if (result.Ok()) result = CheckOpenLoads(lines);
    if (result.Ok()) result = RunStates(lines, kOrderTable, 'C', kCodeBadOrder, false);
    if (result.Ok()) result = RunStates(lines, kMasterTable, 'A', kCodeMcsMcrUnpaired, false);
    if (result.Ok()) result = RunStates(lines, kEndTable, 'B', kCodeBadEnd, true);
    if (result.Ok()) result = CheckCounters(lines);
    if (result.Ok()) result = CheckTimers(lines);
    if (result.Ok()) result = CheckCoils(lines);
  }
  caption.Restore();
  return result;
}

}  // namespace tavrin
