#include "help/help_render.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

#include "help/help_document.h"

namespace tavrin {
namespace {

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::u16string_view TrimSpace(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  return text;
}

void AppendEscaped(std::u16string& out, std::u16string_view text) {
  constexpr std::u16string_view kSpecial = u"&<>\"";
  size_t from = 0;
  for (size_t at = text.find_first_of(kSpecial); at != std::u16string_view::npos;
       at = text.find_first_of(kSpecial, from)) {
    out.append(text.substr(from, at - from));
    switch (text[at]) {
      case u'&':
        out += u"&amp;";
        break;
      case u'<':
        out += u"&lt;";
        break;
      case u'>':
        out += u"&gt;";
        break;
      default:
        out += u"&quot;";
    }
    from = at + 1;
  }
  out.append(text.substr(from));
}

// A link "[label](#target)" found in a text: the positions of its "[", of the "]"
// that matches it, and of the ")" that ends its target.
struct LinkSpan {
  size_t Open;
  size_t Close;
  size_t End;
};

// The links of |text|, in order, found in one pass. A "[" starts a link only when
// the "]" that matches it (brackets pair up as they nest) is directly followed by
// "(#" and a ")" comes later; every other bracket is plain text. Brackets inside
// `code` or escaped with "\" do not count, and a link holds no other link: once a
// link is found, the "[" still open before it stay plain text.
std::vector<LinkSpan> FindLinks(std::u16string_view text) {
  std::vector<LinkSpan> links;
  // A help file is at most 4 MB: positions fit in 32 bits, which halves the stack of a
  // line of brackets.
  if (text.size() > std::numeric_limits<uint32_t>::max()) return links;
  std::vector<uint32_t> open;  // the "[" not yet matched, innermost last
  size_t activeFrom = 0;       // open[k] with k below this can no longer start a link
  // The first ")" at or after the last place asked for: the searches never overlap.
  size_t nextParen = 0;
  bool parenKnown = false;
  auto parenFrom = [&](size_t from) {
    if (!parenKnown || nextParen < from) {
      nextParen = std::min(text.find(u')', from), text.size());
      parenKnown = true;
    }
    return nextParen;
  };
  size_t i = 0;
  while (i < text.size()) {
    const char16_t ch = text[i];
    if (ch == u'\\' && i + 1 < text.size()) {
      i += 2;
    } else if (ch == u'`') {
      const size_t close = text.find(u'`', i + 1);
      if (close == std::u16string_view::npos) break;  // the rest is plain text
      i = close + 1;
    } else if (ch == u'[') {
      open.push_back(static_cast<uint32_t>(i++));
    } else if (ch == u']' && !open.empty()) {
      const size_t opener = open.back();
      open.pop_back();
      const bool active = open.size() >= activeFrom;
      activeFrom = std::min(activeFrom, open.size());
      const size_t end = i + 2 < text.size() && text[i + 1] == u'(' && text[i + 2] == u'#'
                             ? parenFrom(i + 3)
                             : text.size();
      if (!active || end == text.size()) {
        ++i;
        continue;
      }
      links.push_back({opener, i, end});
      activeFrom = open.size();
      i = end + 1;
    } else {
      ++i;
    }
  }
  return links;
}

// The inline markup of one text: `code`, **bold**, [text](#id) and \ escapes.
// Renders HTML, or plain text when |html| is false; every link target goes to
// |onLink| when given. The time is linear in the length of the text.
class InlineText {
 public:
  InlineText(bool html, std::function<void(std::u16string_view)> onLink = {})
      : html_(html), onLink_(std::move(onLink)) {}

  std::u16string operator()(std::u16string_view text) const {
    std::u16string out;
    out.reserve(text.size());
    bool bold = false;
    size_t i = 0;
    for (const LinkSpan& link : FindLinks(text)) {
      i = Spans(text, i, link.Open, bold, out);
      const std::u16string_view target = text.substr(link.Close + 3, link.End - link.Close - 3);
      if (onLink_) onLink_(target);
      if (html_) {
        out += u"<a href=\"";
        out += kHelpLinkScheme;
        AppendEscaped(out, target);
        out += u"\">";
      }
      // The label has a bold of its own, ended with the link.
      bool labelBold = false;
      Spans(text, link.Open + 1, link.Close, labelBold, out);
      if (labelBold && html_) out += u"</b>";
      if (html_) out += u"</a>";
      i = link.End + 1;
    }
    Spans(text, i, text.size(), bold, out);
    if (bold && html_) out += u"</b>";
    return out;
  }

 private:
  static bool IsEscapable(char16_t ch) {
    return std::u16string_view(u"\\`*[]|").find(ch) != std::u16string_view::npos;
  }

  void Emit(std::u16string& out, std::u16string_view text) const {
    if (html_)
      AppendEscaped(out, text);
    else
      out += text;
  }

  // Writes text[from, to), which holds no link, with its `code`, **bold** and
  // escapes; |bold| carries the bold state in and out. Gives |to|.
  size_t Spans(std::u16string_view text, size_t from, size_t to, bool& bold,
               std::u16string& out) const {
    const std::u16string_view part = text.substr(0, to);
    size_t i = from;
    while (i < to) {
      const char16_t ch = part[i];
      if (ch == u'\\' && i + 1 < to && IsEscapable(part[i + 1])) {
        Emit(out, part.substr(i + 1, 1));
        i += 2;
      } else if (ch == u'`') {
        const size_t close = part.find(u'`', i + 1);
        if (close == std::u16string_view::npos) {
          Emit(out, part.substr(i));
          break;
        }
        if (html_) out += u"<code>";
        Emit(out, part.substr(i + 1, close - i - 1));
        if (html_) out += u"</code>";
        i = close + 1;
      } else if (ch == u'*' && i + 1 < to && part[i + 1] == u'*') {
        bold = !bold;
        if (html_) out += bold ? u"<b>" : u"</b>";
        i += 2;
      } else {
        // Plain text up to the next character that may start markup, in one piece.
        size_t run = i + 1;
        while (run < to && part[run] != u'\\' && part[run] != u'`' && part[run] != u'*') ++run;
        Emit(out, part.substr(i, run - i));
        i = run;
      }
    }
    return to;
  }

  bool html_;
  std::function<void(std::u16string_view)> onLink_;
};

int HeadingLevel(std::u16string_view line) {
  size_t hashes = 0;
  while (hashes < line.size() && line[hashes] == u'#') ++hashes;
  return hashes > 0 && hashes < line.size() && line[hashes] == u' ' ? static_cast<int>(hashes) : 0;
}

bool IsBullet(std::u16string_view line) { return StartsWith(line, u"- "); }

// "1. " and the like: the length of the number and its point, or 0.
size_t NumberedPrefix(std::u16string_view line) {
  size_t digits = 0;
  while (digits < line.size() && line[digits] >= u'0' && line[digits] <= u'9') ++digits;
  if (digits == 0 || digits + 1 >= line.size() || line[digits] != u'.' || line[digits + 1] != u' ')
    return 0;
  return digits + 2;
}

bool IsTableRow(std::u16string_view line) { return StartsWith(TrimSpace(line), u"|"); }

bool IsTableRule(std::u16string_view line) {
  std::u16string_view trimmed = TrimSpace(line);
  if (!StartsWith(trimmed, u"|")) return false;
  for (char16_t ch : trimmed)
    if (ch != u'|' && ch != u'-' && ch != u':' && ch != u' ') return false;
  return true;
}

// The cells of "| a | b |", split at bars outside `code` and not escaped.
std::vector<std::u16string_view> TableCells(std::u16string_view line) {
  std::u16string_view row = TrimSpace(line);
  row.remove_prefix(1);
  if (!row.empty() && row.back() == u'|' && !(row.size() > 1 && row[row.size() - 2] == u'\\'))
    row.remove_suffix(1);
  std::vector<std::u16string_view> cells;
  bool inCode = false;
  size_t start = 0;
  for (size_t i = 0; i < row.size(); ++i) {
    if (row[i] == u'\\') {
      ++i;
    } else if (row[i] == u'`') {
      inCode = !inCode;
    } else if (row[i] == u'|' && !inCode) {
      cells.push_back(TrimSpace(row.substr(start, i - start)));
      start = i + 1;
    }
  }
  cells.push_back(TrimSpace(row.substr(start)));
  return cells;
}

// Lines of a paragraph join without a blank between Japanese text, as it is written.
void JoinLine(std::u16string& text, std::u16string_view line) {
  line = TrimSpace(line);
  if (!text.empty() && !line.empty() && text.back() < 0x80 && line.front() < 0x80) text += u' ';
  text += line;
}

bool EndsBlock(std::u16string_view line) {
  return TrimSpace(line).empty() || StartsWith(line, u"```") || HeadingLevel(line) ||
         IsBullet(line) || NumberedPrefix(line) || IsTableRow(line) || StartsWith(line, u">") ||
         StartsWith(line, u"@");
}

class PageWriter {
 public:
  PageWriter(const HelpDocument& document, int index)
      : document_(document), index_(index), inline_(true) {}

  std::u16string Write() {
    const HelpTopic& topic = document_.Topics[static_cast<size_t>(index_)];
    Trail();
    out_ += u"<h1>";
    AppendEscaped(out_, topic.Title);
    out_ += u"</h1>\n";
    const std::vector<std::u16string>& body = topic.Body;
    size_t i = 0;
    while (i < body.size()) i = Block(body, i);
    return out_;
  }

 private:
  // The topics above this one, as links: where the page stands in the contents.
  void Trail() {
    const HelpTopic& topic = document_.Topics[static_cast<size_t>(index_)];
    std::vector<int> parents;
    int level = topic.Level;
    for (int i = index_ - 1; i >= 0 && level > 1; --i) {
      if (document_.Topics[static_cast<size_t>(i)].Level < level) {
        parents.insert(parents.begin(), i);
        level = document_.Topics[static_cast<size_t>(i)].Level;
      }
    }
    if (parents.empty()) return;
    out_ += u"<p class=\"trail\">";
    for (int parent : parents) {
      TopicLink(parent);
      out_ += u" ＞ ";
    }
    AppendEscaped(out_, topic.Title);
    out_ += u"</p>\n";
  }

  void TopicLink(int index) {
    const HelpTopic& topic = document_.Topics[static_cast<size_t>(index)];
    out_ += u"<a href=\"";
    out_ += kHelpLinkScheme;
    AppendEscaped(out_, topic.Id);
    out_ += u"\">";
    AppendEscaped(out_, topic.Title);
    out_ += u"</a>";
  }

  // Topics from |first| on whose depth is deeper than |above|, nested by depth,
  // down to |deepest|.
  void TopicList(size_t first, int above, int deepest) {
    int open = above;
    for (size_t i = first; i < document_.Topics.size(); ++i) {
      const HelpTopic& topic = document_.Topics[i];
      if (topic.Level <= above) break;
      if (topic.Id == kHelpContentsId || topic.Level > deepest) continue;
      while (open < topic.Level) {
        out_ += u"<ul>\n";
        ++open;
      }
      while (open > topic.Level) {
        out_ += u"</ul>\n";
        --open;
      }
      out_ += u"<li>";
      TopicLink(static_cast<int>(i));
      out_ += u"</li>\n";
    }
    while (open > above) {
      out_ += u"</ul>\n";
      --open;
    }
  }

  size_t Block(const std::vector<std::u16string>& body, size_t i) {
    const std::u16string_view line = body[i];
    if (TrimSpace(line).empty()) return i + 1;
    if (line == u"@toc") {
      TopicList(0, 0, 2);
      return i + 1;
    }
    if (line == u"@children") {
      const int level = document_.Topics[static_cast<size_t>(index_)].Level;
      TopicList(static_cast<size_t>(index_) + 1, level, level + 1);
      return i + 1;
    }
    if (StartsWith(line, u"```")) return Fenced(body, i);
    if (const int level = HeadingLevel(line)) {
      const char16_t* tag = level <= 3 ? u"h3" : u"h4";
      out_ += std::u16string(u"<") + tag + u">" + inline_(TrimSpace(line.substr(level))) + u"</" +
              tag + u">\n";
      return i + 1;
    }
    if (IsBullet(line)) return List(body, i, false);
    if (NumberedPrefix(line)) return List(body, i, true);
    if (IsTableRow(line)) return Table(body, i);
    if (StartsWith(line, u">")) return Note(body, i);
    std::u16string text;
    while (i < body.size() && (text.empty() || !EndsBlock(body[i]))) JoinLine(text, body[i++]);
    out_ += u"<p>";
    out_ += inline_(text);
    out_ += u"</p>\n";
    return i;
  }

  size_t Fenced(const std::vector<std::u16string>& body, size_t i) {
    out_ += u"<pre>";
    for (++i; i < body.size() && !StartsWith(body[i], u"```"); ++i) {
      AppendEscaped(out_, body[i]);
      out_ += u"\n";
    }
    out_ += u"</pre>\n";
    return i + 1;
  }

  size_t List(const std::vector<std::u16string>& body, size_t i, bool numbered) {
    out_ += numbered ? u"<ol>\n" : u"<ul>\n";
    while (i < body.size()) {
      const std::u16string_view line = body[i];
      const size_t prefix = numbered ? NumberedPrefix(line) : (IsBullet(line) ? 2 : 0);
      if (prefix == 0) break;
      std::u16string item;
      JoinLine(item, line.substr(prefix));
      // Lines indented under the item go on with it.
      for (++i; i < body.size() && StartsWith(body[i], u"  ") && !TrimSpace(body[i]).empty(); ++i)
        JoinLine(item, body[i]);
      out_ += u"<li>" + inline_(item) + u"</li>\n";
    }
    out_ += numbered ? u"</ol>\n" : u"</ul>\n";
    return i;
  }

  size_t Table(const std::vector<std::u16string>& body, size_t i) {
    std::vector<std::vector<std::u16string_view>> rows;
    size_t headerRows = 0;
    for (; i < body.size() && IsTableRow(body[i]); ++i) {
      if (IsTableRule(body[i])) {
        if (headerRows == 0) headerRows = rows.size();
        continue;
      }
      rows.push_back(TableCells(body[i]));
    }
    out_ += u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n";
    for (size_t r = 0; r < rows.size(); ++r) {
      const char16_t* tag = r < headerRows ? u"th" : u"td";
      out_ += u"<tr>";
      for (std::u16string_view cell : rows[r])
        out_ += std::u16string(u"<") + tag + u">" + inline_(cell) + u"</" + tag + u">";
      out_ += u"</tr>\n";
    }
    out_ += u"</table>\n";
    return i;
  }

  // "> " lines: a note set apart from the text, one paragraph per "> " line group.
  size_t Note(const std::vector<std::u16string>& body, size_t i) {
    std::u16string text;
    std::u16string paragraphs;
    for (; i < body.size() && StartsWith(body[i], u">"); ++i) {
      std::u16string_view line = TrimSpace(std::u16string_view(body[i]).substr(1));
      if (line.empty()) {
        if (!text.empty()) paragraphs += u"<p>" + inline_(text) + u"</p>";
        text.clear();
        continue;
      }
      JoinLine(text, line);
    }
    if (!text.empty()) paragraphs += u"<p>" + inline_(text) + u"</p>";
    out_ += u"<table class=\"note\" width=\"100%\" cellpadding=\"6\"><tr><td>" + paragraphs +
            u"</td></tr></table>\n";
    return i;
  }

  const HelpDocument& document_;
  int index_;
  InlineText inline_;
  std::u16string out_;
};

}  // namespace

std::u16string RenderHelpPage(const HelpDocument& document, int index) {
  if (index < 0 || static_cast<size_t>(index) >= document.Topics.size()) return {};
  return PageWriter(document, index).Write();
}

std::u16string HelpPlainText(const HelpTopic& topic) {
  const InlineText plain(false);
  std::u16string text = topic.Title;
  bool inFence = false;
  for (const std::u16string& line : topic.Body) {
    if (StartsWith(line, u"```")) {
      inFence = !inFence;
      continue;
    }
    if (line == u"@toc" || line == u"@children") continue;
    text += u'\n';
    if (inFence) {
      text += line;
      continue;
    }
    std::u16string_view rest = line;
    if (const int level = HeadingLevel(rest))
      rest.remove_prefix(static_cast<size_t>(level));
    else if (IsBullet(rest))
      rest.remove_prefix(2);
    else if (StartsWith(rest, u">"))
      rest.remove_prefix(1);
    text += plain(rest);
  }
  return text;
}

std::vector<std::u16string> BrokenHelpLinks(const HelpDocument& document) {
  std::vector<std::u16string> broken;
  for (const HelpTopic& topic : document.Topics) {
    const InlineText scan(false, [&](std::u16string_view target) {
      if (document.Find(target) < 0) broken.push_back(topic.Id + u" -> " + std::u16string(target));
    });
    bool inFence = false;
    for (const std::u16string& line : topic.Body) {
      if (StartsWith(line, u"```")) inFence = !inFence;
      if (!inFence) scan(line);
    }
  }
  return broken;
}

}  // namespace tavrin
