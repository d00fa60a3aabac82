#pragma once
// A test file: named cases for one ladder program, each a run from a new start
// with its inputs, plant rules and expectations. Read from text as a whole or not
// at all: a file with one bad line runs nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expr/expression.h"

namespace tavrin {

/// The extension of a program's own test file (NAME.lad -> NAME.ltest).
constexpr char16_t kTestFileExtension[] = u".ltest";
/// The length of a case that names none, where the file names no default.
constexpr int64_t kDefaultCaseScans = 100;
constexpr int64_t kMaxCaseScans = 1000000;

/// A value put in before a scan, as the forcing dialogs put it.
struct TestInput {
  enum class Kind : uint8_t { Set, Hold, Release, ReleaseAll };
  Kind What = Kind::Set;
  int64_t Scan = 1;
  std::u16string Device;  // normalised; M, or T/C for an elapsed value (Set only)
  int32_t Value = 0;
  int Line = 0;
};

/// Whenever When turns true after scan s, Device is written Value before scan s + After.
struct PlantRule {
  Expression When;
  std::u16string Device;
  int32_t Value = 0;
  int64_t After = 1;
  int Line = 0;
};

struct Expectation {
  enum class Kind : uint8_t { At, Range, Always, Never, Within };
  Kind What = Kind::At;
  Expression Condition;  // Within: what must follow
  Expression Trigger;    // Within: the event
  int64_t From = 0;      // At, Range: the scans checked
  int64_t To = 0;
  int64_t Scans = 0;  // Within: the number of scans allowed
  int Line = 0;
  std::u16string Text;  // the statement as written, for messages
};

struct TestCase {
  std::u16string Name;
  int Line = 0;
  int64_t Scans = kDefaultCaseScans;
  std::vector<TestInput> Inputs;  // in file order
  std::vector<PlantRule> Rules;
  std::vector<Expectation> Expectations;
};

/// A property of the program over every run from a new start, for the prover
/// (tavrin-cli prove) rather than for a run of scans.
struct Property {
  enum class Kind : uint8_t { Never, Always, Within, Reachable };
  Kind What = Kind::Never;
  std::u16string Name;   // as written before the colon; empty when none is given
  Expression Condition;  // Within: what must follow
  Expression Trigger;    // Within: the event
  int64_t Scans = 0;     // Within: the number of scans allowed
  int Line = 0;
  /// The statement after "property" and the name, its words separated by one blank:
  /// "never M010 and M011", "M001 -> within 0 not M010", "reachable M020".
  std::u16string Text;
};

/// A condition the prover takes to hold as every scan starts, the inputs in place.
struct Assumption {
  Expression Condition;
  int Line = 0;
};

struct TestFile {
  std::vector<TestCase> Cases;
  std::vector<Property> Properties;
  std::vector<Assumption> Assumptions;
  /// The M relays named by "inputs" statements, normalised, each once. Empty when
  /// none is written: the prover then takes every M relay the program reads and no
  /// instruction writes.
  std::vector<std::u16string> Inputs;
};

/// Where a file was refused: 1-based line and column, and what was expected there.
struct TestFileError {
  int Line = 0;
  int Column = 0;
  std::u16string Message;
};

/// Reads |text| (the whole file, without a byte order mark). False with |error|
/// set at the first problem; |file| is then left empty.
bool ParseTestFile(std::u16string_view text, TestFile& file, TestFileError& error);

/// "NAME の L 行 C 桁目: MESSAGE" for a refusal of the file named |fileName|.
std::u16string TestFileErrorText(std::u16string_view fileName, const TestFileError& error);

/// Reads the test file at |path| (UTF-8, at most a few megabytes). False with
/// |error| set when it cannot be read, is not UTF-8 or does not parse.
bool LoadTestFile(const std::u16string& path, TestFile& file, std::u16string& error);

/// The test file of the program at |programPath|: its .lad (any case) replaced by
/// .ltest, or .ltest added.
std::u16string DefaultTestFilePath(std::u16string_view programPath);

}  // namespace tavrin
