/*
 * Registers Qt font substitutions mapping the two faces the system names onto IPA faces.
 */
#include "pages/print_fonts.h"

#include <QFont>
#include <QStringList>

namespace tavrin {

void InstallFontSubstitutes() {
  QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), {QStringLiteral("IPAMincho")});
  QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), {QStringLiteral("IPAGothic")});
}

}  // namespace tavrin
