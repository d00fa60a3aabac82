#pragma once
// The JSON the tool prints: a document built as nlohmann::ordered_json (members in
// the order they are added) and laid out as the tool prints it for a reader as
// well as a script: items after ", ", members as "name": value, and line breaks
// only where the document's breaks put them.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::cli {

using Json = nlohmann::ordered_json;

/// Where a document breaks its lines. |Path| names the value: "" the document
/// itself, "/circuits" a member of it. An object at |Path| starts a line with each
/// member after its first |OnFirstLine|; an array at |Path| (when not empty) puts
/// each item on a line of its own after |Indent|, and its "]" on the next line.
struct JsonBreak {
  std::string Path;
  size_t OnFirstLine = 1;
  std::string Indent = "";
};

/// |value| laid out by |breaks|, with a line end after it. Text that is not UTF-8
/// is written with U+FFFD in place of its faulty bytes.
std::string JsonText(const Json& value, const std::vector<JsonBreak>& breaks = {});

/// |utf8| as a JSON string: quoted, with '"', '\\' and every control character
/// escaped (controls as \u00XX).
std::string JsonQuoted(std::string_view utf8);

}  // namespace tavrin::cli
