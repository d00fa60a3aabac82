#pragma once
// The faces the system names, resolved to fonts a Linux desktop has.

namespace tavrin {

/// "ＭＳ 明朝" and "ＭＳ ゴシック", the faces the system names, resolve to the
/// fixed-pitch IPA faces.
void InstallFontSubstitutes();

}  // namespace tavrin
