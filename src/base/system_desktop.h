#pragma once
// The Linux desktop behind the launcher: the desktop's opener (xdg-open, or gio)
// for files and addresses, the search path for editors, and programs started
// detached from argument lists, never through a shell. Paths and arguments reach
// the programs as the system's bytes (NativePath), so a file name that is not
// UTF-8 names the same file in the editor.

#include "base/desktop_launcher.h"

namespace tavrin {

class SystemDesktop : public Desktop {
 public:
  /// How long the opener may take to say that it found no application.
  static constexpr int kOpenerWaitMs = 2000;

  bool OpenWithHandler(const std::u16string& target, bool takeFocus) override;
  std::u16string FindProgram(const std::u16string& program) override;
  bool StartProgram(const std::u16string& program, const std::vector<std::u16string>& arguments,
                    bool takeFocus) override;
  std::u16string Environment(std::string_view name) override;
};

}  // namespace tavrin
