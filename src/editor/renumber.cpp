/*
 * Renumbers a run of devices in two steps. PlanRenumber parses and checks the source run and the
 * target, lists the moves, and uses the cross-reference and the comment table to count what
 * changes and find numbers already taken. RenumberPreview and TakenText turn a plan into text for
 * the user. ApplyRenumber rewrites the cells' I/O text and compacts the comment table.
 * RenumberDevices runs the dialogs through the UserPort, applies an accepted plan, marks the
 * program modified and notifies.
 */
#include "editor/renumber.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "base/app_info.h"
#include "base/text.h"
#include "base/user_port.h"
#include "base/width_forms.h"
#include "editor/display.h"
#include "model/io_number.h"

namespace tavrin {
namespace {

// An area letter plus an index read in base 16.
struct Number {
  char16_t Area = u'M';
  int Index = 0;
};

// An empty NormalizeIo result counts as not a device.
std::optional<Number> ReadNumber(std::u16string_view text) {
  const std::u16string io = NormalizeIo(TrimBlanks(text));
  if (io.empty()) return std::nullopt;
  int index = 0;
  // Digits after the area letter are read as hexadecimal, with 'A'-'F' as 10-15; e.g. M10F gives
  // 0x10F = 271.
  for (char16_t digit : io.substr(1))
    index = index * 16 + (digit <= u'9' ? digit - u'0' : digit - u'A' + 10);
  return Number{io[0], index};
}

// The M area runs to 0x7FF (2047), every other area to 0x7F (127).
int HighestIndex(char16_t area) { return area == u'M' ? 0x7FF : 0x7F; }

std::u16string NumberName(char16_t area, int index) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  // Always three hex digits, e.g. ('M', 271) gives "M10F"; bits above 0xFFF are dropped.
  return {area, kDigits[(index >> 8) & 15], kDigits[(index >> 4) & 15], kDigits[index & 15]};
}

std::u16string RunText(char16_t area, int first, int count) {
  std::u16string text = NumberName(area, first);
  // A run of one shows a single name, "M100"; longer runs show "M100-M10F".
  if (count > 1) text += u"-" + NumberName(area, first + count - 1);
  return text;
}

// "置換先 M7F8-M807 はﾃﾞﾊﾞｲｽの範囲 (M000-M7FF) を超えています。"
std::u16string BeyondText(std::u16string_view side, char16_t area, int first, int count) {
  // The area's whole range follows in brackets, e.g. M000-M7FF for M.
  return std::u16string(side) + u" " + RunText(area, first, count) + u" はﾃﾞﾊﾞｲｽの範囲 (" +
         RunText(area, 0, HighestIndex(area) + 1) + u") を超えています。";
}

// The key of a comment entry as the devices are named: normalised where it can be.
std::u16string KeyDevice(const CommentEntry& entry) {
  const std::u16string key = TrimBlanks(entry.Key);
  const std::u16string io = NormalizeIo(key);
  // Keys that NormalizeIo cannot read are compared trimmed, as they stand.
  return io.empty() ? key : io;
}

int CommentsInUse(const LadderProgram& program) {
  // Clamped so that a count outside 0..kCommentSlots never indexes past the table.
  return std::clamp<int>(program.CommentCount, 0, kCommentSlots);
}

// |ioText| with the word CellIoNumber reads replaced by |number|.
std::u16string WithNumber(const std::u16string& ioText, const std::u16string& number) {
  size_t start = ioText.find_first_not_of(u' ');
  if (start == std::u16string::npos) return ioText;
  // After a leading '[' the second word is replaced: "[SET] M100" with "M200" gives "[SET] M200".
  // Blank-only text comes back unchanged.
  if (ioText[0] == u'[') {
    const size_t blank = ioText.find(u' ', start);
    if (blank == std::u16string::npos) return ioText;
    start = ioText.find_first_not_of(u' ', blank);
    if (start == std::u16string::npos) return ioText;
  }
  size_t end = ioText.find(u' ', start);
  if (end == std::u16string::npos) end = ioText.size();
  return ioText.substr(0, start) + number + ioText.substr(end);
}

}  // namespace

RenumberPlan PlanRenumber(const LadderProgram& program, std::u16string_view source,
                          std::u16string_view target) {
  RenumberPlan plan;
  const std::u16string run = ToHalfWidth(TrimBlanks(source));
  // Without a dash, to equals from and the run is one device.
  const size_t dash = run.find(u'-');
  const std::optional<Number> from = ReadNumber(std::u16string_view(run).substr(0, dash));
  const std::optional<Number> to =
      dash == std::u16string::npos ? from : ReadNumber(std::u16string_view(run).substr(dash + 1));
  if (!from || !to) {
    plan.Refusal = kMsgRenumberBadSource;
    return plan;
  }
  // A run across areas or downwards, e.g. "M10F-M100", is refused.
  if (to->Area != from->Area || to->Index < from->Index) {
    plan.Refusal = kMsgRenumberBadRun;
    return plan;
  }
  const char16_t area = from->Area;
  const int count = to->Index - from->Index + 1;
  // from ≤ to holds here, so checking the upper end covers the whole run.
  if (to->Index > HighestIndex(area)) {
    plan.Refusal = BeyondText(u"置換元", area, from->Index, count);
    return plan;
  }
  const std::optional<Number> first = ReadNumber(ToHalfWidth(target));
  if (!first) {
    plan.Refusal = kMsgRenumberBadTarget;
    return plan;
  }
  if (first->Area != area) {
    plan.Refusal = kMsgRenumberOtherArea;
    return plan;
  }
  // Only the same first index is refused; overlapping runs such as M100-M10F onto M108 are
  // allowed.
  if (first->Index == from->Index) {
    plan.Refusal = kMsgRenumberSame;
    return plan;
  }
  // e.g. sixteen devices from M7F8 would end at 0x807, beyond 0x7FF, giving the refusal text in
  // the example above.
  if (first->Index + count - 1 > HighestIndex(area)) {
    plan.Refusal = BeyondText(u"置換先", area, first->Index, count);
    return plan;
  }

  std::set<std::u16string> sources;
  for (int i = 0; i < count; ++i) {
    plan.Moves.emplace_back(NumberName(area, from->Index + i), NumberName(area, first->Index + i));
    sources.insert(plan.Moves.back().first);
  }
  std::set<std::u16string> used, commented;
  // used gathers every device in the program; Uses keeps the cross-reference order of the run's
  // devices.
  for (XrefDevice& device : BuildCrossReference(program)) {
    used.insert(device.Io);
    if (!sources.count(device.Io)) continue;
    // Cells counts places, so one cell listed twice for a device would count twice.
    plan.Cells += static_cast<int>(device.Places.size());
    plan.Uses.push_back(std::move(device));
  }
  for (int i = 0; i < CommentsInUse(program); ++i) {
    const std::u16string key = KeyDevice(program.Comments[static_cast<size_t>(i)]);
    commented.insert(key);
    // Every matching entry counts, duplicates included.
    plan.Comments += sources.count(key) ? 1 : 0;
  }
  for (const auto& [old, now] : plan.Moves)
    if (!sources.count(now) && (used.count(now) || commented.count(now))) plan.Taken.push_back(now);
  // Checked after Taken is filled, so a refused plan still lists the taken numbers.
  if (plan.Cells == 0 && plan.Comments == 0) plan.Refusal = kMsgRenumberUnused;
  return plan;
}

std::vector<std::u16string> RenumberPreview(const RenumberPlan& plan,
                                            const LadderProgram& program) {
  std::set<std::u16string> commented;
  for (int i = 0; i < CommentsInUse(program); ++i)
    commented.insert(KeyDevice(program.Comments[static_cast<size_t>(i)]));
  std::vector<std::u16string> lines;
  for (const auto& [old, now] : plan.Moves) {
    const auto use =
        std::find_if(plan.Uses.begin(), plan.Uses.end(),
                     [&io = old](const XrefDevice& device) { return device.Io == io; });
    // Devices of the run with neither cells nor a comment get no line.
    if (use == plan.Uses.end() && !commented.count(old)) continue;
    std::u16string line = old + u" → " + now + u" ";
    // With no places, the marker follows the two blanks the header's example shows.
    if (use == plan.Uses.end()) line += u" ｺﾒﾝﾄのみ";
    for (const XrefPlace& place : use == plan.Uses.end() ? std::vector<XrefPlace>{} : use->Places)
      line += u" " + NumberText(place.Row) + u":" + std::u16string(XrefUseText(place.Use));
    lines.push_back(std::move(line));
  }
  return lines;
}

std::u16string TakenText(const RenumberPlan& plan) {
  std::u16string text = u"置換先の次のﾃﾞﾊﾞｲｽはすでに使われているか、ｺﾒﾝﾄがあります:";
  for (const std::u16string& io : plan.Taken) text += u" " + io;
  return text;
}

void ApplyRenumber(LadderProgram& program, const RenumberPlan& plan) {
  // A refused plan changes nothing.
  if (!plan.Ok()) return;
  std::map<std::u16string, std::u16string> moves(plan.Moves.begin(), plan.Moves.end());
  for (const XrefDevice& device : plan.Uses) {
    // at() cannot miss: PlanRenumber put only devices of the run into Uses.
    const std::u16string& number = moves.at(device.Io);
    for (const XrefPlace& place : device.Places) {
      LadderCell& cell =
          program.Cells[static_cast<size_t>(place.Row)][static_cast<size_t>(place.Column)];
      cell.IoText = WithNumber(cell.IoText, number);
    }
  }
  // The comments of numbers that stay: in a merge the device keeps its own.
  std::set<std::u16string> staying;
  for (int i = 0; i < CommentsInUse(program); ++i) {
    const std::u16string key = KeyDevice(program.Comments[static_cast<size_t>(i)]);
    if (!moves.count(key)) staying.insert(key);
  }
  int kept = 0;
  const int count = CommentsInUse(program);
  // Compacts in place: kept never passes i, so each write goes to a slot already read, and the
  // entry is copied first. E.g. [M100, M200, X0] with M100→M200 and M200 staying becomes [M200,
  // X0] with a count of 2.
  for (int i = 0; i < count; ++i) {
    CommentEntry entry = program.Comments[static_cast<size_t>(i)];
    const auto move = moves.find(KeyDevice(entry));
    if (move != moves.end()) {
      // The moved comment is dropped when the target keeps a comment of its own.
      if (staying.count(move->second)) continue;
      entry.Key = move->second;
    }
    program.Comments[static_cast<size_t>(kept++)] = std::move(entry);
  }
  // Slots freed by the compaction are reset to empty entries.
  for (int i = kept; i < count; ++i) program.Comments[static_cast<size_t>(i)] = CommentEntry{};
  program.CommentCount = static_cast<int16_t>(kept);
}

Redraw RenumberDevices(EditorState& state, LadderProgram& program, UserPort& port) {
  if (InEditMode(state) || state.Simulating) return {};
  const std::u16string title = std::u16string(kAppTitle) + kRenumberTitle;
  const std::u16string source = port.inputText(kAskRenumberSource, title, u"");
  // A blank answer, as from a cancelled box, ends silently.
  if (TrimBlanks(source).empty()) return {};
  const std::u16string target = port.inputText(kAskRenumberTarget, title, u"");
  if (TrimBlanks(target).empty()) return {};

  const RenumberPlan plan = PlanRenumber(program, source, target);
  if (!plan.Ok()) {
    port.inform(plan.Refusal, Icon::Warning);
    return {};
  }
  // The merge question appears only when some target number is taken; any answer but Yes stops.
  if (!plan.Taken.empty() && port.ask(TakenText(plan) + u"\r\n" + kAskRenumberMerge, Buttons::YesNo,
                                      Icon::Warning) != Answer::Yes)
    return {};
  // A message box holds a screenful: a long run shows its first devices.
  constexpr size_t kShownLines = 20;
  const std::vector<std::u16string> preview = RenumberPreview(plan, program);
  std::u16string text;
  for (size_t i = 0; i < preview.size() && i < kShownLines; ++i) text += preview[i] + u"\r\n";
  // e.g. 25 preview lines show the first 20 followed by "ほか 5 ﾃﾞﾊﾞｲｽ".
  if (preview.size() > kShownLines)
    text += u"ほか " + NumberText(static_cast<long long>(preview.size() - kShownLines)) +
            u" ﾃﾞﾊﾞｲｽ\r\n";
  if (port.ask(text + u"\r\n" + kAskRenumberGoOn, Buttons::OkCancel, Icon::Question) != Answer::Ok)
    return {};

  ApplyRenumber(program, plan);
  // ApplyRenumber neither marks the program modified nor notifies, so both are done here after it.
  program.Modified = true;
  program.NotifyProgramChanged();
  DispLadder(state, program);
  // The counts come from the plan, made before the change.
  port.inform(u"ﾃﾞﾊﾞｲｽを置換しました。（ｾﾙ " + NumberText(plan.Cells) + u"、ｺﾒﾝﾄ " +
                  NumberText(plan.Comments) + u"）",
              Icon::Information);
  return {.Screen = true, .Menus = true};
}

}  // namespace tavrin
