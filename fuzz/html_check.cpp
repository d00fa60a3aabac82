/*
 * Checks a UTF-16 help page in one pass from left to right, keeping a stack of the names of open
 * tags. It accepts the page only when every tag is one of the fixed set, every '&' starts one of
 * four entities, no bare '>' appears, and every attribute value is in double quotes without
 * brackets. Tags must also close in the reverse of the order they opened. On a fault, why gets the
 * offset of the character or tag where scanning stopped.
 */
#include "html_check.h"

#include <algorithm>
#include <vector>

namespace tavrin::fuzz {
namespace {

constexpr std::u16string_view kTags[] = {u"h1", u"h3",    u"h4",  u"p",  u"a",
                                         u"b",  u"code",  u"pre", u"ul", u"ol",
                                         u"li", u"table", u"tr",  u"td", u"th"};
constexpr std::u16string_view kEntities[] = {u"&amp;", u"&lt;", u"&gt;", u"&quot;"};

// Only lowercase letters and digits count, so "<H1>" is refused.
bool IsNameChar(char16_t ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9'); }

}  // namespace

bool WellFormedHelpHtml(std::u16string_view html, std::string& why) {
  std::vector<std::u16string_view> open;
  size_t at = 0;
  auto fail = [&](const char* fault) {
    why = "offset " + std::to_string(at) + ": " + fault;
    return false;
  };
  while (at < html.size()) {
    const char16_t ch = html[at];
    // A '>' that closes a tag is consumed by the tag scan below, so any '>' reached here stands in
    // the text.
    if (ch == u'>') return fail("an unescaped '>'");
    if (ch == u'&') {
      const bool entity =
          std::any_of(std::begin(kEntities), std::end(kEntities),
                      [&](std::u16string_view e) { return html.substr(at, e.size()) == e; });
      if (!entity) return fail("an unescaped '&'");
      // Only the '&' is stepped over; the rest of the entity's characters are then read as plain
      // text.
      ++at;
      continue;
    }
    if (ch != u'<') {
      ++at;
      continue;
    }
    // A tag: <name attr="value" ...> or </name>.
    size_t i = at + 1;
    // "</" marks a closing tag, which the loop below never reads attributes for.
    const bool closing = i < html.size() && html[i] == u'/';
    if (closing) ++i;
    const size_t nameStart = i;
    while (i < html.size() && IsNameChar(html[i])) ++i;
    const std::u16string_view name = html.substr(nameStart, i - nameStart);
    // An empty name, as in "<>" or "< p>", is not in kTags and fails here.
    if (std::find(std::begin(kTags), std::end(kTags), name) == std::end(kTags))
      return fail("a tag outside the page's subset");
    // Each attribute is introduced by exactly one space.
    while (!closing && i < html.size() && html[i] == u' ') {
      ++i;
      while (i < html.size() && IsNameChar(html[i])) ++i;
      if (html.substr(i, 2) != u"=\"") return fail("an attribute without a quoted value");
      i += 2;
      for (; i < html.size() && html[i] != u'"'; ++i)
        if (html[i] == u'<' || html[i] == u'>') return fail("a bracket in an attribute value");
      if (i >= html.size()) return fail("an attribute value not closed");
      ++i;
    }
    if (i >= html.size() || html[i] != u'>') return fail("a tag not closed");
    if (closing) {
      // In "<b><p></b>" the "</b>" fails, because p is the tag on top of the stack.
      if (open.empty() || open.back() != name) return fail("a tag closed out of order");
      open.pop_back();
    } else {
      open.push_back(name);
    }
    at = i + 1;
  }
  // Here at equals html.size(), so the offset reported is the end of the page.
  if (!open.empty()) return fail("a tag left open");
  return true;
}

}  // namespace tavrin::fuzz
