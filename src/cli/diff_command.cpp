// diff: the structural comparison of two programs, or with --behaviour the
// comparison of what they do on the same inputs.

#include <limits>
#include <memory>
#include <ostream>

#include "base/text.h"
#include "cases/test_file.h"
#include "cli/cli_args.h"
#include "cli/cli_program.h"
#include "cli/cli_run.h"
#include "cli/commands.h"
#include "cli/json_layout.h"
#include "cli/sim_session.h"
#include "compare/behaviour_compare.h"
#include "compare/diff_text.h"
#include "compare/program_compare.h"
#include "model/ladder_program.h"

namespace tavrin::cli {
namespace {

// Upper bound for --scans, the same 1000000 its usage message states.
constexpr long long kMaxBehaviourScans = 1000000;

// Maps each CircuitChange to the value of a circuit's "change" member. The empty string after the
// switch covers any value outside the enumerators.
const char* ChangeKey(CircuitChange kind) {
  switch (kind) {
    case CircuitChange::Matched:
      return "matched";
    case CircuitChange::Moved:
      return "moved";
    case CircuitChange::Changed:
      return "changed";
    case CircuitChange::Inserted:
      return "inserted";
    case CircuitChange::Deleted:
      return "deleted";
  }
  return "";
}

// Does the same for comment changes, giving the "change" member of each comment entry.
const char* CommentKey(CommentChange kind) {
  switch (kind) {
    case CommentChange::Added:
      return "added";
    case CommentChange::Removed:
      return "removed";
    case CommentChange::Changed:
      return "changed";
  }
  return "";
}

// A row range as its first row and its row count, used for both the a and b sides of a circuit.
Json RowsJson(const RowRange& rows) { return {{"first", rows.First}, {"rows", rows.Rows}}; }

// Writes the structural diff as one JSON object. It holds each circuit from CircuitChanges with
// its kind, its old (a) and new (b) row ranges and its differing cells. It also holds each comment
// difference by I/O, and whether the program comment changed.
void PrintStructureJson(std::ostream& out, const ProgramDiff& diff) {
  Json circuits = Json::array();
  for (const CircuitDifference* circuit : diff.CircuitChanges()) {
    Json cells = Json::array();
    for (const auto& cell : circuit->Cells)
      cells.push_back({{"row", cell.Row}, {"column", cell.Column}});
    circuits.push_back({{"change", ChangeKey(circuit->Kind)},
                        {"a", RowsJson(circuit->Old)},
                        {"b", RowsJson(circuit->New)},
                        {"cells", cells}});
  }
  Json comments = Json::array();
  for (const CommentDifference& comment : diff.Comments)
    comments.push_back({{"change", CommentKey(comment.Kind)},
                        {"io", ToUtf8(comment.Io)},
                        {"a", ToUtf8(comment.Old)},
                        {"b", ToUtf8(comment.New)}});
  // The "equal" member comes from diff.Equal(), the same test that picks RunStructural's exit
  // code.
  const Json json = {{"equal", diff.Equal()},
                     {"circuits", circuits},
                     {"comments", comments},
                     {"program_comment_changed", diff.ProgramCommentChanged}};
  // A line for each member, and for each circuit and comment.
  out << JsonText(json, {{""}, {"/circuits"}, {"/comments"}});
}

// Turns UTF-16 texts into a JSON array of UTF-8 strings.
Json ListJson(const std::vector<std::u16string>& texts) {
  Json list = Json::array();
  for (const std::u16string& text : texts) list.push_back(ToUtf8(text));
  return list;
}

void PrintBehaviourJson(std::ostream& out, const BehaviourResult& result) {
  // The difference stays null when result.First is empty. Its "case" is null too when FromTests is
  // false, that is, when the inputs were random.
  Json difference = nullptr;
  if (const auto& d = result.First)
    difference = {{"case", result.FromTests ? Json(ToUtf8(d->CaseName)) : Json(nullptr)},
                  {"scan", d->Scan},
                  {"device", ToUtf8(d->Device)},
                  {"a", d->OldValue},
                  {"b", d->NewValue}};
  const Json json = {{"equal", !result.Differ()},
                     {"runs", result.Runs},
                     {"scans", result.Scans},
                     {"devices", ListJson(result.Devices)},
                     {"inputs", ListJson(result.Inputs)},
                     {"difference", difference}};
  // The counts on the first line, then a line for each list and the difference.
  out << JsonText(json, {{"", 3}});
}

// The first file is loaded before the second, and a load failure on either ends with
// kExitBadInput. The exit is kExitNotEqual whenever the structures differ.
int RunStructural(const ParsedArgs& parsed, bool json, std::ostream& out, std::ostream& err) {
  auto a = std::make_unique<LadderProgram>();
  auto b = std::make_unique<LadderProgram>();
  if (!LoadProgram(parsed.Positional[0], *a, err) || !LoadProgram(parsed.Positional[1], *b, err))
    return kExitBadInput;
  const ProgramDiff diff = CompareProgramStructure(*a, *b);
  if (json) {
    PrintStructureJson(out, diff);
  } else {
    for (const std::u16string& line :
         DiffReport(diff, *a, *b, ArgText(parsed.Positional[0]), ArgText(parsed.Positional[1])))
      PrintText(out, line);
  }
  return diff.Equal() ? kExitOk : kExitNotEqual;
}

// A program for the behavioural comparison: read and checked as a run takes it.
bool LoadRunnable(const std::string& path, CheckOutcome& outcome, std::ostream& err) {
  auto program = std::make_unique<LadderProgram>();
  if (!LoadProgram(path, *program, err)) return false;
  // Both sides are checked with the same default options. Only a passing outcome goes on, since
  // its List is what runs.
  outcome = CheckProgram(*program, DefaultOptLad());
  if (outcome.Ok()) return true;
  err << "tavrin-cli: " << path << ": the ladder check fails, so it cannot run:\n";
  PrintCheckFailure(err, outcome);
  return false;
}

int RunBehavioural(const ParsedArgs& parsed, bool json, std::ostream& out, std::ostream& err) {
  BehaviourOptions options;
  // Starts from the option's default, so an absent --scans leaves the default unchanged.
  long long scans = options.Scans;
  if (parsed.Has("--scans") && !ParseNumber(parsed.Value("--scans"), 1, kMaxBehaviourScans, scans))
    return UsageError(err, "diff: --scans takes a number from 1 to 1000000");
  options.Scans = scans;
  long long seed = options.Seed;
  // The seed's range is that of a uint32_t, 0 to 4294967295, so the cast below keeps the parsed
  // value.
  if (parsed.Has("--seed") && !ParseNumber(parsed.Value("--seed"), 0, 4294967295LL, seed))
    return UsageError(err, "diff: --seed takes a number from 0 to 4294967295");
  options.Seed = static_cast<uint32_t>(seed);
  if (parsed.Has("--engine") && !ParseEngine(parsed.Value("--engine"), options.Engine))
    return UsageError(err, "diff: --engine takes native or interp");
  // Test cases bring their own inputs, so the random-input options are refused alongside them.
  if (parsed.Has("--tests") && (parsed.Has("--scans") || parsed.Has("--seed")))
    return UsageError(err,
                      "diff: --tests runs the cases' inputs; --scans and --seed are for "
                      "random inputs");

  TestFile tests;
  if (parsed.Has("--tests")) {
    std::u16string message;
    if (!LoadTestFile(ArgText(parsed.Value("--tests")), tests, message)) {
      PrintText(err, message);
      return kExitBadInput;
    }
    // options keeps a pointer to tests, which lives until this function returns, past
    // CompareBehaviour.
    options.Tests = &tests;
  }
  CheckOutcome a, b;
  if (!LoadRunnable(parsed.Positional[0], a, err) || !LoadRunnable(parsed.Positional[1], b, err))
    return kExitBadInput;
  // Each side passes its checked list together with that list's Count().
  const BehaviourSide sideA{a.List, a.List.Count()}, sideB{b.List, b.List.Count()};
  const BehaviourResult result = CompareBehaviour(sideA, sideB, options);
  if (json)
    PrintBehaviourJson(out, result);
  else
    PrintText(out, BehaviourReport(result));
  // The dump is written after the report. A write failure still leaves the report printed but
  // turns the exit into kExitBadInput, even when the programs agree.
  if (parsed.Has("--vcd") &&
      !WriteBehaviourDump(ArgText(parsed.Value("--vcd")), sideA, sideB, options, result)) {
    err << "tavrin-cli: cannot write " << parsed.Value("--vcd") << "\n";
    return kExitBadInput;
  }
  // The exit is kExitNotEqual when any run differed, and kExitOk otherwise.
  return result.Differ() ? kExitNotEqual : kExitOk;
}

}  // namespace

int RunDiff(const ParsedArgs& parsed, std::ostream& out, std::ostream& err) {
  if (parsed.Positional.size() != 2) return UsageError(err, "diff needs two program files");
  const std::string format = parsed.Value("--format", "text");
  if (format != "text" && format != "json")
    return UsageError(err, "diff: --format takes text or json");
  const bool behaviour = parsed.Has("--behaviour");
  // Behaviour-only options given without --behaviour are refused by name, before any file is read.
  for (const char* option : {"--tests", "--scans", "--seed", "--vcd", "--engine"})
    if (!behaviour && parsed.Has(option))
      return UsageError(err, std::string("diff: ") + option + " needs --behaviour");
  // Both paths share the format check above and receive json as a flag.
  return behaviour ? RunBehavioural(parsed, format == "json", out, err)
                   : RunStructural(parsed, format == "json", out, err);
}

}  // namespace tavrin::cli
