#pragma once
// Conditions over the simulated devices, one grammar for every feature that takes
// them (test files, stop conditions, properties):
//
//   EXPR   := TERM { or TERM }          (| for or)
//   TERM   := FACTOR { and FACTOR }     (& for and)
//   FACTOR := not FACTOR | ( EXPR ) | DEV | DEV = 0|1 | DEV != 0|1  (! for not)
//           | elapsed(DEV) OP NUMBER    OP: = != < <= > >=
//
// A device alone is its contact (an M or S relay, a timer's or counter's coil), read
// as the ladder shows it after a scan.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/sim_memory.h"

namespace tavrin {

class TokenCursor;

enum class ExprKind : uint8_t { Bit, Elapsed, Not, And, Or };
enum class CompareOp : uint8_t { Eq, Ne, Lt, Le, Gt, Ge };

struct ExprNode {
  ExprKind Kind = ExprKind::Bit;
  std::u16string Device;  // Bit, Elapsed: the normalised I/O number
  CompareOp Op = CompareOp::Eq;
  int32_t Value = 0;  // Elapsed: the number compared with
  SimValueRef Place;  // Bit, Elapsed: where the value lies in any memory record
  int32_t Left = -1;  // Not: the operand; And, Or: the operands
  int32_t Right = -1;
};

/// Where a condition stops being read, and what was expected there.
struct ParseProblem {
  int Column = 1;
  std::u16string Message;
};

class Expression {
 public:
  /// True after the scan that left |memory| as it is.
  bool Evaluate(const SimMemory& memory) const { return Eval(memory, root_); }

  /// The nodes, the root last; for features that translate a condition elsewhere.
  const std::vector<ExprNode>& Nodes() const { return nodes_; }
  int32_t Root() const { return root_; }
  /// The condition as written, its words separated by one blank.
  const std::u16string& Text() const { return text_; }

  /// Each device the condition reads, once, in the order written, with its value
  /// in |memory|: "M010=1", "elapsed(T000)=25". What a failure message shows.
  std::u16string DeviceValues(const SimMemory& memory) const;

 private:
  friend class ExpressionParser;
  bool Eval(const SimMemory& memory, int32_t node) const;

  std::vector<ExprNode> nodes_;
  int32_t root_ = -1;
  std::u16string text_;
};

/// Reads one condition from |tokens|, leaving the cursor after it. Nothing on
/// failure, with |problem| set.
std::optional<Expression> ParseExpression(TokenCursor& tokens, ParseProblem& problem);

/// Reads |text| as one whole condition.
std::optional<Expression> ParseExpression(std::u16string_view text, ParseProblem& problem);

}  // namespace tavrin
