#pragma once
// A dot in a verdict's colour before the verdict in a results list: it stays in
// sight on a selected row, whose highlight covers the text's colour.

#include <QColor>
#include <QIcon>

namespace tavrin {

QIcon VerdictDot(const QColor& colour);

}  // namespace tavrin
