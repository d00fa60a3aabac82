// A command's arguments as the tool reads them: what each is taken as, and the
// tool's own words for what it refuses.

#include "cli/cli_args.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tavrin::cli {
namespace {

// Per the cases below, --force may be given again and keeps each value in order, --merge takes no
// value and is recorded with an empty one, and --coverage takes the next argument only when it is
// table or json, while --coverage=WORD keeps any word. -o and --vcd also refuse "-" as a value.
const std::vector<OptionRule> kRules = {{"-o"},
                                        {"--vcd"},
                                        {"--scans"},
                                        {"--force", true, true},
                                        {"--merge", false},
                                        {"--coverage", false, false, {"table", "json"}}};

TEST(ParsedArgs, TakesPositionalsAndOptionsInAnyOrder) {
  using Values = std::map<std::string, std::vector<std::string>>;
  // Each case lists the arguments, the positionals expected in their order, and the values
  // expected for each option given; an option missing from |values| must be absent.
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> positional;
    Values values;
  } cases[] = {
      {{"a.lad", "-o", "x", "b"}, {"a.lad", "b"}, {{"-o", {"x"}}}},
      {{"--scans=5", "a.lad"}, {"a.lad"}, {{"--scans", {"5"}}}},
      // A value is the next argument, whatever it looks like.
      {{"--scans", "-1", "-o", "--merge"}, {}, {{"--scans", {"-1"}}, {"-o", {"--merge"}}}},
      {{"--force", "M0=1@2", "a", "--force=M1=0@3"}, {"a"}, {{"--force", {"M0=1@2", "M1=0@3"}}}},
      {{"a", "--merge"}, {"a"}, {{"--merge", {""}}}},
      // An optional value is taken only when it is one of the option's values.
      {{"a", "--coverage", "t.ltest"}, {"a", "t.ltest"}, {{"--coverage", {""}}}},
      {{"a", "--coverage", "json", "t"}, {"a", "t"}, {{"--coverage", {"json"}}}},
      {{"a", "--coverage=xml"}, {"a"}, {{"--coverage", {"xml"}}}},
      // After "--" every argument is positional; "-" is one anyway.
      {{"-", "--", "-o", "--help"}, {"-", "-o", "--help"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    ParsedArgs parsed;
    std::string error;
    // ASSERT ends the case on a refusal and prints the tool's message, because every check after
    // it needs a successful parse.
    ASSERT_EQ(parsed.Parse(c.args, kRules, error), ParseResult::kOk) << error;
    EXPECT_EQ(parsed.Positional, c.positional);
    // Every rule is checked, not only the expected ones, so an option recorded by mistake also
    // fails: Has must be false and Values empty for any option the case does not list.
    for (const OptionRule& rule : kRules) {
      const auto wanted = c.values.find(rule.Name);
      EXPECT_EQ(parsed.Has(rule.Name), wanted != c.values.end()) << rule.Name;
      const std::vector<std::string> none;
      EXPECT_EQ(parsed.Values(rule.Name), wanted == c.values.end() ? none : wanted->second);
    }
  }
}

TEST(ParsedArgs, RefusesInTheToolsWordsAndSeesHelp) {
  // Help wins over refusals: "-h" ahead of the unknown --fast still yields kHelp with no message.
  // A refusal names only the option part of "--fast=3", and "./-" is accepted as an output where
  // "-" is not.
  const struct {
    std::vector<std::string> args;
    ParseResult result;
    std::string error;
  } cases[] = {
      {{"a", "--fast"}, ParseResult::kRefused, "unknown option --fast"},
      {{"a", "--fast=3", "-o", "x"}, ParseResult::kRefused, "unknown option --fast"},
      {{"-x"}, ParseResult::kRefused, "unknown option -x"},
      {{"a", "-o"}, ParseResult::kRefused, "option -o needs a value"},
      {{"--scans"}, ParseResult::kRefused, "option --scans needs a value"},
      {{"-o", "x", "a", "-o", "y"}, ParseResult::kRefused, "option -o given twice"},
      {{"--merge", "--merge"}, ParseResult::kRefused, "option --merge given twice"},
      {{"--merge=1"}, ParseResult::kRefused, "option --merge takes no value"},
      {{"a", "-o", "-"},
       ParseResult::kRefused,
       "option -o cannot write to standard output (-); ./- names a file called -"},
      {{"a", "--vcd=-"},
       ParseResult::kRefused,
       "option --vcd cannot write to standard output (-); ./- names a file called -"},
      {{"a", "-o", "./-"}, ParseResult::kOk, ""},
      {{"a", "--help"}, ParseResult::kHelp, ""},
      {{"-h", "--fast"}, ParseResult::kHelp, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    ParsedArgs parsed;
    std::string error;
    // The error string is compared even when Parse succeeds or sees help, so it must stay empty
    // then.
    EXPECT_EQ(parsed.Parse(c.args, kRules, error), c.result);
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace tavrin::cli
