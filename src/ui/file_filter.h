#pragma once
// The file dialogs' filters: "description|pattern" pairs turned into Qt's form.

#include <QString>
#include <string_view>

namespace tavrin {

/// "ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.lad)|*.lad|すべてのﾌｧｲﾙ(*.*)|*.*" becomes
/// "ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.lad);;すべてのﾌｧｲﾙ(*.*) (*)": Qt reads the pattern from the last
/// parentheses, so they are added when the description's own do not give it. "*.*"
/// means every file, which is "*" here; ";" between patterns becomes a blank.
QString QtFileFilter(std::u16string_view filter);

}  // namespace tavrin
