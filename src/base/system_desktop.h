#pragma once
// The Linux desktop behind the launcher: the desktop's opener (xdg-open, or gio)
// for files and addresses, the search path for editors, and programs started
// detached from argument lists, never through a shell. Paths and arguments reach
// the programs as the system's bytes (NativePath), so a file name that is not
// UTF-8 names the same file in the editor.

#include <sys/types.h>

#include <functional>
#include <vector>

#include "base/desktop_launcher.h"

namespace tavrin {

class SystemDesktop : public Desktop {
 public:
  /// How long the opener may take to say that it found no application before
  /// OpenWithHandler gives true; a failure up to kOpenerLateMs after the start still
  /// reaches |failedLater| through Poll (later, the opener ends with the application
  /// it started).
  static constexpr int kOpenerWaitMs = 2000;
  static constexpr int kOpenerLateMs = 30000;

  SystemDesktop() = default;
  SystemDesktop(const SystemDesktop&) = delete;
  SystemDesktop& operator=(const SystemDesktop&) = delete;
  ~SystemDesktop() override;

  bool OpenWithHandler(const std::u16string& target, bool takeFocus,
                       std::function<void()> failedLater) override;
  std::u16string FindProgram(const std::u16string& program) override;
  bool StartProgram(const std::u16string& program, const std::vector<std::u16string>& arguments,
                    bool takeFocus) override;
  std::u16string Environment(std::string_view name) override;

  /// Runs |failedLater| of each opener that has given up since the last call, and
  /// forgets the openers that have ended. Never blocks; the caller's clock drives it.
  void Poll();
  /// Whether an opener still running may yet report a failure.
  bool Pending() const { return !openers_.empty(); }

 private:
  struct LateOpener {
    pid_t Watcher;
    int Report;  // the read end of the watcher's pipe
    std::function<void()> FailedLater;
  };
  std::vector<LateOpener> openers_;
};

}  // namespace tavrin
