/*
 * Turns a "description|pattern|..." filter into Qt's form, with one entry for each pair, joined by
 * ";;".
 */
#include "ui/file_filter.h"

#include <QStringList>

#include "ui/qt_text.h"

namespace tavrin {
namespace {

QString QtPattern(QString pattern) {
  // Empty parts and surrounding blanks are dropped, so "*.lad; ;*.*" becomes "*.lad *".
  QStringList parts = pattern.split(u';', Qt::SkipEmptyParts);
  for (QString& part : parts) {
    part = part.trimmed();
    if (part == QStringLiteral("*.*")) part = QStringLiteral("*");
  }
  return parts.join(u' ');
}

// The text inside the description's last parentheses when they end it.
QString TrailingParentheses(const QString& description) {
  if (!description.endsWith(u')')) return {};
  qsizetype open = description.lastIndexOf(u'(');
  if (open < 0) return {};
  // For "Files(*.lad)" this takes the text after the last '(' and before the final ')', giving
  // "*.lad".
  return description.mid(open + 1, description.size() - open - 2);
}

}  // namespace

QString QtFileFilter(std::u16string_view filter) {
  const QStringList pieces = ToQString(filter).split(u'|');
  QStringList entries;
  // Pieces are taken in pairs. A last description with no pattern after it is ignored, and so is a
  // pair whose pattern comes out empty.
  for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
    const QString description = pieces[i];
    const QString pattern = QtPattern(pieces[i + 1]);
    if (pattern.isEmpty()) continue;
    if (TrailingParentheses(description) == pattern)
      entries << description;
    else
      entries << description + QStringLiteral(" (") + pattern + u')';
  }
  return entries.join(QStringLiteral(";;"));
}

}  // namespace tavrin
