#pragma once
// The help file tavrin.hlp read into topics: a Markdown-like text, one topic per
// heading, kept in the source tree so that a person edits and reviews it in a diff.
//
//   %tavrin-help 1                  first line: the format and its version
//   %% a comment line               skipped everywhere outside a fenced block
//   # Title {#id}                   a topic; 1 to 3 '#' give its depth in the contents
//   @index keyword; keyword         index keywords of the topic
//   @toc                            the chapters and their topics, as links
//   @children                       the topics one level below this one, as links
//   ### Subheading                  a heading inside a topic (no {#id})
//
// The body between two topic headings is written in a small Markdown subset that
// help_render turns into a page (paragraphs, lists, tables, fenced blocks, notes,
// **bold**, `code` and [links](#id)).

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

inline constexpr std::u16string_view kHelpMagicLine = u"%tavrin-help 1";
/// The topic the help opens at: the table of contents.
inline constexpr std::u16string_view kHelpContentsId = u"contents";

struct HelpTopic {
  std::u16string Id;
  std::u16string Title;
  int Level = 1;                         // depth in the table of contents, 1 to 3
  std::vector<std::u16string> Keywords;  // from its @index lines, in order
  std::vector<std::u16string> Body;      // the lines after its heading, as written
  int Line = 0;                          // the heading's line in the file, from 1
};

struct HelpDocument {
  std::vector<HelpTopic> Topics;  // in file order, which is the order of the contents

  /// The index of the topic named |id|, or -1.
  int Find(std::u16string_view id) const;
};

/// Why a help text was refused: the line (from 1; 0 for the file as a whole) and a
/// Japanese reason that names the fault.
struct HelpParseError {
  int Line = 0;
  std::u16string Reason;
};

/// Reads the text of a help file (lines ended by LF or CR LF). Returns false and
/// fills |error| when the text is not a help file: a wrong first line, text before
/// the first topic, a topic without a title or with a bad or repeated id, a depth
/// that skips a level, an unknown @ line, an unclosed fenced block, or no
/// contents topic. |document| is complete only on success.
bool ParseHelpDocument(std::u16string_view text, HelpDocument& document, HelpParseError& error);

}  // namespace tavrin
