#pragma once
// The Linux desktop behind the launcher: the desktop's opener (xdg-open, or gio)
// for files and addresses, the search path for editors, and programs started
// detached from argument lists, never through a shell.

#include <memory>

#include "base/desktop_launcher.h"

class QObject;

namespace tavrin {

class QtDesktop : public Desktop {
 public:
  /// How long the opener may take to say that it found no application before
  /// OpenWithHandler gives true; a failure up to kOpenerLateMs after the start still
  /// reaches |failedLater| (later, the opener ends with the application it started).
  static constexpr int kOpenerWaitMs = 2000;
  static constexpr int kOpenerLateMs = 30000;

  QtDesktop();
  ~QtDesktop() override;

  bool OpenWithHandler(const std::u16string& target, bool takeFocus,
                       std::function<void()> failedLater) override;
  std::u16string FindProgram(const std::u16string& program) override;
  bool StartProgram(const std::u16string& program, const std::vector<std::u16string>& arguments,
                    bool takeFocus) override;
  std::u16string Environment(std::string_view name) override;

 private:
  // Late failures are reported only while the desktop lives.
  std::unique_ptr<QObject> openers_;
};

}  // namespace tavrin
