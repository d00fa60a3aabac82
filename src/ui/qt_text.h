#pragma once
// Crossing between the core's UTF-16 text and QString.

#include <QString>
#include <string>
#include <string_view>

namespace tavrin {

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string FromQString(const QString& text) { return text.toStdU16String(); }

/// Message texts join their lines with CR LF; the widgets want LF alone.
inline QString DisplayText(std::u16string_view text) {
  QString shown = ToQString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

}  // namespace tavrin
