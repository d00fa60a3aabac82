#pragma once
// The application's name and version as every window, printout and generated file shows them.

#include <string>

#include "base/text.h"

namespace tavrin {

constexpr char16_t kAppTitle[] = u"Tavrin";

/// "Version 1.5" (major and minor).
inline std::u16string VersionText() {
  return u"Version " + NumberText(TAVRIN_VERSION_MAJOR) + u"." + NumberText(TAVRIN_VERSION_MINOR);
}

/// "Version 1.5.0" (the whole version, as the package names it).
inline std::u16string FullVersionText() {
  return VersionText() + u"." + NumberText(TAVRIN_VERSION_PATCH);
}

}  // namespace tavrin
