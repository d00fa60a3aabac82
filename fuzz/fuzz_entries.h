#pragma once
// The fuzzed entry points: each takes one input's bytes as the content of a file of
// its kind and runs it through the readers and everything that follows a read.
// libFuzzer calls them from the fuzzers (clang, TAVRIN_FUZZ); the normal test run
// replays the kept corpus and crash inputs through the same functions. A broken
// promise of the system (a control character in a generated line) aborts, as a
// sanitizer finding does.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tavrin::fuzz {

/// A program file: read, written back and read again, every circuit expanded with
/// and without pictures, the grammar checked, a few scans simulated and the three
/// generators run under two sets of conditions.
void ProgramFile(const uint8_t* data, size_t size);
/// A clipboard file: read.
void ClipFile(const uint8_t* data, size_t size);
/// A conversion-condition file: read, then the three generators run with it over
/// a list that uses every mnemonic.
void ConditionsFile(const uint8_t* data, size_t size);
/// A CSV comment file: imported into an empty list, questions answered Yes.
void CommentFile(const uint8_t* data, size_t size);

/// A help file: read through the loader, every topic rendered (each page well-formed
/// HTML of the renderer's subset) and made plain text, the broken links listed, the
/// index built and filtered and the topics searched with their own titles.
void HelpFile(const uint8_t* data, size_t size);
/// A program file: its cross-reference built and filtered, and tavrin-cli's xref
/// written as a table, as CSV (every record splits into its six fields, one record a
/// place) and as JSON (strict JSON, one object a device, as the table holds them).
void CrossReference(const uint8_t* data, size_t size);
/// A first line of device names (comma-separated, as --watch takes them, but used as
/// they are when they name no device) and a script of device changes, scans, gaps
/// and new selections: a dump written during the run and one from the timing chart's
/// record, each read back strictly and compared with what was sampled.
void ValueChangeDump(const uint8_t* data, size_t size);

/// A test file: read through the loader and by the reader alone, which agree; a
/// refusal names a line of the text and a column of that line (or just past it); an
/// accepted file's cases have unique names free of control characters, and every
/// scan they name lies within them.
void TestFileText(const uint8_t* data, size_t size);
/// A condition as a window takes it: a refusal names a column of the text; an
/// accepted condition's own text reads as the same condition, to the same values.
void Condition(const uint8_t* data, size_t size);
/// A test file that the reader accepts, run by tavrin-cli test on a fixed program
/// with --junit and --coverage json (when its cases are short): the report is
/// well-formed XML with one testcase a case and its suite's count of failures, and
/// the coverage is strict JSON with its lists.
void TestReports(const uint8_t* data, size_t size);

/// The entry of a corpus folder's name ("program", "clip", "conditions", "csv",
/// "help", "xref", "vcd", "ltest", "expr", "reports"), or null for an unknown name.
using Entry = void (*)(const uint8_t*, size_t);
Entry EntryNamed(std::string_view name);

}  // namespace tavrin::fuzz
