#pragma once
// The desktop the window opens files and addresses with: the system's
// (base/system_desktop), which passes file names as the system's bytes.

#include "base/system_desktop.h"

namespace tavrin {

using QtDesktop = SystemDesktop;

}  // namespace tavrin
