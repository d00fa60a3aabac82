/*
 * Checks that a text is a well-formed XML document and collects its elements. ReadStrictXml clears
 * the output and runs a Reader. The Reader first decodes the whole text to check each character,
 * then parses with one cursor: an optional declaration, blanks and comments, one root element,
 * then only blanks and comments. Element recurses for child elements and appends each element to
 * the shared list once its start tag ends, so a parent comes before its children. Any failure
 * stores a message and stops, and Document prefixes the cursor's offset.
 */
#include "xml_check.h"

#include <algorithm>

#include "base/text.h"

namespace tavrin::fuzz {
namespace {

// The root is depth 0, so up to 65 nested levels pass; the bound keeps Element's recursion
// shallow.
constexpr size_t kMaxDepth = 64;

// Allows tab, line feed, carriage return and the rest of Unicode except the other control
// characters, surrogates, U+FFFE and U+FFFF.
bool XmlChar(char32_t code) {
  return code == U'\t' || code == U'\n' || code == U'\r' || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Names are held to ASCII, so a name using any other letter fails.
bool NameStart(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_' || ch == ':';
}

bool NameChar(char ch) {
  return NameStart(ch) || (ch >= '0' && ch <= '9') || ch == '-' || ch == '.';
}

class Reader {
 public:
  Reader(std::string_view text, std::vector<XmlElement>& elements)
      : text_(text), elements_(elements) {}

  bool Document(std::string& why) {
    const bool ok = Characters() && Body();
    // Characters does not move the cursor, so an encoding fault reports offset 0.
    if (!ok) why = "offset " + std::to_string(at_) + ": " + why_;
    return ok;
  }

 private:
  bool Fail(const char* why) {
    why_ = why;
    return false;
  }
  bool More() const { return at_ < text_.size(); }
  // substr clamps at the end of the text, so at the end this is false for any nonempty word.
  bool At(std::string_view word) const { return text_.substr(at_, word.size()) == word; }
  void SkipBlanks() {
    while (More() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }

  // Every character of the document is valid UTF-8 and one XML allows.
  bool Characters() {
    std::string_view rest = text_;
    while (!rest.empty()) {
      char32_t code = 0;
      const size_t length = DecodeUtf8Sequence(rest, code);
      if (length == 0) return Fail("not UTF-8");
      if (!XmlChar(code)) return Fail("a character XML does not allow");
      rest.remove_prefix(length);
    }
    return true;
  }

  bool Body() {
    // The declaration is skipped up to its "?>" without checking what it holds.
    if (At("<?xml")) {
      const size_t end = text_.find("?>", at_);
      if (end == std::string_view::npos) return Fail("an unended declaration");
      at_ = end + 2;
    }
    if (!Misc()) return false;
    if (!At("<")) return Fail("no root element");
    if (!Element(0)) return false;
    if (!Misc()) return false;
    return !More() || Fail("text after the root element");
  }

  // Blanks and comments outside the root element.
  bool Misc() {
    for (;;) {
      SkipBlanks();
      if (!At("<!--")) return true;
      if (!Comment()) return false;
    }
  }

  bool Comment() {
    // Searches from after "<!--" for the first "--", which must begin "-->" because a comment may
    // not hold "--": "<!-- a -- b -->" fails.
    const size_t end = text_.find("--", at_ + 4);
    if (end == std::string_view::npos || text_.substr(end, 3) != "-->")
      return Fail("a comment not ended by -->");
    at_ = end + 3;
    return true;
  }

  bool Name(std::string& name) {
    if (!More() || !NameStart(text_[at_])) return Fail("a name expected");
    const size_t from = at_;
    while (More() && NameChar(text_[at_])) ++at_;
    name = std::string(text_.substr(from, at_ - from));
    return true;
  }

  // "&...;" at the cursor, decoded into |out|.
  bool Reference(std::string& out) {
    const size_t end = text_.find(';', at_);
    // A reference longer than 12 bytes from & to ; fails; "&#x10FFFF;" takes 10.
    if (end == std::string_view::npos || end - at_ > 12) return Fail("an unended reference");
    const std::string_view name = text_.substr(at_ + 1, end - at_ - 1);
    // The cursor passes the ';' before the name is checked, so a fault below reports the offset
    // after it.
    at_ = end + 1;
    static const std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, ch] : kNamed)
      if (name == entity) {
        out += ch;
        return true;
      }
    if (name.size() < 2 || name[0] != '#') return Fail("an unknown entity");
    // Only a lowercase x marks hex; "&#X41;" fails as a bad digit.
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return Fail("a character reference without digits");
    char32_t code = 0;
    for (char ch : digits) {
      int digit = -1;
      if (ch >= '0' && ch <= '9') digit = ch - '0';
      if (hex && ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
      if (hex && ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
      if (digit < 0) return Fail("a bad digit in a character reference");
      code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
      // Checked after each digit, so the value stays below 0x10FFFF * 16 + 16 and cannot overflow
      // char32_t.
      if (code > 0x10FFFF) return Fail("a character reference past U+10FFFF");
    }
    if (!XmlChar(code)) return Fail("a reference to a character XML does not allow");
    AppendUtf8(out, code);
    return true;
  }

  bool Attribute(XmlElement& element) {
    std::string name;
    if (!Name(name)) return false;
    // Duplicate names fail, so XmlElement::Attribute finds at most one match.
    for (const auto& attribute : element.Attributes)
      if (attribute.first == name) return Fail("an attribute given twice");
    SkipBlanks();
    if (!At("=")) return Fail("= expected");
    ++at_;
    SkipBlanks();
    if (!More() || (text_[at_] != '"' && text_[at_] != '\'')) return Fail("a quote expected");
    const char quote = text_[at_++];
    std::string value;
    for (;;) {
      if (!More()) return Fail("an unended attribute value");
      const char ch = text_[at_];
      if (ch == quote) break;
      // A raw < fails, & starts a reference whose decoded character joins the value, and all other
      // bytes, blanks included, are kept as written.
      if (ch == '<') return Fail("< in an attribute value");
      if (ch == '&') {
        if (!Reference(value)) return false;
        continue;
      }
      value += ch;
      ++at_;
    }
    ++at_;
    element.Attributes.emplace_back(std::move(name), std::move(value));
    return true;
  }

  bool Element(size_t depth) {
    if (depth > kMaxDepth) return Fail("elements nested too deep");
    ++at_;  // <
    XmlElement element;
    if (!Name(element.Name)) return false;
    for (;;) {
      // An attribute must follow a blank: if at_ has not moved after SkipBlanks, the name comes
      // right after the previous token, as in <a x='1'y='2'>.
      const size_t before = at_;
      SkipBlanks();
      if (At("/>")) {
        at_ += 2;
        elements_.push_back(std::move(element));
        return true;
      }
      if (At(">")) {
        ++at_;
        break;
      }
      if (at_ == before) return Fail("a blank expected before an attribute");
      if (!Attribute(element)) return false;
    }
    // Copied because the element is moved into the list before its content is read; pushing it now
    // keeps start-tag order.
    const std::string name = element.Name;
    elements_.push_back(std::move(element));
    for (;;) {
      if (!More()) return Fail("an unclosed element");
      if (At("</")) {
        at_ += 2;
        std::string closing;
        if (!Name(closing)) return false;
        if (closing != name) return Fail("an end tag of another element");
        SkipBlanks();
        if (!At(">")) return Fail("> expected");
        ++at_;
        return true;
      }
      if (At("<!--")) {
        if (!Comment()) return false;
      } else if (At("<")) {
        if (!Element(depth + 1)) return false;
      } else if (At("&")) {
        // References in text are checked and then dropped; only attribute values keep decoded
        // text.
        std::string ignored;
        if (!Reference(ignored)) return false;
      } else if (At("]]>")) {
        return Fail("]]> in character data");
      } else {
        // All other character data is skipped one byte at a time.
        ++at_;
      }
    }
  }

  std::string_view text_;
  std::vector<XmlElement>& elements_;
  size_t at_ = 0;
  std::string why_;
};

}  // namespace

// A linear search returning a pointer into Attributes, usable while the element's attributes stay
// unchanged.
const std::string* XmlElement::Attribute(std::string_view name) const {
  const auto found = std::find_if(Attributes.begin(), Attributes.end(),
                                  [&](const auto& attribute) { return attribute.first == name; });
  return found == Attributes.end() ? nullptr : &found->second;
}

bool ReadStrictXml(std::string_view text, std::vector<XmlElement>& elements, std::string& why) {
  // On failure |elements| keeps the elements read before the fault.
  elements.clear();
  return Reader(text, elements).Document(why);
}

}  // namespace tavrin::fuzz
