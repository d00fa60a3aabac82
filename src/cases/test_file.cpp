/*
 * Parses test files into a TestFile. ParseTestFile cuts the text into lines and gives each one to
 * a FileParser. The parser lexes the line and chooses a statement method by its first word; that
 * method appends to the file or to the case opened last. Scan numbers are checked against a case's
 * length only when the case closes. The first error stops parsing, records a line, column and
 * message, and leaves the file empty. LoadTestFile reads a bounded file, drops a UTF-8 byte order
 * mark, reports bad UTF-8 by line, and then parses.
 */
#include "cases/test_file.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>

#include "base/save_name.h"
#include "base/text.h"
#include "base/text_file.h"
#include "expr/lexer.h"
#include "simrun/force_rules.h"

namespace tavrin {
namespace {

// The user-facing messages, one for each check a statement can fail; each is stored in the error
// with the line and column of the token that failed it.
constexpr char16_t kMsgStatement[] =
    u"文(scans、case、at、when、expect、property、assume、inputs)が必要です。";
constexpr char16_t kMsgCaseFirst[] =
    u"最初の case より前には scans、property、assume、inputs しか書けません。";
constexpr char16_t kMsgBeforeCases[] = u"property、assume、inputs は最初の case より前に書きます。";
constexpr char16_t kMsgPropertyName[] = u"性質名が必要です。";
constexpr char16_t kMsgInputDevice[] = u"入力の M ﾘﾚｰが必要です。";
constexpr char16_t kMsgCaseName[] = u"ｹｰｽ名が必要です。";
constexpr char16_t kMsgCaseNameControl[] = u"ｹｰｽ名に制御文字は書けません。";
constexpr char16_t kMsgScanNumber[] = u"ｽｷｬﾝ番号(1 以上)が必要です。";
constexpr char16_t kMsgScanCount[] = u"ｽｷｬﾝ数(1～1000000)が必要です。";
constexpr char16_t kMsgAfterCount[] = u"ｽｷｬﾝ数(1 以上)が必要です。";
constexpr char16_t kMsgWithinCount[] = u"ｽｷｬﾝ数(0 以上)が必要です。";
constexpr char16_t kMsgInputVerb[] = u"set、hold、release のどれかが必要です。";
constexpr char16_t kMsgEquals[] = u"「=」が必要です。";
constexpr char16_t kMsgRelayValue[] = u"0 か 1 が必要です。";
constexpr char16_t kMsgRelayOnly[] = u"ここに書けるのは M ﾘﾚｰだけです。";
constexpr char16_t kMsgThen[] = u"「then」が必要です。";
constexpr char16_t kMsgAfter[] = u"「after」か行の終わりが必要です。";
constexpr char16_t kMsgExpectForm[] = u"at、from、「->」のどれかが必要です。";
constexpr char16_t kMsgPropertyForm[] =
    u"never、always、reachable か「式 -> within N 式」が必要です。";
constexpr char16_t kMsgTo[] = u"「to」が必要です。";
constexpr char16_t kMsgWithin[] = u"「within」が必要です。";
constexpr char16_t kMsgLineEnd[] = u"行の終わりが必要です。";
constexpr char16_t kMsgRangeOrder[] = u"終わりのｽｷｬﾝが始めのｽｷｬﾝより前です。";
constexpr char16_t kMsgNoCase[] = u"case も property も一つもありません。";
constexpr char16_t kMsgNotUtf8[] = u"UTF-8 のﾃｷｽﾄではありません。";

// Bounds what one file may ask of a run, so that no file makes the runner allocate
// or loop without end.
constexpr size_t kMaxTestFileBytes = size_t{8} << 20;

// Reported by CloseCase with the scan written and the case's final length.
std::u16string ScanBeyond(int64_t scan, int64_t scans) {
  return u"ｽｷｬﾝ " + NumberText(scan) + u" はｹｰｽの長さ " + NumberText(scans) + u" を超えています。";
}

std::u16string DuplicateName(const std::u16string& name) {
  return u"ｹｰｽ名「" + name + u"」はすでにあります。";
}

std::u16string DuplicateProperty(const std::u16string& name) {
  return u"性質名「" + name + u"」はすでにあります。";
}

// The index in |text| of the character at 1-based |column| (a character outside the
// basic plane is one column, as the lexer counts).
size_t ColumnIndex(std::u16string_view text, int column) {
  // Example: for the text 𝄞ab and column 3, the pair moves the index to 2 and the a moves it to 3,
  // which is b. A column past the end gives the text's size.
  size_t index = 0;
  for (int at = 1; at < column && index < text.size(); ++at)
    index += (text[index] >= 0xD800 && text[index] <= 0xDBFF) ? 2 : 1;
  return std::min(index, text.size());
}

// The 1-based column of the character at |index| of |text|, as the lexer counts.
int ColumnAt(std::u16string_view text, size_t index) {
  // The inverse of ColumnIndex: index 3 of 𝄞ab counts the pair as one column and the a as another,
  // giving column 3.
  int column = 1;
  for (size_t at = 0; at < index && at < text.size(); ++column)
    at += (text[at] >= 0xD800 && text[at] <= 0xDBFF) ? 2 : 1;
  return column;
}

// A scan number, or a count, checked at the place it is written; later checks
// against the case's length need the column, so it is kept.
struct Placed {
  // Value has already passed the range check; Column is the 1-based column of its token, used if a
  // later length check fails.
  int64_t Value = 0;
  int Column = 0;
};

// Holds state across lines. The open case is always file_.Cases.back(). defaultScans_ applies to
// cases opened later. scanChecks_ holds the scans named in the open case, and the name sets reject
// repeated names.
class FileParser {
 public:
  FileParser(TestFile& file, TestFileError& error) : file_(file), error_(error) {}

  // tokens_ points at a cursor local to this call, so it is valid only while one line is parsed. A
  // line with no tokens is accepted. property, assume and inputs must come before the first case;
  // at, when and expect must come after it.
  bool Line(std::u16string_view text, int line) {
    line_ = line;
    TokenCursor tokens(LexLine(text));
    tokens_ = &tokens;
    if (tokens.AtEnd()) return true;
    const Token& first = tokens.Peek();
    if (first.Kind != TokenKind::Word) return Fail(first, kMsgStatement);
    const std::u16string verb = LowerWord(first.Text);
    if (verb == u"case") return Case(text);
    if (verb == u"scans") return Scans();
    if (verb == u"property" || verb == u"assume" || verb == u"inputs") {
      if (!file_.Cases.empty()) return Fail(first, kMsgBeforeCases);
      tokens.Next();
      if (verb == u"property") return PropertyStatement(text);
      if (verb == u"assume") return Assume();
      return InputList();
    }
    if (verb != u"at" && verb != u"when" && verb != u"expect") return Fail(first, kMsgStatement);
    if (file_.Cases.empty()) return Fail(first, kMsgCaseFirst);
    tokens.Next();
    if (verb == u"at") return Input();
    if (verb == u"when") return Rule();
    return Expect(text);
  }

  // Runs the open case's scan checks once its length can no longer change. A file with neither a
  // case nor a property is an error at its last line, column 1.
  bool Finish(int lastLine) {
    if (!CloseCase()) return false;
    if (file_.Cases.empty() && file_.Properties.empty()) {
      error_ = {lastLine, 1, kMsgNoCase};
      return false;
    }
    return true;
  }

 private:
  bool Fail(const Token& at, std::u16string message) {
    error_ = {line_, at.Column, std::move(message)};
    return false;
  }
  bool Fail(int line, int column, std::u16string message) {
    error_ = {line, column, std::move(message)};
    return false;
  }

  // Any token left on the line is reported at its own column.
  bool EndOfLine() { return tokens_->AtEnd() || Fail(tokens_->Peek(), kMsgLineEnd); }

  // A token that is not a word is given -1, below every minimum used here (0 or 1), so it always
  // fails. The cursor moves on only when the value is in range; for example, 0 as a scan number
  // fails with kMsgScanNumber.
  std::optional<int64_t> Number(int64_t min, int64_t max, const char16_t* message) {
    const Token& token = tokens_->Peek();
    const int64_t value = token.Kind == TokenKind::Word ? WordNumber(token.Text) : -1;
    if (value < min || value > max) {
      Fail(token, message);
      return std::nullopt;
    }
    tokens_->Next();
    return value;
  }

  // The column is taken before Number consumes the token, so a later length failure points at the
  // number itself.
  std::optional<Placed> ScanNumber() {
    const int column = tokens_->Peek().Column;
    const std::optional<int64_t> scan = Number(1, kMaxCaseScans, kMsgScanNumber);
    if (!scan) return std::nullopt;
    scanChecks_.push_back({line_, column, *scan});
    return Placed{*scan, column};
  }

  // On failure the error column comes from the expression parser's own report, not from the
  // current token.
  std::optional<Expression> Condition() {
    ParseProblem problem;
    std::optional<Expression> expression = ParseExpression(*tokens_, problem);
    if (!expression) Fail(line_, problem.Column, problem.Message);
    return expression;
  }

  // "DEV = V" after set, hold or when ... then: M relays always, T and C elapsed
  // values only where |elapsedToo|, through the forcing dialogs' own rules.
  bool Assignment(bool elapsedToo, std::u16string& device, int32_t& value) {
    const Token& at = tokens_->Peek();
    const std::optional<ForceDialogKind> kind = ForceDialogFor(at.Text);
    if (at.Kind != TokenKind::Word || !kind) return Fail(at, kMsgForceIoFormat);
    if (*kind != ForceDialogKind::SetRes && !elapsedToo) return Fail(at, kMsgRelayOnly);
    const std::u16string address = at.Text;
    tokens_->Next();
    if (!tokens_->Accept(u"=")) return Fail(tokens_->Peek(), kMsgEquals);
    const Token& data = tokens_->Peek();
    ForceCheck check;
    if (*kind == ForceDialogKind::SetRes) {
      // The address is checked first, so a bad relay name is reported at the device even when the
      // value is also wrong. Only a good address reaches the 0 or 1 check on the value.
      check = CheckRelayForce(address, data.Text == u"1");
      if (check.Ok() && data.Text != u"0" && data.Text != u"1") return Fail(data, kMsgRelayValue);
      if (!check.Ok()) return Fail(at, check.Message);
    } else {
      // A non-word token is checked as the text x rather than its own text. A format error points
      // at the device; any other message points at the value.
      check = CheckElapsedForce(*kind, address, data.Kind == TokenKind::Word ? data.Text : u"x");
      if (!check.Ok()) return Fail(check.Message == kMsgForceIoFormat ? at : data, check.Message);
    }
    tokens_->Next();
    // The device is stored in the form CheckRelayForce or CheckElapsedForce gives back, not as
    // written.
    device = check.Number;
    value = check.Value;
    return true;
  }

  // Before the first case this sets the length of cases opened later; after it, the open case's
  // length. A later scans line in the same case replaces an earlier one, and earlier at or within
  // scans are judged against the final value.
  bool Scans() {
    tokens_->Next();
    const std::optional<int64_t> scans = Number(1, kMaxCaseScans, kMsgScanCount);
    if (!scans || !EndOfLine()) return false;
    if (file_.Cases.empty()) {
      defaultScans_ = *scans;
    } else {
      file_.Cases.back().Scans = *scans;
    }
    return true;
  }

  bool Case(std::u16string_view text) {
    // The previous case is closed first, so its scans are judged against its own final length
    // before a new case replaces Cases.back().
    if (!CloseCase()) return false;
    const Token& word = tokens_->Next();
    // The name is the rest of the line as written, up to a comment. A tab separates
    // words as a blank does; any other control character has no place in a name that
    // reports, file names and the window show.
    const size_t nameStart = std::min(text.size(), NameStart(text, word));
    std::u16string rest(text.substr(nameStart));
    const size_t hash = rest.find(u'#');
    if (hash != std::u16string::npos) rest.resize(hash);
    for (size_t i = 0; i < rest.size(); ++i)
      if (IsControlChar(rest[i]) && rest[i] != u'\t')
        return Fail(line_, ColumnAt(text, nameStart + i), kMsgCaseNameControl);
    std::u16string name = TrimBlanks(BlankControls(rest));
    while (!name.empty() && name.back() == u'　') name.pop_back();
    // An empty or repeated name is reported at the token after case.
    if (name.empty()) return Fail(tokens_->Peek(), kMsgCaseName);
    if (!caseNames_.insert(name).second) return Fail(tokens_->Peek(), DuplicateName(name));
    TestCase added;
    added.Name = std::move(name);
    added.Line = line_;
    added.Scans = defaultScans_;
    file_.Cases.push_back(std::move(added));
    // The new case begins with no scans to check.
    scanChecks_.clear();
    return true;
  }

  // Where the text after the word "case" starts: past its four letters.
  static size_t NameStart(std::u16string_view text, const Token& word) {
    // The verb matched case, which is four code units long. The result is clamped to the text by
    // the caller.
    return ColumnIndex(text, word.Column) + 4;
  }

  // The scans named in a case must lie within its length, which a later "scans"
  // line may still set: judged when the case ends.
  bool CloseCase() {
    // Example: if a case holds "at 50 set M1 = 1" and its scans line says 40, the error names scan
    // 50 and length 40 at the line and column of that 50.
    if (file_.Cases.empty()) return true;
    const int64_t scans = file_.Cases.back().Scans;
    for (const ScanCheck& check : scanChecks_)
      if (check.Scan > scans) return Fail(check.Line, check.Column, ScanBeyond(check.Scan, scans));
    return true;
  }

  // set accepts M relays and T or C elapsed values, while hold accepts M relays only. release
  // takes either all or one M relay and leaves Value at its default; What keeps its default for
  // set.
  bool Input() {
    const std::optional<Placed> scan = ScanNumber();
    if (!scan) return false;
    TestInput input;
    input.Scan = scan->Value;
    input.Line = line_;
    const Token& verb = tokens_->Peek();
    if (tokens_->Accept(u"set")) {
      if (!Assignment(true, input.Device, input.Value)) return false;
    } else if (tokens_->Accept(u"hold")) {
      input.What = TestInput::Kind::Hold;
      if (!Assignment(false, input.Device, input.Value)) return false;
    } else if (tokens_->Accept(u"release")) {
      input.What = TestInput::Kind::Release;
      if (tokens_->Accept(u"all")) {
        input.What = TestInput::Kind::ReleaseAll;
      } else {
        const Token& at = tokens_->Peek();
        const ForceCheck check = CheckRelayForce(at.Text, true);
        if (at.Kind != TokenKind::Word || !check.Ok()) return Fail(at, kMsgRelayOnly);
        input.Device = check.Number;
        tokens_->Next();
      }
    } else {
      return Fail(verb, kMsgInputVerb);
    }
    if (!EndOfLine()) return false;
    file_.Cases.back().Inputs.push_back(std::move(input));
    return true;
  }

  bool Rule() {
    std::optional<Expression> when = Condition();
    if (!when) return false;
    if (!tokens_->Accept(u"then")) return Fail(tokens_->Peek(), kMsgThen);
    // After starts at 1, so a rule without an after clause is given 1.
    PlantRule rule{std::move(*when), {}, 0, 1, line_};
    if (!Assignment(false, rule.Device, rule.Value)) return false;
    if (!tokens_->AtEnd()) {
      if (!tokens_->Accept(u"after")) return Fail(tokens_->Peek(), kMsgAfter);
      const std::optional<int64_t> after = Number(1, kMaxCaseScans, kMsgAfterCount);
      if (!after || !EndOfLine()) return false;
      rule.After = *after;
    }
    file_.Cases.back().Rules.push_back(std::move(rule));
    return true;
  }

  bool Expect(std::u16string_view text) {
    Expectation expect;
    expect.Line = line_;
    // Text keeps the whole statement as written, up to any comment and with blanks trimmed.
    std::u16string statement = TrimBlanks(BlankControls(text));
    const size_t hash = statement.find(u'#');
    if (hash != std::u16string::npos) statement = TrimBlanks(statement.substr(0, hash));
    expect.Text = std::move(statement);
    // always and never take a bare condition. Otherwise the statement must be a point (at N), a
    // range (from A to B), or a trigger followed by -> within N and a second condition.
    if (tokens_->Accept(u"always")) {
      expect.What = Expectation::Kind::Always;
    } else if (tokens_->Accept(u"never")) {
      expect.What = Expectation::Kind::Never;
    }
    std::optional<Expression> condition = Condition();
    if (!condition) return false;
    if (expect.What == Expectation::Kind::At) {
      if (tokens_->Accept(u"at")) {
        const std::optional<Placed> scan = ScanNumber();
        if (!scan) return false;
        expect.From = expect.To = scan->Value;
      } else if (tokens_->Accept(u"from")) {
        expect.What = Expectation::Kind::Range;
        const std::optional<Placed> from = ScanNumber();
        if (!from) return false;
        if (!tokens_->Accept(u"to")) return Fail(tokens_->Peek(), kMsgTo);
        const std::optional<Placed> to = ScanNumber();
        if (!to) return false;
        // Example: "from 5 to 3" fails at the column of the 3. Equal ends form a one-scan range.
        if (to->Value < from->Value) return Fail(line_, to->Column, kMsgRangeOrder);
        expect.From = from->Value;
        expect.To = to->Value;
      } else if (tokens_->Accept(u"->")) {
        expect.What = Expectation::Kind::Within;
        if (!tokens_->Accept(u"within")) return Fail(tokens_->Peek(), kMsgWithin);
        const std::optional<int64_t> scans = Number(0, kMaxCaseScans, kMsgWithinCount);
        if (!scans) return false;
        expect.Scans = *scans;
        // The first expression becomes the trigger, and the condition read after within N becomes
        // the one to hold.
        expect.Trigger = std::move(*condition);
        condition = Condition();
        if (!condition) return false;
      } else {
        return Fail(tokens_->Peek(), kMsgExpectForm);
      }
    }
    if (!EndOfLine()) return false;
    expect.Condition = std::move(*condition);
    file_.Cases.back().Expectations.push_back(std::move(expect));
    return true;
  }

  // "property [NAME:] BODY", the cursor after "property". The name runs to the first
  // colon (half or full width) of the line; BODY is "never EXPR", "always EXPR",
  // "reachable EXPR" or "EXPR -> within N EXPR".
  bool PropertyStatement(std::u16string_view text) {
    Property property;
    property.Line = line_;
    const Token& start = tokens_->Peek();
    size_t colon = 0;
    // The lexer gives a colon as a Bad token. colon holds the index plus 1, so that 0 means no
    // name was written.
    for (size_t ahead = 0; tokens_->Peek(ahead).Kind != TokenKind::End; ++ahead) {
      const Token& token = tokens_->Peek(ahead);
      if (token.Kind == TokenKind::Bad && (token.Text == u":" || token.Text == u"：")) {
        colon = ahead + 1;
        break;
      }
    }
    if (colon != 0) {
      const Token& mark = tokens_->Peek(colon - 1);
      const size_t from = ColumnIndex(text, start.Column);
      // The name is the raw text from the first token up to the colon. Leading and trailing
      // full-width blanks are stripped along with ordinary blanks.
      std::u16string name(text.substr(from, ColumnIndex(text, mark.Column) - from));
      name = TrimBlanks(BlankControls(name));
      while (!name.empty() && name.back() == u'　') name.pop_back();
      while (!name.empty() && name.front() == u'　') name.erase(name.begin());
      if (name.empty()) return Fail(mark, kMsgPropertyName);
      if (!propertyNames_.insert(name).second) return Fail(start, DuplicateProperty(name));
      property.Name = std::move(name);
      // The cursor skips every token up to and including the colon, so the body starts right after
      // it.
      for (size_t i = 0; i < colon; ++i) tokens_->Next();
    }
    const size_t body = tokens_->Position();
    if (tokens_->Accept(u"never")) {
      property.What = Property::Kind::Never;
    } else if (tokens_->Accept(u"always")) {
      property.What = Property::Kind::Always;
    } else if (tokens_->Accept(u"reachable")) {
      property.What = Property::Kind::Reachable;
    } else {
      // With no keyword, the body must take the trigger form, EXPR -> within N EXPR.
      property.What = Property::Kind::Within;
    }
    std::optional<Expression> condition = Condition();
    if (!condition) return false;
    if (property.What == Property::Kind::Within) {
      if (!tokens_->Accept(u"->")) return Fail(tokens_->Peek(), kMsgPropertyForm);
      if (!tokens_->Accept(u"within")) return Fail(tokens_->Peek(), kMsgWithin);
      const std::optional<int64_t> scans = Number(0, kMaxCaseScans, kMsgWithinCount);
      if (!scans) return false;
      property.Scans = *scans;
      property.Trigger = std::move(*condition);
      condition = Condition();
      if (!condition) return false;
    }
    if (!EndOfLine()) return false;
    property.Condition = std::move(*condition);
    // Text holds the body alone, from the token after the name, which keeps the name out of it.
    property.Text = tokens_->TextSince(body);
    file_.Properties.push_back(std::move(property));
    return true;
  }

  bool Assume() {
    std::optional<Expression> condition = Condition();
    if (!condition || !EndOfLine()) return false;
    // Each assumption keeps its line for later reports.
    file_.Assumptions.push_back({std::move(*condition), line_});
    return true;
  }

  // "inputs DEV ...": one or more M relays, written before every scan by the prover.
  bool InputList() {
    // At least one relay is required.
    if (tokens_->AtEnd()) return Fail(tokens_->Peek(), kMsgInputDevice);
    while (!tokens_->AtEnd()) {
      const Token& at = tokens_->Peek();
      const ForceCheck check = CheckRelayForce(at.Text, true);
      if (at.Kind != TokenKind::Word || !check.Ok()) return Fail(at, kMsgRelayOnly);
      tokens_->Next();
      std::vector<std::u16string>& inputs = file_.Inputs;
      // A relay named twice, on one line or across lines, is kept once, in the order first
      // written.
      if (std::find(inputs.begin(), inputs.end(), check.Number) == inputs.end())
        inputs.push_back(check.Number);
    }
    return true;
  }

  // One scan to check against the case's length when it closes.
  struct ScanCheck {
    int Line = 0;
    int Column = 0;
    int64_t Scan = 0;
  };

  TestFile& file_;
  TestFileError& error_;
  TokenCursor* tokens_ = nullptr;
  int line_ = 0;
  // Cases opened before any scans line get kDefaultCaseScans.
  int64_t defaultScans_ = kDefaultCaseScans;
  std::vector<ScanCheck> scanChecks_;
  // The names so far, so that a new one is checked in constant time: a file of many
  // cases reads in time linear in its length.
  std::unordered_set<std::u16string> caseNames_;
  std::unordered_set<std::u16string> propertyNames_;
};

// The line of the first byte that is not part of well-formed UTF-8, or 0 when all is.
// Lines end as ParseTestFile ends them.
int FirstBadUtf8Line(std::string_view bytes) {
  // A CR followed by LF counts as one line end. Example: for the bytes a CR LF b followed by the
  // byte FF, the result is 2.
  int line = 1;
  char32_t previous = 0;
  while (!bytes.empty()) {
    char32_t code = 0;
    const size_t length = DecodeUtf8Sequence(bytes, code);
    if (length == 0) return line;
    if (code == U'\r' || (code == U'\n' && previous != U'\r')) ++line;
    previous = code;
    bytes.remove_prefix(length);
  }
  return 0;
}

}  // namespace

// Any earlier content of file and error is discarded first.
bool ParseTestFile(std::u16string_view text, TestFile& file, TestFileError& error) {
  file = {};
  error = {};
  FileParser parser(file, error);
  int line = 0;
  size_t start = 0;
  // A line ends at LF, at CR LF, or at CR alone (as older editors write).
  while (start <= text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    ++line;
    if (!parser.Line(text.substr(start, end - start), line)) {
      // The file is emptied on failure, so a caller never sees half of a file.
      file = {};
      return false;
    }
    start = end + 1;
    if (end < text.size() && text[end] == u'\r' && start < text.size() && text[start] == u'\n')
      ++start;
  }
  if (!parser.Finish(line)) {
    file = {};
    return false;
  }
  return true;
}

// The file name, then the line number, then the column number, each followed by its label, and
// then the message.
std::u16string TestFileErrorText(std::u16string_view fileName, const TestFileError& error) {
  return std::u16string(fileName) + u" の " + NumberText(error.Line) + u" 行 " +
         NumberText(error.Column) + u" 桁目: " + error.Message;
}

bool LoadTestFile(const std::u16string& path, TestFile& file, std::u16string& error) {
  file = {};
  std::string bytes;
  // The read is bounded by kMaxTestFileBytes. A file that is too large gets its own message; every
  // other read failure gets the same one.
  const ReadFailure failure = ReadRegularFile(path, kMaxTestFileBytes, bytes);
  const std::u16string name = FileNameOf(path);
  if (failure != ReadFailure::kNone) {
    error = failure == ReadFailure::kTooLarge ? name + u" は大きすぎます。"
                                              : name + u" を読み込めません。";
    return false;
  }
  // The byte order mark is dropped before the UTF-8 check, so it is neither counted as text nor
  // reported.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  // Bad UTF-8 is reported by line, at column 1, before FromUtf8 converts the bytes.
  if (const int bad = FirstBadUtf8Line(bytes); bad != 0) {
    error = TestFileErrorText(name, {bad, 1, kMsgNotUtf8});
    return false;
  }
  TestFileError problem;
  if (!ParseTestFile(FromUtf8(bytes), file, problem)) {
    error = TestFileErrorText(name, problem);
    return false;
  }
  return true;
}

// Only a final .lad after the last slash is removed, in any letter case, before the extension is
// added. Example: dir/run.LAD gives dir/run followed by kTestFileExtension, while a.txt keeps
// .txt.
std::u16string DefaultTestFilePath(std::u16string_view programPath) {
  std::u16string path(programPath);
  const size_t slash = path.rfind(u'/');
  const size_t dot = path.rfind(u'.');
  if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash) &&
      LowerWord(path.substr(dot)) == u".lad")
    path.resize(dot);
  return path + kTestFileExtension;
}

}  // namespace tavrin
