// The test file's fuzzed entries: the reader and the condition grammar alone, and a
// whole run of tavrin-cli test with its JUnit report and coverage JSON.

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/safe_replace.h"
#include "base/text.h"
#include "cases/test_file.h"
#include "cli/cli_run.h"
#include "expr/expression.h"
#include "fuzz_entries.h"
#include "fuzz_support.h"
#include "strict_json.h"
#include "xml_check.h"

namespace tavrin::fuzz {
namespace {

// The runs of one input stay short: a file whose cases ask for more is read, not run.
constexpr int64_t kMaxRunScans = 5000;
// What the loader reads at most (larger files it refuses as too large).
constexpr size_t kLoaderBytes = size_t{8} << 20;

// examples/motor_start_stop.lad: a self-holding circuit with its lamps.
constexpr char kProgram[] =
    "#TYPE=LAD0\r\n"
    "#SIZE=5\r\n"
    "AUDNRM000\r\n"
    "BNDLRM001\r\n"
    "LNNLR\r\n"
    "LNNLR\r\n"
    "LNNLR\r\n"
    "LNNLR\r\n"
    "CNNLRM010\r\n"
    "AUDNRM010\r\n"
    "SUNLN\r\n"
    "SNNNN\r\n"
    "SNNNN\r\n"
    "SNNNN\r\n"
    "SNNNN\r\n"
    "SNNNN\r\n"
    "AUDNRM010\r\n"
    "LNNLR\r\n"
    "LNNLR\r\n"
    "LNNLR\r\n"
    "LNNLR\r\n"
    "LNNLR\r\n"
    "CNNLRM020\r\n"
    "BUDNRM010\r\n"
    "LNNLR\r\n"
    "LNNLR\r\n"
    "LNNLR\r\n"
    "LNNLR\r\n"
    "LNNLR\r\n"
    "CNNLRM021\r\n"
    "LUDNR\r\n"
    "LNNLR\r\n"
    "LNNLR\r\n"
    "LNNLR\r\n"
    "LNNLR\r\n"
    "LNNLR\r\n"
    "CNNLR[END]\r\n"
    "#END\r\n"
    "#SIZE=5\r\n"
    "M000\275\300\260\304        \r\n"
    "M001\275\304\257\314\337       \r\n"
    "M010\323\260\300         \r\n"
    "M020\263\335\303\335\327\335\314\337    \r\n"
    "M021\303\262\274\327\335\314\337     \r\n"
    "#END\r\n"
    "#SUM=23723\r\n"
    "\203\202\201[\203^\202\314\216n\223\256\202\306\222\342\216~"
    "\201i\216\251\214\310\225\333\216\235\211\361\230H\201j\r\n";

// The text of the input when it is UTF-8 (a byte order mark left out), as the loader
// decodes it; false otherwise.
bool Utf8Text(const uint8_t* data, size_t size, std::u16string& text) {
  // The bytes are only viewed here; they are copied once, after the whole input has proved to be
  // UTF-8.
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // One leading byte order mark is dropped; a second one would stay in the text.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // Each sequence is decoded only to check it; a zero length means bytes that are not UTF-8, and
  // the whole input is then rejected. An empty input passes with empty text.
  for (std::string_view rest = bytes; !rest.empty();) {
    char32_t code = 0;
    const size_t length = DecodeUtf8Sequence(rest, code);
    if (length == 0) return false;
    rest.remove_prefix(length);
  }
  text = FromUtf8(std::string(bytes));
  return true;
}

// The count of columns of |text| (a character outside the basic plane is one).
int Columns(std::u16string_view text) {
  int columns = 0;
  // A high surrogate followed by any other unit takes both as one column, so u"a\U0001F600" (three
  // units) gives 2; a high surrogate at the very end counts alone.
  for (size_t i = 0; i < text.size(); ++i, ++columns)
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) ++i;
  return columns;
}

// The lines of |text| as the reader ends them (LF, CR LF, CR), each as its columns.
std::vector<int> LineColumns(std::u16string_view text) {
  std::vector<int> lines;
  size_t start = 0;
  for (;;) {
    // find_first_of returns npos once no break is left, and min turns that into the text's end, so
    // the last line runs to the end.
    const size_t end = std::min(text.find_first_of(u"\r\n", start), text.size());
    lines.push_back(Columns(text.substr(start, end - start)));
    // Text that ends in a break gives a last line of zero columns: "a\r\nbc" gives {1, 2}, "a\n"
    // gives {1, 0}, and empty text gives {0}.
    if (end == text.size()) return lines;
    start = end + 1;
    // CR LF counts as one break, while a lone CR or a lone LF each ends a line.
    if (text[end] == u'\r' && start < text.size() && text[start] == u'\n') ++start;
  }
}

void CheckAccepted(const TestFile& file) {
  std::set<std::u16string> names;
  for (const TestCase& testCase : file.Cases) {
    // insert returns false in second for a name already seen, so the later of two cases with the
    // same name is reported.
    if (testCase.Name.empty() || !names.insert(testCase.Name).second)
      Broken("case names are given and unique", ToUtf8(testCase.Name));
    for (char16_t ch : testCase.Name)
      if (IsControlChar(ch))
        Broken("a case name holds no control character", ToUtf8(testCase.Name));
    if (testCase.Scans < 1 || testCase.Scans > kMaxCaseScans) Broken("a case's length is in range");
    for (const TestInput& input : testCase.Inputs)
      if (input.Scan < 1 || input.Scan > testCase.Scans) Broken("an input lies within its case");
    for (const Expectation& expect : testCase.Expectations) {
      // Only At and Range expectations carry scans From and To, which must satisfy 1 <= From <= To
      // <= Scans; other kinds are not checked here.
      const bool ranged =
          expect.What == Expectation::Kind::At || expect.What == Expectation::Kind::Range;
      if (ranged && (expect.From < 1 || expect.From > expect.To || expect.To > testCase.Scans))
        Broken("an expectation's scans lie within its case");
    }
  }
  std::set<std::u16string> properties;
  // Properties without a name are skipped, so several may be unnamed; only the named ones must be
  // unique.
  for (const Property& property : file.Properties)
    if (!property.Name.empty() && !properties.insert(property.Name).second)
      Broken("property names are unique", ToUtf8(property.Name));
}

const std::string& ProgramPath() {
  // The program file is written once per process, on the first call; every later TestReports run
  // points the CLI at the same file.
  static const std::string path = [] {
    const std::string written = ScratchFolder() + "/reports.lad";
    if (!ReplaceFileBytes(FromUtf8(written), kProgram)) Broken("the scratch folder takes a file");
    return written;
  }();
  return path;
}

std::string ReadBack(const std::string& path) {
  // Binary mode returns the bytes unchanged; a file that cannot be opened yields an empty string,
  // which is then handed to the XML check.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CheckJUnit(const std::string& xml, const TestFile& file) {
  std::vector<XmlElement> elements;
  std::string why;
  if (!ReadStrictXml(xml, elements, why)) Broken("the JUnit report is well-formed XML", why);
  size_t cases = 0;
  size_t failures = 0;
  std::string suiteFailures;
  for (const XmlElement& element : elements) {
    // When more than one testsuite element carries failures, the last one read is the one
    // compared.
    if (element.Name == "testsuite" && element.Attribute("failures"))
      suiteFailures = *element.Attribute("failures");
    if (element.Name == "testcase") {
      const std::string* name = element.Attribute("name");
      if (!name || !element.Attribute("classname"))
        Broken("a JUnit testcase has its name and class");
      // Only the first file.Cases.size() testcases must have a name; any extra ones are caught by
      // the count check below.
      if (cases < file.Cases.size() && name->empty())
        Broken("a JUnit testcase keeps its case's name");
      ++cases;
    }
    if (element.Name == "failure") ++failures;
  }
  if (cases != file.Cases.size()) Broken("the JUnit report holds one testcase a case");
  // A missing failures attribute leaves suiteFailures empty, which never equals a decimal count,
  // even "0".
  if (suiteFailures != std::to_string(failures)) Broken("a JUnit testsuite counts its failures");
}

void CheckCoverage(const std::string& out) {
  // The search needs the newline before '{', so the object is looked for after at least one line
  // of other output, and parsing starts at the '{'.
  const size_t start = out.find("\n{");
  if (start == std::string::npos) Broken("tavrin-cli test --coverage json prints an object", out);
  JsonValue root;
  std::string why;
  // The strict parser refuses text after the value, so everything from the brace to the end of out
  // must be one object, apart from blanks.
  if (!ParseStrictJson(std::string_view(out).substr(start + 1), root, why))
    Broken("the coverage JSON is JSON", why);
  for (const char* list : {"circuits", "coils_never_on", "coils_never_off", "set_never_fired",
                           "res_never_fired", "preset_never_reached"}) {
    const JsonValue* member = root.Member(list);
    if (!member || member->Type != JsonValue::Kind::Array)
      Broken("the coverage JSON holds its lists", list);
  }
  // Member("circuits") is not null here, because the loop above has already checked that it is an
  // array.
  for (const JsonValue& circuit : root.Member("circuits")->Items) {
    const JsonValue* row = circuit.Member("row");
    const JsonValue* everTrue = circuit.Member("ever_true");
    const JsonValue* everFalse = circuit.Member("ever_false");
    if (!row || row->Type != JsonValue::Kind::Number || !everTrue ||
        everTrue->Type != JsonValue::Kind::Bool || !everFalse ||
        everFalse->Type != JsonValue::Kind::Bool)
      Broken("a coverage circuit has its row and both marks");
  }
}

}  // namespace

void TestFileText(const uint8_t* data, size_t size) {
  InputFile input(data, size);
  TestFile loaded;
  std::u16string message;
  // The loader opens the input through the in-memory file's path, so its own file reading is
  // exercised too.
  const bool load = LoadTestFile(input.Path(), loaded, message);
  std::u16string text;
  // For input that is not UTF-8, the only promise checked is that the loader refused it.
  if (!Utf8Text(data, size, text)) {
    if (load) Broken("the loader refuses what is not UTF-8");
    return;
  }
  TestFile file;
  TestFileError error;
  const bool parsed = ParseTestFile(text, file, error);
  // Inputs larger than kLoaderBytes are left out of the comparison, because the loader refuses
  // them for size while the reader may still accept them.
  if (size <= kLoaderBytes && parsed != load)
    Broken("the loader accepts what the reader accepts", ToUtf8(message));
  if (parsed) {
    CheckAccepted(file);
    return;
  }
  // A refusal names a place of the text: a line of it, and a column of that line or
  // just past its end.
  const std::vector<int> lines = LineColumns(text);
  if (!file.Cases.empty() || !file.Properties.empty()) Broken("a refused file is left empty");
  if (error.Message.empty()) Broken("a refusal says what was expected");
  // error.Line is 1-based and must name one of the lines LineColumns split the text into.
  if (error.Line < 1 || error.Line > static_cast<int>(lines.size()))
    Broken("a refusal names a line of the file", std::to_string(error.Line));
  // For a line "abc" of 3 columns, columns 1 to 4 pass, 4 being just past the end.
  if (error.Column < 1 || error.Column > lines[error.Line - 1] + 1)
    Broken("a refusal names a column of its line",
           std::to_string(error.Line) + ":" + std::to_string(error.Column));
}

void Condition(const uint8_t* data, size_t size) {
  std::u16string text;
  if (!Utf8Text(data, size, text)) return;
  ParseProblem problem;
  const std::optional<Expression> expression = ParseExpression(text, problem);
  if (!expression) {
    // A condition is one line: a refusal names a column of it (or just past it).
    if (problem.Message.empty()) Broken("a refusal says what was expected");
    // For the six-column text "M000 &", columns 1 to 7 are allowed.
    if (problem.Column < 1 || problem.Column > Columns(text) + 1)
      Broken("a refusal names a column of the condition", std::to_string(problem.Column));
    return;
  }
  // The condition as written again reads as the same condition.
  static const std::unique_ptr<SimMemory> off = std::make_unique<SimMemory>();
  // Setting six devices and an elapsed value of 30 on T000 lets a condition show a different
  // result here than in the all-off memory.
  static const std::unique_ptr<SimMemory> on = [] {
    auto memory = std::make_unique<SimMemory>();
    for (const char16_t* device : {u"M000", u"M001", u"M010", u"T000", u"C000", u"S01F"})
      WriteDevice(*memory, device, true);
    WriteElapsed(*memory, u"T000", 30);
    return memory;
  }();
  ParseProblem again;
  // The round trip must give the same text again and the same result in both memories; otherwise
  // Text() has dropped or changed some of the condition's meaning.
  const std::optional<Expression> reread = ParseExpression(expression->Text(), again);
  if (!reread || reread->Text() != expression->Text())
    Broken("a condition's text reads as itself", ToUtf8(expression->Text()));
  if (reread->Evaluate(*off) != expression->Evaluate(*off) ||
      reread->Evaluate(*on) != expression->Evaluate(*on))
    Broken("a condition's text means what it did", ToUtf8(expression->Text()));
  // The result is discarded; the call is made only so that DeviceValues also runs on the fuzzed
  // condition.
  expression->DeviceValues(*on);
}

void TestReports(const uint8_t* data, size_t size) {
  std::u16string text;
  if (!Utf8Text(data, size, text)) return;
  TestFile file;
  TestFileError error;
  // Files that the reader refuses are not run here.
  if (!ParseTestFile(text, file, error)) return;
  int64_t scans = 0;
  // For example, two cases of 3000 scans each add up to 6000, more than kMaxRunScans, so the file
  // is read but not run.
  for (const TestCase& testCase : file.Cases) scans += testCase.Scans;
  if (scans > kMaxRunScans || size > kLoaderBytes) return;

  InputFile input(data, size);
  const std::string junit = ScratchFolder() + "/reports.xml";
  std::ostringstream out, err;
  // The CLI runs inside this process, with string streams standing in for its standard output and
  // error.
  const int code = cli::RunCli(
      {"test", ProgramPath(), ToUtf8(input.Path()), "--coverage", "json", "--junit", junit}, out,
      err);
  // A failed test is an acceptable outcome, because expectations from the input need not hold for
  // the fixed program; any other exit code means the CLI refused a file the reader accepted.
  if (code != cli::kExitOk && code != cli::kExitTestFailed)
    Broken("tavrin-cli test runs a file the reader accepts", err.str());
  CheckJUnit(ReadBack(junit), file);
  CheckCoverage(out.str());
}

}  // namespace tavrin::fuzz
