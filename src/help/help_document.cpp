#include "help/help_document.h"

#include <set>

namespace tavrin {
namespace {

std::u16string_view TrimSpace(std::u16string_view text) {
  auto blank = [](char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\u3000'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool IsFence(std::u16string_view line) { return StartsWith(line, u"```"); }

bool ValidId(std::u16string_view id) {
  if (id.empty()) return false;
  for (char16_t ch : id)
    if (!((ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9') || ch == u'-')) return false;
  return true;
}

// A heading line: one or more '#' and a blank. Gives its '#' count, or 0.
int HeadingLevel(std::u16string_view line) {
  size_t hashes = 0;
  while (hashes < line.size() && line[hashes] == u'#') ++hashes;
  // #tag and a line of only # signs give 0, so they are kept as body text.
  if (hashes == 0 || hashes >= line.size() || line[hashes] != u' ') return 0;
  return static_cast<int>(hashes);
}

struct Heading {
  std::u16string_view Title;
  std::u16string_view Id;
  bool HasId = false;
};

Heading SplitHeading(std::u16string_view line, int level) {
  std::u16string_view rest = TrimSpace(line.substr(static_cast<size_t>(level)));
  Heading heading{rest, {}, false};
  // rfind takes the last {#, and an empty rest has none, so back() is never read on it. Example:
  // ## Title {#intro} at level 2 leaves rest Title {#intro}, open 6, and an Id of 14 - 6 - 3 = 5
  // characters, intro.
  const size_t open = rest.rfind(u"{#");
  if (open != std::u16string_view::npos && rest.back() == u'}') {
    heading.HasId = true;
    heading.Id = rest.substr(open + 2, rest.size() - open - 3);
    heading.Title = TrimSpace(rest.substr(0, open));
  }
  return heading;
}

std::vector<std::u16string_view> SplitLinesLf(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == text.size()) break;
    start = end + 1;
  }
  // A final line end does not start one more, empty line.
  if (lines.size() > 1 && lines.back().empty() && !text.empty() && text.back() == u'\n')
    lines.pop_back();
  return lines;
}

void AddKeywords(std::u16string_view list, std::vector<std::u16string>& keywords) {
  size_t start = 0;
  while (start <= list.size()) {
    // Both the ASCII and the full-width semicolon separate, and empty pieces, as in a;;b, are
    // dropped.
    size_t end = list.find_first_of(u";；", start);
    if (end == std::u16string_view::npos) end = list.size();
    std::u16string_view keyword = TrimSpace(list.substr(start, end - start));
    if (!keyword.empty()) keywords.emplace_back(keyword);
    start = end + 1;
  }
}

bool Fail(HelpParseError& error, int line, std::u16string reason) {
  error = {line, std::move(reason)};
  return false;
}

}  // namespace

int HelpDocument::Find(std::u16string_view id) const {
  for (size_t i = 0; i < Topics.size(); ++i)
    if (Topics[i].Id == id) return static_cast<int>(i);
  return -1;
}

bool ParseHelpDocument(std::u16string_view text, HelpDocument& document, HelpParseError& error) {
  document = {};
  // A leading byte order mark is skipped so the magic line still matches.
  if (StartsWith(text, u"\uFEFF")) text.remove_prefix(1);
  const std::vector<std::u16string_view> lines = SplitLinesLf(text);
  if (lines.empty() || TrimSpace(lines[0]) != kHelpMagicLine)
    return Fail(error, 1, u"先頭の行が「" + std::u16string(kHelpMagicLine) + u"」ではありません");

  std::set<std::u16string, std::less<>> ids;
  bool inFence = false;
  int fenceLine = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::u16string_view line = lines[i];
    const int number = static_cast<int>(i) + 1;
    HelpTopic* topic = document.Topics.empty() ? nullptr : &document.Topics.back();
    // Fence lines are tested before anything else, so inside a fence headings, %% and @ lines stay
    // text; the fence lines themselves also go into the body.
    if (inFence || IsFence(line)) {
      if (IsFence(line)) {
        // The opening line is kept so an unclosed fence is reported where it began.
        if (!inFence) fenceLine = number;
        inFence = !inFence;
      }
      if (!topic) return Fail(error, number, u"最初のトピックの見出しより前に本文があります");
      topic->Body.emplace_back(line);
      continue;
    }
    if (StartsWith(line, u"%%")) continue;
    if (const int level = HeadingLevel(line)) {
      const Heading heading = SplitHeading(line, level);
      if (!heading.HasId) {
        if (!topic) return Fail(error, number, u"トピックの見出しに {#識別名} がありません");
        topic->Body.emplace_back(line);  // a heading inside the topic
        continue;
      }
      // A topic may go at most one level deeper than the previous topic but any amount shallower:
      // after a level 1 topic ### {#x} fails, while # after ### is allowed, and the first topic
      // must be level 1.
      if (level > 3) return Fail(error, number, u"トピックの見出しの # は３個までです");
      if (!ValidId(heading.Id))
        return Fail(error, number,
                    u"識別名「" + std::u16string(heading.Id) +
                        u"」に英小文字、数字、- 以外の文字があります");
      if (ids.count(heading.Id))
        return Fail(error, number,
                    u"識別名「" + std::u16string(heading.Id) + u"」が２度使われています");
      if (heading.Title.empty()) return Fail(error, number, u"トピックの題名がありません");
      const int previous = topic ? topic->Level : 0;
      if (level > previous + 1)
        return Fail(error, number, u"見出しの階層が飛んでいます（# の数が多すぎます）");
      ids.emplace(heading.Id);
      document.Topics.push_back(
          {std::u16string(heading.Id), std::u16string(heading.Title), level, {}, {}, number});
      continue;
    }
    if (!topic) {
      // Blank lines before the first topic are allowed; any other text there fails.
      if (TrimSpace(line).empty()) continue;
      return Fail(error, number, u"最初のトピックの見出しより前に本文があります");
    }
    if (StartsWith(line, u"@")) {
      if (StartsWith(line, u"@index ")) {
        // Seven is the length of @index and its blank; the rest of the line is the keyword list.
        AddKeywords(line.substr(7), topic->Keywords);
        continue;
      }
      if (TrimSpace(line) == u"@toc" || TrimSpace(line) == u"@children") {
        // Kept trimmed in the body, so both markers compare exactly wherever the body is read.
        topic->Body.emplace_back(TrimSpace(line));
        continue;
      }
      return Fail(error, number, u"不明な指示の行です（@index、@toc、@children が使えます）");
    }
    topic->Body.emplace_back(line);
  }
  if (inFence) return Fail(error, fenceLine, u"``` で始めた枠が閉じられていません");
  if (document.Topics.empty()) return Fail(error, 0, u"トピックが１つもありません");
  // The contents topic must exist, but its place among the topics is not checked.
  if (document.Find(kHelpContentsId) < 0)
    return Fail(error, 0,
                u"目次のトピック {#" + std::u16string(kHelpContentsId) + u"} がありません");
  return true;
}

}  // namespace tavrin
