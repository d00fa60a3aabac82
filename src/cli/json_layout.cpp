#include "cli/json_layout.h"

#include <algorithm>

namespace tavrin::cli {
namespace {

// A string, number, boolean or null as nlohmann writes it. nlohmann writes five
// control characters as \b, \t, \n, \f and \r; the tool has always written every
// control character as \u00XX, and scripts that compare its output see no change.
void AppendScalar(const Json& value, std::string& text) {
  const std::string written = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (!value.is_string()) {
    text += written;
    return;
  }
  for (size_t i = 0; i < written.size(); ++i) {
    if (written[i] != '\\') {
      text += written[i];
      continue;
    }
    // Every backslash nlohmann writes begins an escape: the next byte names it.
    const char name = written[++i];
    constexpr std::string_view kShort = "btnfr";
    constexpr const char* kLong[] = {"u0008", "u0009", "u000a", "u000c", "u000d"};
    const size_t at = kShort.find(name);
    text += '\\';
    if (at == std::string_view::npos)
      text += name;
    else
      text += kLong[at];
  }
}

void Append(const Json& value, const std::string& path, const std::vector<JsonBreak>& breaks,
            std::string& text) {
  auto rule = std::find_if(breaks.begin(), breaks.end(),
                           [&](const JsonBreak& b) { return b.Path == path; });
  const JsonBreak* broken = rule == breaks.end() ? nullptr : &*rule;
  if (value.is_array()) {
    const bool lines = broken && !value.empty();
    text += lines ? "[\n" : "[";
    for (size_t i = 0; i < value.size(); ++i) {
      if (i != 0) text += lines ? ",\n" : ", ";
      if (lines) text += broken->Indent;
      Append(value[i], path + "/" + std::to_string(i), breaks, text);
    }
    text += lines ? "\n]" : "]";
  } else if (value.is_object()) {
    text += "{";
    size_t i = 0;
    for (const auto& [name, member] : value.items()) {
      if (i != 0) text += broken && i >= broken->OnFirstLine ? ",\n" : ", ";
      AppendScalar(Json(name), text);
      text += ": ";
      Append(member, path + "/" + name, breaks, text);
      ++i;
    }
    text += "}";
  } else {
    AppendScalar(value, text);
  }
}

}  // namespace

std::string JsonText(const Json& value, const std::vector<JsonBreak>& breaks) {
  std::string text;
  Append(value, "", breaks, text);
  return text + "\n";
}

std::string JsonQuoted(std::string_view utf8) {
  std::string text;
  AppendScalar(Json(std::string(utf8)), text);
  return text;
}

}  // namespace tavrin::cli
