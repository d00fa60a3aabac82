#include "cli/cli_args.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>

namespace tavrin::cli {
namespace {

const OptionRule* FindRule(const std::vector<OptionRule>& rules, const std::string& name) {
  auto rule =
      std::find_if(rules.begin(), rules.end(), [&](const OptionRule& r) { return r.Name == name; });
  return rule == rules.end() ? nullptr : &*rule;
}

// CLI11 would take any next argument as the value of an option whose value may be
// left out; the tool takes it only when it is one of the option's values, so such a
// value is joined to its option ("--coverage json" → "--coverage=json") first. A
// value given inline to an option that takes none is refused here: CLI11 would read
// "--merge=1" as a count.
bool PrepareArgs(const std::vector<std::string>& args, const std::vector<OptionRule>& rules,
                 std::vector<std::string>& prepared, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      prepared.insert(prepared.end(), args.begin() + static_cast<long>(i), args.end());
      break;
    }
    const size_t eq = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const OptionRule* rule = FindRule(rules, arg.substr(0, eq));
    if (rule && !rule->TakesValue) {
      const auto& values = rule->OptionalValues;
      if (eq != std::string::npos && values.empty()) {
        error = "option " + rule->Name + " takes no value";
        return false;
      }
      if (eq == std::string::npos && i + 1 < args.size() &&
          std::find(values.begin(), values.end(), args[i + 1]) != values.end()) {
        prepared.push_back(arg + "=" + args[++i]);
        continue;
      }
    }
    prepared.push_back(arg);
  }
  return true;
}

}  // namespace

ParseResult ParsedArgs::Parse(const std::vector<std::string>& args,
                              const std::vector<OptionRule>& rules, std::string& error) {
  std::vector<std::string> prepared;
  if (!PrepareArgs(args, rules, prepared, error)) return ParseResult::kRefused;

  CLI::App app;
  app.set_help_flag("-h,--help");
  // Whatever CLI11 does not know is left over and named below as the tool names it.
  app.allow_extras();
  std::vector<std::pair<const OptionRule*, CLI::Option*>> declared;
  for (const OptionRule& rule : rules) {
    std::vector<std::string>& values = options_[rule.Name];
    CLI::Option* option =
        rule.TakesValue ? app.add_option(rule.Name, values)->expected(1)->allow_extra_args(false)
                        : app.add_flag(rule.Name + "{}", values);
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    declared.emplace_back(&rule, option);
  }
  app.add_option("arguments", Positional);

  std::vector<std::string> reversed(prepared.rbegin(), prepared.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return ParseResult::kHelp;
  } catch (const CLI::ArgumentMismatch& mismatch) {
    // "-o: 1 required TEXT missing": the option named before the colon has no value.
    const std::string what = mismatch.what();
    const OptionRule* rule = FindRule(rules, what.substr(0, what.find(':')));
    error = rule ? "option " + rule->Name + " needs a value" : what;
    return ParseResult::kRefused;
  } catch (const CLI::ParseError& refused) {
    error = refused.what();
    return ParseResult::kRefused;
  }

  for (const std::string& extra : app.remaining()) {
    if (extra == "--") continue;
    error = "unknown option " +
            extra.substr(0, extra.rfind("--", 0) == 0 ? extra.find('=') : extra.npos);
    return ParseResult::kRefused;
  }
  for (const auto& [rule, option] : declared) {
    if (option->count() == 0) options_.erase(rule->Name);
    if (!rule->Repeatable && option->count() > 1) {
      error = "option " + rule->Name + " given twice";
      return ParseResult::kRefused;
    }
  }
  // "-" is standard output by the usual convention, but these options name files
  // and folders that are replaced whole: refused rather than made a file called "-".
  for (const char* output : {"-o", "--vcd", "--junit", "--cex"}) {
    for (const std::string& value : Values(output)) {
      if (value != "-") continue;
      error = "option " + std::string(output) +
              " cannot write to standard output (-); ./- names a file called -";
      return ParseResult::kRefused;
    }
  }
  return ParseResult::kOk;
}

std::string ParsedArgs::Value(const std::string& name, const std::string& fallback) const {
  auto it = options_.find(name);
  return it == options_.end() || it->second.empty() ? fallback : it->second.back();
}

std::vector<std::string> ParsedArgs::Values(const std::string& name) const {
  auto it = options_.find(name);
  return it == options_.end() ? std::vector<std::string>{} : it->second;
}

bool ParseNumber(const std::string& text, long long min, long long max, long long& value) {
  if (text.empty() || text.size() > 18) return false;
  long long result = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    result = result * 10 + (ch - '0');
  }
  if (result < min || result > max) return false;
  value = result;
  return true;
}

}  // namespace tavrin::cli
