#pragma once
// Renumbering devices: one device or a run of them (M100-M10F) moved to another
// run of the same area and length (M200-M20F) in every cell that uses them, as a
// contact, a coil, a timer or counter coil, [SET], [RES] or [CLR], with their I/O
// comments. The plan says what will change and what stands in the way before
// anything changes; the menu command asks the user through the UserPort.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/cross_reference.h"
#include "editor/editor_state.h"

namespace tavrin {

class UserPort;

struct RenumberPlan {
  /// Every device of the run, in order, with its new number.
  std::vector<std::pair<std::u16string, std::u16string>> Moves;
  /// The cross-reference of the devices of the run that cells use, ascending:
  /// the places that change.
  std::vector<XrefDevice> Uses;
  /// New numbers outside the run that the program already uses or that have an
  /// I/O comment: renumbering onto them merges two devices into one.
  std::vector<std::u16string> Taken;
  int Cells = 0;     // cells that change
  int Comments = 0;  // comment entries whose number changes (or that go, in a merge)
  /// Why the renumbering cannot be done at all; empty when it can.
  std::u16string Refusal;

  bool Ok() const { return Refusal.empty(); }
};

/// Reads |source| ("M100" or "M100-M10F", letters in either case, full-width forms
/// as half-width) and |target| (the new first number) and plans the renumbering of
/// |program|. A refused plan names why: a number not in form, a run that is not
/// one area upwards, another area, a run that leaves the area's range, the same
/// numbers, nothing of the run in use or commented.
RenumberPlan PlanRenumber(const LadderProgram& program, std::u16string_view source,
                          std::u16string_view target);

/// What will change, one line per device of the run that is used or commented:
/// "M100 → M200  3:Ａ接点 5:ｺｲﾙ" (the places as row:use), "M105 → M205  ｺﾒﾝﾄのみ".
std::vector<std::u16string> RenumberPreview(const RenumberPlan& plan, const LadderProgram& program);

/// "置換先の次のﾃﾞﾊﾞｲｽはすでに使われているか、ｺﾒﾝﾄがあります: M200 M201".
std::u16string TakenText(const RenumberPlan& plan);

/// Carries out an accepted plan on |program|: the cells and the comment entries
/// (in their places in the table). Onto a taken number the uses join; its own
/// comment stays and the moved one goes. Neither sets Modified nor gives notice.
void ApplyRenumber(LadderProgram& program, const RenumberPlan& plan);

/// The menu command ﾃﾞﾊﾞｲｽ一括置換, in read mode outside a simulation run: asks for
/// the devices and the new first number, refuses with the plan's reason, names
/// taken numbers and goes on only when the user confirms the merge, shows what
/// will change and asks to go on; then renumbers as one change (one undo step) and
/// says how much changed.
Redraw RenumberDevices(EditorState& state, LadderProgram& program, UserPort& port);

inline constexpr char16_t kRenumberTitle[] = u" [ ﾃﾞﾊﾞｲｽ一括置換 ]";
inline constexpr char16_t kAskRenumberSource[] =
    u"置換するﾃﾞﾊﾞｲｽを入力してください。\r\n（例: M100 または M100-M10F）";
inline constexpr char16_t kAskRenumberTarget[] = u"置換先の先頭ﾃﾞﾊﾞｲｽを入力してください。";
inline constexpr char16_t kMsgRenumberBadSource[] = u"置換元のﾃﾞﾊﾞｲｽが正しくありません。";
inline constexpr char16_t kMsgRenumberBadRun[] =
    u"置換元の範囲が正しくありません。\r\n同じ種類のﾃﾞﾊﾞｲｽを小さい番号から指定してください。";
inline constexpr char16_t kMsgRenumberBadTarget[] = u"置換先のﾃﾞﾊﾞｲｽが正しくありません。";
inline constexpr char16_t kMsgRenumberOtherArea[] =
    u"置換先は置換元と同じ種類のﾃﾞﾊﾞｲｽにしてください。";
inline constexpr char16_t kMsgRenumberSame[] = u"置換元と置換先が同じです。";
inline constexpr char16_t kMsgRenumberUnused[] =
    u"置換元のﾃﾞﾊﾞｲｽはﾌﾟﾛｸﾞﾗﾑで使われておらず、ｺﾒﾝﾄもありません。";
inline constexpr char16_t kAskRenumberMerge[] = u"統合して置換しますか？";
inline constexpr char16_t kAskRenumberGoOn[] = u"置換しますか？";

}  // namespace tavrin
