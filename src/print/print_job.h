#pragma once
// A printout as plain lines of text: the header, the program comment, the
// circuits as their text images and the comment table, each line already carrying
// its indent. Laying the lines out on pages is the platform's business.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

struct LadderProgram;

constexpr char16_t kPrintFontName[] = u"ＭＳ 明朝";
constexpr int kPrintFontSize = 9;
/// Every printed line begins with this many blanks.
constexpr int kPrintIndent = 12;
constexpr char16_t kMsgNoComments[] = u"（コメントは、登録されていません。）";

/// One print job: the font it names and its lines in printing order.
struct PrintJob {
  std::u16string FontName;
  int FontSize = 0;
  std::vector<std::u16string> Lines;

  bool operator==(const PrintJob&) const = default;
};

/// A job at the top of its first page, in the font |fontName| at |size| points.
PrintJob StartPrintJob(std::u16string_view fontName, int size);

/// 12 blanks, the application title, VersionText and "    File Name = " with the
/// file name of the program.
void PrintHeader(PrintJob& job, const LadderProgram& program);

/// An empty line, then one line per CR LF-separated piece of the program comment,
/// each after 12 blanks (a comment ending in CR LF gives a last line of blanks).
void PrintProgramComment(PrintJob& job, const LadderProgram& program);

/// An empty line, then the text image of every circuit from row |first| up to the
/// stop row |stop| (exclusive), numbered with its program rows, each line after 12
/// blanks. A circuit is cut at |stop|; rows outside the program print nothing.
void PrintCircuits(PrintJob& job, const LadderProgram& program, int16_t first, int16_t stop);

/// An empty line, then "Key = Text" for every table entry after 12 blanks, or the
/// line saying that no comment is registered.
void PrintComments(PrintJob& job, const LadderProgram& program);

}  // namespace tavrin
