#pragma once
// A strict reader of JSON text (RFC 8259), for the fuzzers to hold the command-line
// tool's JSON to the standard: no trailing commas, no raw control characters in
// strings, only the standard escapes, valid UTF-8, one value and nothing after it.

#include <string>
#include <string_view>
#include <vector>

namespace tavrin::fuzz {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind Type = Kind::Null;
  bool Bool = false;
  std::string Text;                      // a number as written, or a string's decoded UTF-8
  std::vector<JsonValue> Items;          // an array's values; an object's member values
  std::vector<std::string> MemberNames;  // an object's member names, as Items, in order

  /// The member named |name|, or null when there is none (or this is no object).
  const JsonValue* Member(std::string_view name) const;
};

/// Reads |text| as one JSON value. False, with the byte offset and the fault in
/// |why|, when it is not JSON.
bool ParseStrictJson(std::string_view text, JsonValue& value, std::string& why);

}  // namespace tavrin::fuzz
