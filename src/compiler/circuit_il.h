#pragma once
// What the instruction window shows: the instruction list of the circuit at the
// current row.

#include <string>
#include <string_view>
#include <vector>

#include "model/ladder_program.h"

namespace tavrin {

/// The single line the instruction window shows while a circuit is being edited.
constexpr std::u16string_view kEditingILText = u"編集中は表示できません。";

/// How the instruction window's list changes.
struct CircuitILUpdate {
  enum class Action {
    Clear,    // the row after the last circuit: empty the list
    Replace,  // show Lines
    Keep,     // the circuit does not translate: keep showing the last one that did
  };
  Action What = Action::Clear;
  std::vector<std::u16string> Lines;
};

/// The update for the circuit holding |currentRow|; the program is not changed.
CircuitILUpdate CircuitIL(const LadderProgram& program, int16_t currentRow);

}  // namespace tavrin
