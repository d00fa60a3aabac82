#include "cli/cli_args.h"

#include <algorithm>

namespace tavrin::cli {

bool ParsedArgs::Parse(const std::vector<std::string>& args, const std::vector<OptionRule>& rules,
                       std::string& error) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      Positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = arg;
    std::string value;
    bool inlineValue = false;
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    auto rule = std::find_if(rules.begin(), rules.end(),
                             [&](const OptionRule& s) { return s.Name == name; });
    if (rule == rules.end()) {
      error = "unknown option " + name;
      return false;
    }
    if (!rule->Repeatable && Has(name)) {
      error = "option " + name + " given twice";
      return false;
    }
    if (rule->TakesValue && !inlineValue) {
      if (i + 1 >= args.size()) {
        error = "option " + name + " needs a value";
        return false;
      }
      value = args[++i];
    } else if (!rule->TakesValue && !inlineValue && i + 1 < args.size() &&
               std::find(rule->OptionalValues.begin(), rule->OptionalValues.end(), args[i + 1]) !=
                   rule->OptionalValues.end()) {
      value = args[++i];
    } else if (!rule->TakesValue && inlineValue && rule->OptionalValues.empty()) {
      error = "option " + name + " takes no value";
      return false;
    }
    options_[name].push_back(value);
  }
  return true;
}

std::string ParsedArgs::Value(const std::string& name, const std::string& fallback) const {
  auto it = options_.find(name);
  return it == options_.end() ? fallback : it->second.back();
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
