/*
 * Finds the help file among candidate paths, reads it with a size cap, checks that its bytes are
 * well-formed UTF-8 and parses it into a HelpDocument. HelpFileCandidates supplies the paths,
 * LoadHelpFile walks them and fills one HelpLoadResult with the status, the places searched, the
 * path found, the error and the document. A failed result is then turned by HelpLoadMessage into a
 * CR LF-joined message for the user. Refuse is the one place that sets status and error together
 * for the early exits.
 */
#include "help/help_file.h"

#include <algorithm>
#include <filesystem>

#include "base/text.h"
#include "base/text_file.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;

// The help file is a few hundred kilobytes; anything far larger is not one.
constexpr size_t kMaxHelpBytes = size_t{4} << 20;

fs::path PathOf(std::u16string_view path) { return fs::path(ToUtf8(path)); }

// The offset of the first byte that is not part of a well-formed UTF-8 sequence,
// or npos.
size_t InvalidUtf8At(std::string_view bytes) {
  // Each lead byte fixes the sequence length and the smallest value that length may encode. Any
  // byte that is not a valid lead, including a stray continuation byte, stops the scan at its
  // offset.
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    size_t length = 0;
    unsigned min = 0;
    unsigned value = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, min = 0x80, value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, min = 0x800, value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, min = 0x10000, value = lead & 0x07;
    } else {
      return i;
    }
    // A sequence cut off by the end of the text is refused at its lead byte.
    if (i + length > bytes.size()) return i;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return i;
      value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogates are refused. For example, E0 80 80 decodes to 0, below the
    // minimum of 0x800, and ED A0 80 decodes to 0xD800, a surrogate.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return i;
    i += length;
  }
  return std::string_view::npos;
}

// Gives back the same result, so every failure path can end in a single return statement.
HelpLoadResult& Refuse(HelpLoadResult& result, HelpLoadStatus status, int line,
                       std::u16string reason) {
  result.Status = status;
  result.Error = {line, std::move(reason)};
  return result;
}

}  // namespace

std::vector<std::u16string> HelpFileCandidates(std::u16string_view executableDir) {
  const fs::path dir = PathOf(executableDir);
  const fs::path name = PathOf(kHelpFileName);
  // lexically_normal resolves the "..". For example, /opt/app/bin gives
  // /opt/app/share/tavrin/tavrin.hlp.
  return {FromUtf8((dir / name).lexically_normal().string()),
          FromUtf8((dir / ".." / "share" / "tavrin" / name).lexically_normal().string())};
}

HelpLoadResult LoadHelpFile(const std::vector<std::u16string>& candidates) {
  HelpLoadResult result;
  result.Searched = candidates;
  std::error_code ec;
  for (const std::u16string& candidate : candidates) {
    // The error_code overload does not throw, so a path whose check fails counts as absent. The
    // first path that exists wins, and later ones are not checked.
    if (fs::exists(PathOf(candidate), ec)) {
      result.Path = candidate;
      break;
    }
  }
  if (result.Path.empty()) return Refuse(result, HelpLoadStatus::Missing, 0, {});

  std::string bytes;
  switch (ReadRegularFile(result.Path, kMaxHelpBytes, bytes)) {
    case ReadFailure::kNone:
      break;
    case ReadFailure::kNotRegular:
      return Refuse(result, HelpLoadStatus::Unreadable, 0, u"ファイルではありません");
    case ReadFailure::kTooLarge:
      return Refuse(result, HelpLoadStatus::Unreadable, 0,
                    u"ヘルプファイルとしては大きすぎます（4MB まで）");
    case ReadFailure::kCannotOpen:
    case ReadFailure::kReadError:
      return Refuse(result, HelpLoadStatus::Unreadable, 0,
                    u"読み込む権限がないか、読み込み中に異常が発生しました");
  }

  if (const size_t bad = InvalidUtf8At(bytes); bad != std::string::npos) {
    const auto line = 1 + std::count(bytes.begin(), bytes.begin() + static_cast<long>(bad), '\n');
    return Refuse(result, HelpLoadStatus::Malformed, static_cast<int>(line),
                  u"UTF-8 の文字として読めないバイトがあります");
  }
  if (!ParseHelpDocument(FromUtf8(bytes), result.Document, result.Error)) {
    // The parser has already filled Error, so only the partly built document is dropped here.
    result.Document = {};
    result.Status = HelpLoadStatus::Malformed;
    return result;
  }
  result.Status = HelpLoadStatus::Ok;
  return result;
}

std::u16string HelpLoadMessage(const HelpLoadResult& result) {
  switch (result.Status) {
    case HelpLoadStatus::Ok:
      return {};
    case HelpLoadStatus::Missing: {
      std::u16string text = u"ヘルプファイル " + std::u16string(kHelpFileName) +
                            u" が見つかりません。\r\n次の場所を探しました。";
      for (const std::u16string& place : result.Searched) text += u"\r\n" + place;
      return text;
    }
    case HelpLoadStatus::Unreadable:
      return u"ヘルプファイルを読み込めません。\r\n" + result.Path + u"\r\n（" +
             result.Error.Reason + u"）";
    case HelpLoadStatus::Malformed: {
      std::u16string where =
          result.Error.Line > 0 ? NumberText(result.Error.Line) + u"行目：" : u"";
      return u"ファイルが壊れているか、ヘルプファイルではありません。\r\n" + result.Path +
             u"\r\n（" + where + result.Error.Reason + u"）";
    }
  }
  return {};
}

}  // namespace tavrin
