/*
 * Builds the device cross-reference of a ladder program: each device named in a cell, every place
 * that uses it and how, its comment, and marks for double coils, read-only devices and commented
 * but unused devices. BuildCrossReference collects places in row-then-column order, sorts the
 * devices by name, attaches comments and marks, and can merge in the unused entries.
 * FilterCrossReference answers indices into that vector, XrefSummary counts over those indices,
 * and GoToXrefRow moves the editor to a chosen row.
 */
#include "editor/cross_reference.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "base/kept_bytes.h"
#include "base/text.h"
#include "base/width_forms.h"
#include "editor/display.h"
#include "editor/editor_state.h"
#include "model/io_number.h"

namespace tavrin {
namespace {

// substr clamps at the end of text, so a text shorter than head simply compares unequal.
bool StartsWith(std::u16string_view text, std::u16string_view head) {
  return text.substr(0, head.size()) == head;
}

// The use of a cell, or nothing for a cell that names no device.
std::optional<XrefUse> UseOf(const LadderCell& cell, std::u16string_view io) {
  // Only contacts 'A' and 'B' and output cells 'C' can name a device; every other symbol is
  // ignored.
  switch (cell.Symbol) {
    case u'A':
      return XrefUse::ContactA;
    case u'B':
      return XrefUse::ContactB;
    case u'C':
      break;
    default:
      return std::nullopt;
  }
  if (StartsWith(cell.IoText, u"[SET]")) return XrefUse::Set;
  if (StartsWith(cell.IoText, u"[RES]")) return XrefUse::Reset;
  if (StartsWith(cell.IoText, u"[CLR]")) return XrefUse::CounterClear;
  if (StartsWith(cell.IoText, u"[")) return std::nullopt;  // [MCS], [MCR], [END]
  // io is never empty here, because the caller skips cells that name nothing; a leading 'T' or 'C'
  // picks the timer or counter coil.
  if (io.front() == u'T') return XrefUse::TimerCoil;
  if (io.front() == u'C') return XrefUse::CounterCoil;
  return XrefUse::Coil;
}

bool IsCoil(XrefUse use) {
  return use == XrefUse::Coil || use == XrefUse::TimerCoil || use == XrefUse::CounterCoil;
}

std::u16string WithoutTrailingBlanks(std::u16string text) {
  // On an all-blank text, find_last_not_of gives npos, and npos + 1 wraps to 0, so everything is
  // erased.
  text.erase(text.find_last_not_of(u' ') + 1);
  return text;
}

std::u16string Upper(std::u16string text) {
  for (char16_t& ch : text)
    if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - u'a' + u'A');
  return text;
}

}  // namespace

std::vector<XrefDevice> BuildCrossReference(const LadderProgram& program, bool withUnused) {
  std::vector<XrefDevice> devices;
  std::unordered_map<std::u16string, size_t> indexOf;
  // The clamp keeps a negative or oversized RowCount from reading outside the cell rows.
  const int rowCount = std::clamp<int>(program.RowCount, 0, MaxRowIndex + 1);
  indexOf.reserve(static_cast<size_t>(rowCount) * kColumns);
  for (int row = 0; row < rowCount; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      const LadderCell& cell = program.Cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
      const std::u16string named = TrimBlanks(CellIoNumber(cell.IoText));
      if (named.empty()) continue;
      // A text out of form (only a foreign file holds one) is listed as written,
      // so the user can find it.
      std::u16string io = NormalizeIo(named);
      if (io.empty()) io = named;
      const std::optional<XrefUse> use = UseOf(cell, io);
      if (!use) continue;
      // The first occurrence fixes a device's slot, and later places are appended to it.
      auto [it, added] = indexOf.try_emplace(io, devices.size());
      if (added) devices.push_back({io, u"", {}, false, false, false});
      devices[it->second].Places.push_back(
          {static_cast<int16_t>(row), static_cast<int16_t>(col), *use});
    }
  }
  // Sorting moves devices away from the indices stored in indexOf, so after this indexOf is used
  // only to test whether a name is present.
  std::sort(devices.begin(), devices.end(),
            [](const XrefDevice& a, const XrefDevice& b) { return a.Io < b.Io; });

  // The first entry of a key answers, as FindCmnt does; one pass over the table
  // instead of one per device.
  std::unordered_map<std::u16string, const std::u16string*> comments;
  const int commentCount = std::clamp<int>(program.CommentCount, 0, kCommentSlots);
  comments.reserve(static_cast<size_t>(commentCount));
  // try_emplace keeps the first entry for a repeated trimmed key. The stored pointers point into
  // program.Comments and are used only within this call.
  for (int i = 0; i < commentCount; ++i)
    comments.try_emplace(TrimBlanks(program.Comments[static_cast<size_t>(i)].Key),
                         &program.Comments[static_cast<size_t>(i)].Text);
  for (XrefDevice& device : devices) {
    if (auto it = comments.find(device.Io); it != comments.end())
      device.Comment = ShowKeptBytes(WithoutTrailingBlanks(*it->second));
    int coils = 0, plainCoils = 0, latches = 0, writes = 0;
    for (const XrefPlace& place : device.Places) {
      coils += IsCoil(place.Use);
      plainCoils += place.Use == XrefUse::Coil;
      latches += place.Use == XrefUse::Set || place.Use == XrefUse::Reset;
      // Every use except a contact writes the device.
      writes += XrefWrites(place.Use);
    }
    // A coil writes its device in every scan, so a second coil, or a [SET] or
    // [RES] beside a coil, is overruled by whichever comes last.
    device.DoubleCoil = coils >= 2 || (plainCoils >= 1 && latches >= 1);
    device.ReadOnly = writes == 0;
  }
  if (!withUnused) return devices;

  std::vector<XrefDevice> unused;
  for (const auto& [key, text] : comments) {
    std::u16string comment = WithoutTrailingBlanks(*text);
    // A key that is blank, has a blank comment or already names a used device is not listed as
    // unused.
    if (key.empty() || comment.empty() || indexOf.count(key)) continue;
    unused.push_back({key, ShowKeptBytes(comment), {}, false, false, true});
  }
  if (unused.empty()) return devices;
  const auto byIo = [](const XrefDevice& a, const XrefDevice& b) { return a.Io < b.Io; };
  std::sort(unused.begin(), unused.end(), byIo);
  std::vector<XrefDevice> all;
  all.reserve(devices.size() + unused.size());
  // Both inputs are sorted by name, so the merged list stays sorted; entries are moved, not
  // copied.
  std::merge(std::make_move_iterator(devices.begin()), std::make_move_iterator(devices.end()),
             std::make_move_iterator(unused.begin()), std::make_move_iterator(unused.end()),
             std::back_inserter(all), byIo);
  return all;
}

namespace {

// Each use's text as the window shows it and its key for scripts, in the order
// of XrefUse.
struct UseNames {
  std::u16string_view text;
  std::string_view key;
};
// Indexed by XrefUse, so the order must follow the enum; the static_assert checks only the count.
constexpr UseNames kUseNames[] = {
    {u"Ａ接点", "contact_a"},  {u"Ｂ接点", "contact_b"},     {u"ｺｲﾙ", "coil"},
    {u"ﾀｲﾏｺｲﾙ", "timer_coil"}, {u"ｶｳﾝﾀｺｲﾙ", "counter_coil"}, {u"[SET]", "set"},
    {u"[RES]", "reset"},       {u"[CLR]", "clear"},
};
static_assert(std::size(kUseNames) == static_cast<size_t>(XrefUse::CounterClear) + 1);

}  // namespace

std::u16string_view XrefUseText(XrefUse use) { return kUseNames[static_cast<size_t>(use)].text; }
std::string_view XrefUseKey(XrefUse use) { return kUseNames[static_cast<size_t>(use)].key; }

bool XrefWrites(XrefUse use) { return use != XrefUse::ContactA && use != XrefUse::ContactB; }

// Only one mark is shown, and the order gives its precedence: double coil, then read-only, then
// unused.
std::u16string_view XrefMarkText(const XrefDevice& device) {
  if (device.DoubleCoil) return kXrefDoubleCoil;
  if (device.ReadOnly) return kXrefReadOnly;
  if (device.Unused) return kXrefUnused;
  return u"";
}

std::vector<size_t> FilterCrossReference(const std::vector<XrefDevice>& devices,
                                         std::u16string_view filter) {
  // The filter is trimmed, made half-width and upper-cased, but the fields are only upper-cased.
  // An empty filter is found at position 0 of every field, so every device is shown.
  const std::u16string wanted = Upper(ToHalfWidth(TrimBlanks(filter)));
  std::vector<size_t> shown;
  for (size_t i = 0; i < devices.size(); ++i) {
    const XrefDevice& device = devices[i];
    for (std::u16string_view field : {std::u16string_view(device.Io),
                                      std::u16string_view(device.Comment), XrefMarkText(device)}) {
      if (Upper(std::u16string(field)).find(wanted) != std::u16string::npos) {
        shown.push_back(i);
        break;
      }
    }
  }
  return shown;
}

std::u16string XrefSummary(const std::vector<XrefDevice>& devices,
                           const std::vector<size_t>& shown) {
  int doubles = 0, readOnly = 0, unused = 0;
  for (size_t i : shown) {
    doubles += devices[i].DoubleCoil;
    readOnly += devices[i].ReadOnly;
    unused += devices[i].Unused;
  }
  // The first number counts the shown devices and the second counts all of them. The double and
  // read-only counts cover only the shown devices.
  std::u16string summary = NumberText(static_cast<long long>(shown.size())) + u" / " +
                           NumberText(static_cast<long long>(devices.size())) + u" ﾃﾞﾊﾞｲｽ  " +
                           kXrefDoubleCoil + u" " + NumberText(doubles) + u"  " + kXrefReadOnly +
                           u" " + NumberText(readOnly);
  // The unused part appears whenever the list holds any unused device, even if the filter hides
  // them all.
  const bool anyUnused = std::any_of(devices.begin(), devices.end(),
                                     [](const XrefDevice& device) { return device.Unused; });
  if (anyUnused) summary += u"  " + std::u16string(kXrefUnused) + u" " + NumberText(unused);
  return summary;
}

Redraw GoToXrefRow(EditorState& state, const LadderProgram& program, int16_t row) {
  // The command is ignored in edit mode or for a row outside the program. TopRow goes to the row's
  // circuit top, so the whole circuit is shown from its start.
  if (InEditMode(state) || row < 0 || row >= program.RowCount) return {};
  state.CurrentRow = row;
  state.TopRow = GetCircTop(program, row);
  state.SelectionEnd = -1;
  DispLadder(state, program);
  return {.Screen = true};
}

}  // namespace tavrin
