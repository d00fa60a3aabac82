#pragma once
// The desktop the window opens files and addresses with: the system's
// (base/system_desktop), which passes file names as the system's bytes, with the
// event loop's clock asking after openers that may still give up.

#include <memory>

#include "base/system_desktop.h"

class QTimer;

namespace tavrin {

class QtDesktop : public SystemDesktop {
 public:
  QtDesktop();
  ~QtDesktop() override;

  bool OpenWithHandler(const std::u16string& target, bool takeFocus,
                       std::function<void()> failedLater) override;

 private:
  std::unique_ptr<QTimer> poll_;
};

}  // namespace tavrin
