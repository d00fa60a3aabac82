/*
 * Parses a condition into a flat vector of nodes and evaluates it against simulated memory.
 * ExpressionParser descends from Or through And and Factor to Primary, and each level adds its
 * node through Add only after its operands, so every operand index is lower than its user's and
 * the root comes last. Any failure writes the column and message into the caller's ParseProblem
 * and comes back up as -1, and Parse then gives nothing. Eval walks from root_ by operand indices,
 * and DeviceValues lists the leaf devices.
 */
#include "expr/expression.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "expr/lexer.h"
#include "model/io_number.h"

namespace tavrin {

constexpr char16_t kMsgExprExpected[] = u"条件(ﾃﾞﾊﾞｲｽ、not、「(」)が必要です。";
constexpr char16_t kMsgCloseExpected[] = u"「)」が必要です。";
constexpr char16_t kMsgDeviceExpected[] = u"Ｉ／Ｏ番号が必要です。";
constexpr char16_t kMsgDeviceRange[] = u"Ｉ／Ｏ番号の書式に誤りがあります。";
constexpr char16_t kMsgBitValue[] = u"0 か 1 が必要です。";
constexpr char16_t kMsgCompareExpected[] = u"比較(= != < <= > >=)が必要です。";
constexpr char16_t kMsgElapsedNumber[] = u"経過値(0～65535)が必要です。";
constexpr char16_t kMsgElapsedDevice[] = u"経過値を持つのは T と C だけです。";
constexpr char16_t kMsgTooLong[] = u"条件が長すぎます。";

// Bounds the parser's and the evaluation's recursion whatever a file holds.
constexpr size_t kMaxNodes = 1000;

class ExpressionParser {
 public:
  ExpressionParser(TokenCursor& tokens, ParseProblem& problem)
      : tokens_(tokens), problem_(problem) {}

  std::optional<Expression> Parse() {
    // The position is taken before parsing so that TextSince rebuilds only this condition's words,
    // even when the cursor holds a whole statement line.
    const size_t start = tokens_.Position();
    const int32_t root = Or();
    if (root < 0) return std::nullopt;
    expr_.root_ = root;
    expr_.text_ = tokens_.TextSince(start);
    return std::move(expr_);
  }

 private:
  int32_t Add(ExprNode node) {
    // The limit is checked before the push, so a condition needing more than kMaxNodes nodes fails
    // at the token reached, and the -1 passes up through every caller.
    if (expr_.nodes_.size() >= kMaxNodes) return Fail(tokens_.Peek(), kMsgTooLong);
    expr_.nodes_.push_back(std::move(node));
    return static_cast<int32_t>(expr_.nodes_.size() - 1);
  }

  int32_t Fail(const Token& at, const char16_t* message) {
    problem_ = {at.Column, message};
    return -1;
  }

  int32_t Binary(ExprKind kind, int32_t left, int32_t right) {
    ExprNode node;
    node.Kind = kind;
    node.Left = left;
    node.Right = right;
    return Add(std::move(node));
  }

  int32_t Or() {
    int32_t left = And();
    // Or loops over And results, so and binds tighter: a or b and c becomes Or(a, And(b, c)), and
    // a or b or c becomes Or(Or(a, b), c).
    while (left >= 0 && (tokens_.Accept(u"or") || tokens_.Accept(u"|"))) {
      const int32_t right = And();
      if (right < 0) return -1;
      left = Binary(ExprKind::Or, left, right);
    }
    return left;
  }

  int32_t And() {
    int32_t left = Factor();
    while (left >= 0 && (tokens_.Accept(u"and") || tokens_.Accept(u"&"))) {
      const int32_t right = Factor();
      if (right < 0) return -1;
      left = Binary(ExprKind::And, left, right);
    }
    return left;
  }

  int32_t Not(int32_t operand) {
    ExprNode node;
    node.Kind = ExprKind::Not;
    node.Left = operand;
    return Add(std::move(node));
  }

  int32_t Factor() {
    // depth_ counts the Factor calls still open; each not and each parenthesis enters Factor
    // again, so very deep nesting fails here before recursion goes further.
    if (++depth_ > kMaxNodes) return Fail(tokens_.Peek(), kMsgTooLong);
    const int32_t node = Primary();
    --depth_;
    return node;
  }

  int32_t Primary() {
    if (tokens_.Accept(u"not") || tokens_.Accept(u"!")) {
      const int32_t operand = Factor();
      return operand < 0 ? -1 : Not(operand);
    }
    if (tokens_.Accept(u"(")) {
      const int32_t inner = Or();
      if (inner < 0) return -1;
      if (!tokens_.Accept(u")")) return Fail(tokens_.Peek(), kMsgCloseExpected);
      return inner;
    }
    const Token& word = tokens_.Peek();
    // elapsed is taken as the function only when ( follows; the word alone goes on to Bit and is
    // judged as a device there.
    if (word.Kind == TokenKind::Word && LowerWord(word.Text) == u"elapsed" &&
        tokens_.Peek(1).Text == u"(")
      return Elapsed();
    return Bit();
  }

  // The normalised I/O number at the cursor, or empty with the problem set.
  std::u16string Device() {
    const Token& token = tokens_.Peek();
    if (token.Kind != TokenKind::Word) {
      Fail(token, kMsgExprExpected);
      return {};
    }
    std::u16string device = ValidateIo(token.Text);
    if (device.empty()) {
      // A word that is no I/O number at all is a missing condition; an area letter
      // with a bad or out-of-range number is a wrong I/O number.
      const bool looksLikeIo =
          !NormalizeIo(token.Text).empty() ||
          (token.Text.size() > 1 &&
           std::u16string_view(u"MSTCmstc").find(token.Text[0]) != std::u16string_view::npos);
      Fail(token, looksLikeIo ? kMsgDeviceRange : kMsgExprExpected);
      return {};
    }
    tokens_.Next();
    return device;
  }

  int32_t Bit() {
    ExprNode node;
    node.Device = Device();
    if (node.Device.empty()) return -1;
    // The place is resolved once here against Layout, so evaluation only reads at an offset.
    node.Place = ResolveShown(Layout(), node.Device);
    bool negate = false;
    // negate starts as whether != was written, and a 0 flips it: M0 = 1 stays plain, M0 = 0 and M0
    // != 1 become Not(M0), and M0 != 0 flips back to plain.
    if (tokens_.Accept(u"=") || (negate = tokens_.Accept(u"!="))) {
      const Token& value = tokens_.Peek();
      if (value.Text != u"0" && value.Text != u"1") return Fail(value, kMsgBitValue);
      tokens_.Next();
      if (value.Text == u"0") negate = !negate;
    }
    const int32_t bit = Add(std::move(node));
    return negate ? Not(bit) : bit;
  }

  int32_t Elapsed() {
    tokens_.Next();  // elapsed
    tokens_.Next();  // (
    const Token& at = tokens_.Peek();
    ExprNode node;
    node.Kind = ExprKind::Elapsed;
    node.Device = Device();
    if (node.Device.empty()) return -1;
    // The device is already normalised, so only its first letter is checked; at was taken before
    // Device stepped over the word, so the message points at it.
    if (node.Device[0] != u'T' && node.Device[0] != u'C') return Fail(at, kMsgElapsedDevice);
    node.Place = ResolveElapsed(Layout(), node.Device);
    if (!tokens_.Accept(u")")) return Fail(tokens_.Peek(), kMsgCloseExpected);
    static constexpr std::pair<std::u16string_view, CompareOp> kOps[] = {
        {u"=", CompareOp::Eq},  {u"!=", CompareOp::Ne}, {u"<", CompareOp::Lt},
        {u"<=", CompareOp::Le}, {u">", CompareOp::Gt},  {u">=", CompareOp::Ge}};
    // find_if stops at the first Accept that succeeds, which also steps over the token. The lexer
    // joins <=, >= and != into one symbol and Accept compares whole texts, so < never matches the
    // start of <=.
    const auto op = std::find_if(std::begin(kOps), std::end(kOps),
                                 [&](const auto& entry) { return tokens_.Accept(entry.first); });
    if (op == std::end(kOps)) return Fail(tokens_.Peek(), kMsgCompareExpected);
    node.Op = op->second;
    const Token& number = tokens_.Peek();
    // WordNumber gives -1 for anything but plain digits, so 12a fails as 65536 does, and the range
    // check keeps the later cast to int32_t exact.
    const int64_t value = WordNumber(number.Text);
    if (number.Kind != TokenKind::Word || value < 0 || value > 65535)
      return Fail(number, kMsgElapsedNumber);
    tokens_.Next();
    node.Value = static_cast<int32_t>(value);
    return Add(std::move(node));
  }

  // Places are offsets within the record, the same in every record.
  static const SimMemory& Layout() {
    // Built once on first use and kept for the rest of the run; only its layout is used for
    // resolving places.
    static const SimMemory* const layout = new SimMemory;
    return *layout;
  }

  TokenCursor& tokens_;
  ParseProblem& problem_;
  Expression expr_;
  size_t depth_ = 0;
};

bool Expression::Eval(const SimMemory& memory, int32_t index) const {
  const ExprNode& node = nodes_[static_cast<size_t>(index)];
  switch (node.Kind) {
    case ExprKind::Bit:
      return node.Place.Read(memory) != 0;
    case ExprKind::Elapsed: {
      const int value = node.Place.Read(memory);
      switch (node.Op) {
        case CompareOp::Eq:
          return value == node.Value;
        case CompareOp::Ne:
          return value != node.Value;
        case CompareOp::Lt:
          return value < node.Value;
        case CompareOp::Le:
          return value <= node.Value;
        case CompareOp::Gt:
          return value > node.Value;
        case CompareOp::Ge:
          return value >= node.Value;
      }
      return false;
    }
    case ExprKind::Not:
      // Recursion follows operand indices, so its depth cannot exceed the node count the parser
      // allowed.
      return !Eval(memory, node.Left);
    case ExprKind::And:
      return Eval(memory, node.Left) && Eval(memory, node.Right);
    case ExprKind::Or:
      return Eval(memory, node.Left) || Eval(memory, node.Right);
  }
  return false;
}

std::u16string Expression::DeviceValues(const SimMemory& memory) const {
  // Nodes are stored operands first, so their order is the order written.
  std::u16string text;
  // seen holds the names already written: M010 read twice appears once, while elapsed(T000) and
  // T000 are different names and both appear.
  std::vector<std::u16string> seen;
  for (const ExprNode& node : nodes_) {
    if (node.Kind != ExprKind::Bit && node.Kind != ExprKind::Elapsed) continue;
    std::u16string name =
        node.Kind == ExprKind::Elapsed ? u"elapsed(" + node.Device + u")" : node.Device;
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    if (!text.empty()) text += u", ";
    text += name + u"=" + NumberText(node.Place.Read(memory));
    seen.push_back(std::move(name));
  }
  return text;
}

std::optional<Expression> ParseExpression(TokenCursor& tokens, ParseProblem& problem) {
  return ExpressionParser(tokens, problem).Parse();
}

std::optional<Expression> ParseExpression(std::u16string_view text, ParseProblem& problem) {
  TokenCursor tokens(LexLine(text));
  std::optional<Expression> expression = ParseExpression(tokens, problem);
  // Anything left before End is rejected at the first extra token's column, so M0 M1 fails instead
  // of being read as M0.
  if (expression && !tokens.AtEnd()) {
    problem = {tokens.Peek().Column, u"条件の終わりに余分な語があります。"};
    return std::nullopt;
  }
  return expression;
}

}  // namespace tavrin
