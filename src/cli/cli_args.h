#pragma once
// One command's arguments as CLI11 reads them: positional arguments and named
// options ("--name value", "--name=value", "-o value"), with the tool's own
// messages for what it refuses.

#include <map>
#include <string>
#include <vector>

namespace tavrin::cli {

struct OptionRule {
  std::string Name;  // with its dashes: "--scans", "-o"
  bool TakesValue = true;
  bool Repeatable = false;
  /// For an option that takes no value: the values it may still be given, as the
  /// next argument ("--coverage json") or inline; left out, its value is "".
  std::vector<std::string> OptionalValues = {};
};

enum class ParseResult {
  kOk,
  kHelp,     // --help or -h was given (before any "--")
  kRefused,  // an unknown option, a missing value, or an option given twice
};

class ParsedArgs {
 public:
  /// Parses |args| against |rules|. On kRefused sets |error| ("unknown option
  /// --fast", "option -o needs a value", "option -o given twice", "option --merge
  /// takes no value").
  ParseResult Parse(const std::vector<std::string>& args, const std::vector<OptionRule>& rules,
                    std::string& error);

  bool Has(const std::string& name) const { return options_.count(name) != 0; }
  /// The option's (last) value, or |fallback| when it was not given.
  std::string Value(const std::string& name, const std::string& fallback = "") const;
  std::vector<std::string> Values(const std::string& name) const;

  std::vector<std::string> Positional;

 private:
  std::map<std::string, std::vector<std::string>> options_;
};

/// Reads a whole decimal number in [min, max]; false for anything else.
bool ParseNumber(const std::string& text, long long min, long long max, long long& value);

}  // namespace tavrin::cli
