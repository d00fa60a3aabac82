/*
 * Parses JSON text into a JsonValue tree with a recursive-descent Reader that holds one offset
 * into the text and the message of the fault that stopped it. Document reads one value and then
 * allows only blanks after it; Value picks Object, Array, String, a literal word or Number from
 * the value's first character. Objects keep member names and values in two parallel lists in text
 * order, which Member searches from the start. Strings must be valid UTF-8, and their escapes are
 * decoded to UTF-8, while numbers keep their text as written. ParseStrictJson clears the output
 * before each parse.
 */
#include "strict_json.h"

#include <cstdint>

namespace tavrin::fuzz {
namespace {

// A value nested deeper than this is refused, which bounds how far the reader recurses.
constexpr int kMaxDepth = 64;

class Reader {
 public:
  // Only a view is kept, so the caller's text must outlive the Reader.
  explicit Reader(std::string_view text) : text_(text) {}

  bool Document(JsonValue& value, std::string& why) {
    SkipBlanks();
    bool ok = Value(value, 0);
    if (ok) {
      SkipBlanks();
      if (at_ != text_.size()) ok = Fail("text after the value");
    }
    // The innermost Fail sets why_ and callers pass false up without calling Fail again, so its
    // message stands, given with the offset where reading stopped.
    if (!ok) why = "offset " + std::to_string(at_) + ": " + why_;
    return ok;
  }

 private:
  bool Fail(const char* why) {
    why_ = why;
    return false;
  }
  bool More() const { return at_ < text_.size(); }
  // Peek does not check bounds; every caller tests More() first.
  char Peek() const { return text_[at_]; }

  void SkipBlanks() {
    while (More() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at_;
  }

  bool Literal(std::string_view word) {
    // The whole word must match; for "trux", "true" matches and Document then reports text after
    // the value.
    if (text_.substr(at_, word.size()) != word) return Fail("an unknown word");
    at_ += word.size();
    return true;
  }

  bool Value(JsonValue& value, int depth) {
    // The top value is depth 0, so 65 nested '[' still parse while 66 are refused.
    if (depth > kMaxDepth) return Fail("nested too deep");
    if (!More()) return Fail("a value is missing");
    switch (Peek()) {
      case '{':
        value.Type = JsonValue::Kind::Object;
        return Object(value, depth);
      case '[':
        value.Type = JsonValue::Kind::Array;
        return Array(value, depth);
      case '"':
        value.Type = JsonValue::Kind::String;
        return String(value.Text);
      case 't':
        value.Type = JsonValue::Kind::Bool;
        // The type is set before the word is checked, so a failed literal leaves a typed value
        // behind, which the failed parse then discards.
        value.Bool = true;
        return Literal("true");
      case 'f':
        value.Type = JsonValue::Kind::Bool;
        return Literal("false");
      case 'n':
        value.Type = JsonValue::Kind::Null;
        return Literal("null");
      default:
        // Any other first character goes to Number, which refuses it as "no value starts here",
        // for example '}' or 'x'.
        value.Type = JsonValue::Kind::Number;
        return Number(value.Text);
    }
  }

  bool Object(JsonValue& value, int depth) {
    ++at_;
    SkipBlanks();
    if (More() && Peek() == '}') {
      ++at_;
      return true;
    }
    for (;;) {
      SkipBlanks();
      // After a comma a member name must follow, so a trailing comma such as {"a":1,} is refused
      // here.
      if (!More() || Peek() != '"') return Fail("a member name is missing");
      std::string name;
      if (!String(name)) return false;
      SkipBlanks();
      if (!More() || Peek() != ':') return Fail("':' is missing");
      ++at_;
      SkipBlanks();
      JsonValue member;
      if (!Value(member, depth + 1)) return false;
      // A repeated name is kept twice, and Member finds only the first of the two.
      value.MemberNames.push_back(std::move(name));
      value.Items.push_back(std::move(member));
      SkipBlanks();
      if (!More()) return Fail("the object is not closed");
      if (Peek() == '}') {
        ++at_;
        return true;
      }
      if (Peek() != ',') return Fail("',' or '}' is missing");
      ++at_;
    }
  }

  bool Array(JsonValue& value, int depth) {
    ++at_;
    SkipBlanks();
    if (More() && Peek() == ']') {
      ++at_;
      return true;
    }
    for (;;) {
      SkipBlanks();
      JsonValue item;
      // After a trailing comma Value meets ']' and Number refuses it, so [1,] fails.
      if (!Value(item, depth + 1)) return false;
      value.Items.push_back(std::move(item));
      SkipBlanks();
      if (!More()) return Fail("the array is not closed");
      if (Peek() == ']') {
        ++at_;
        return true;
      }
      if (Peek() != ',') return Fail("',' or ']' is missing");
      ++at_;
    }
  }

  bool Digits() {
    const size_t start = at_;
    while (More() && Peek() >= '0' && Peek() <= '9') ++at_;
    return at_ > start;
  }

  bool Number(std::string& text) {
    const size_t start = at_;
    if (More() && Peek() == '-') ++at_;
    // A leading zero stands alone: in "01" the 0 is the number, and the '1' after it is then
    // refused by the caller.
    if (More() && Peek() == '0') {
      ++at_;
    } else if (!Digits()) {
      return Fail("no value starts here");
    }
    if (More() && Peek() == '.') {
      ++at_;
      if (!Digits()) return Fail("a fraction without digits");
    }
    if (More() && (Peek() == 'e' || Peek() == 'E')) {
      ++at_;
      if (More() && (Peek() == '+' || Peek() == '-')) ++at_;
      if (!Digits()) return Fail("an exponent without digits");
    }
    // The text is kept exactly as written, for example "-1.5e3", and never converted.
    text.assign(text_.substr(start, at_ - start));
    return true;
  }

  static void AppendUtf8(std::string& out, uint32_t cp) {
    // Callers pass at most 0xFFFF from one escape, or at most 0x10FFFF from a surrogate pair, so
    // four bytes always suffice.
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | cp >> 6);
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | cp >> 18);
      out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool Hex4(uint32_t& value) {
    // Four characters must remain before any of them is read.
    if (at_ + 4 > text_.size()) return Fail("a short \\u escape");
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char ch = text_[at_++];
      // Each digit shifts the value left by four bits, so "00e9" gives 0xE9.
      value <<= 4;
      if (ch >= '0' && ch <= '9') {
        value |= static_cast<uint32_t>(ch - '0');
      } else if (ch >= 'a' && ch <= 'f') {
        value |= static_cast<uint32_t>(ch - 'a' + 10);
      } else if (ch >= 'A' && ch <= 'F') {
        value |= static_cast<uint32_t>(ch - 'A' + 10);
      } else {
        return Fail("a bad \\u escape");
      }
    }
    return true;
  }

  bool Escape(std::string& out) {
    if (!More()) return Fail("an escape at the end");
    const char ch = text_[at_++];
    switch (ch) {
      case '"':
      case '\\':
      case '/':
        out += ch;
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u': {
        uint32_t cp;
        if (!Hex4(cp)) return false;
        // A low surrogate that does not follow a high one is refused.
        if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("a lone low surrogate");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          uint32_t low;
          if (text_.substr(at_, 2) != "\\u" || (at_ += 2, !Hex4(low)) || low < 0xDC00 ||
              low > 0xDFFF)
            return Fail("a lone high surrogate");
          // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, cp);
        return true;
      }
      default:
        return Fail("an unknown escape");
    }
  }

  // One UTF-8 character of 2 to 4 bytes, in its shortest form and no surrogate.
  bool Utf8(std::string& out) {
    const auto byte = [this](size_t i) { return static_cast<uint8_t>(text_[i]); };
    const uint8_t lead = byte(at_);
    size_t length;
    uint32_t cp;
    // C0 and C1 could only start overlong two-byte forms, so they are refused along with
    // continuation bytes 80 to BF and F5 to FF.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      cp = lead & 0x07;
    } else {
      return Fail("a byte that begins no UTF-8 character");
    }
    // A character cut off by the end of the text is refused before any of its bytes past the end
    // would be read.
    if (at_ + length > text_.size()) return Fail("a cut UTF-8 character");
    for (size_t i = 1; i < length; ++i) {
      if ((byte(at_ + i) & 0xC0) != 0x80) return Fail("a broken UTF-8 character");
      cp = cp << 6 | (byte(at_ + i) & 0x3F);
    }
    // E0 80 80 gives 0, below 0x800, and F4 90 80 80 gives 0x110000, above 0x10FFFF; both are
    // refused.
    if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return Fail("an overlong UTF-8 character");
    // ED A0 80 decodes to 0xD800, a surrogate, which UTF-8 may not carry.
    if (cp >= 0xD800 && cp <= 0xDFFF) return Fail("a surrogate in UTF-8");
    // An accepted character is copied as its original bytes.
    out.append(text_.substr(at_, length));
    at_ += length;
    return true;
  }

  bool String(std::string& out) {
    ++at_;  // the opening quote
    for (;;) {
      if (!More()) return Fail("the string is not closed");
      const auto ch = static_cast<uint8_t>(Peek());
      if (ch == '"') {
        ++at_;
        return true;
      }
      // Raw bytes below 0x20, including tab and newline, are refused inside a string; they must be
      // written as escapes.
      if (ch < 0x20) return Fail("a control character in a string");
      if (ch == '\\') {
        ++at_;
        if (!Escape(out)) return false;
      } else if (ch < 0x80) {
        out += static_cast<char>(ch);
        ++at_;
      } else if (!Utf8(out)) {
        return false;
      }
    }
  }

  std::string_view text_;
  size_t at_ = 0;
  std::string why_;
};

}  // namespace

const JsonValue* JsonValue::Member(std::string_view name) const {
  // Only an object has members; for any other kind Member returns null, just as it does for a name
  // that is not found.
  if (Type != Kind::Object) return nullptr;
  for (size_t i = 0; i < MemberNames.size(); ++i)
    if (MemberNames[i] == name) return &Items[i];
  return nullptr;
}

bool ParseStrictJson(std::string_view text, JsonValue& value, std::string& why) {
  // Clearing the value first means a reused JsonValue keeps nothing from an earlier parse.
  value = JsonValue();
  return Reader(text).Document(value, why);
}

}  // namespace tavrin::fuzz
