#pragma once
// The difference window beside the main window: the comparison it lists and the
// cells of the circuit last chosen, marked on the ladder. The comparison belongs
// to the program as it was compared: any change of the program, a new program or
// an opened file takes the marks away, and the rows no longer lead anywhere.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "base/signal.h"
#include "compare/compare_command.h"
#include "editor/screen_image.h"

namespace tavrin {

/// The cells of |cells| on the screen |state| shows: in read mode with the ladder
/// on the screen (no circuit being edited), those in the seven rows from TopRow.
DifferenceScreen DifferenceScreenMarks(const EditorState& state,
                                       const std::vector<MarkedCell>& cells);

/// The line above the window's list: "ﾌｧｲﾙ: /home/user/motor.lad  違い 3 件".
std::u16string CompareHeading(const CompareView& view);

/// Shown over the list once the program has changed after the comparison.
inline constexpr char16_t kMsgCompareOutdated[] =
    u"比較の後でﾌﾟﾛｸﾞﾗﾑが変わりました。もう一度比較してください。";

class CompareSession {
 public:
  /// A new comparison takes the place of the one before; its marks go.
  void Start(CompareView view);
  /// The window closed: the comparison and its marks go.
  void Close();

  bool Active() const { return view_.has_value(); }
  /// The comparison listed; only while Active().
  const CompareView& View() const { return *view_; }
  /// True once the program changed after the comparison: its rows lead nowhere.
  bool Outdated() const { return outdated_; }

  /// A double click on row |index|: GoToDifference, and its cells marked when the
  /// main window moved there. Nothing once outdated.
  Redraw Choose(EditorState& state, const LadderProgram& program, size_t index);

  const std::vector<MarkedCell>& Marked() const { return marked_; }
  DifferenceScreen ScreenMarks(const EditorState& state) const {
    return DifferenceScreenMarks(state, marked_);
  }

  /// Lays the marks over every screen |state| shows from now on, and shows them
  /// again whenever they change. Ends when the session goes.
  void ShowOn(EditorState& state);

  /// Outdates the comparison at every ProgramChanged and ProgramReplaced of
  /// |program|, which must outlive the subscription; it ends with the session.
  void Subscribe(LadderProgram& program);

  /// Given after the marks or the comparison changed.
  Signal<> Changed;

 private:
  void Tell() const;

  std::optional<CompareView> view_;
  bool outdated_ = false;
  std::vector<MarkedCell> marked_;
  Connection screenLayer_;
  Connection changed_;
  Connection programChanged_;
  Connection programReplaced_;
};

}  // namespace tavrin
