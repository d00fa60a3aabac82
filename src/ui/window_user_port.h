#pragma once
// The user port of a modeless window: the messages and input boxes its commands
// show belong to that window (they open over it, not behind it over the main
// window); any other port, such as a test's script, is used as it is.

#include "base/user_port.h"
#include "ui/qt_user_port.h"

namespace tavrin {

class WindowUserPort : public UserPort {
 public:
  WindowUserPort(UserPort& inner, QWidget* window) : inner_(inner), window_(window) {}

  Answer ask(const std::u16string& text, Buttons buttons, Icon icon) override {
    Owned owned(*this);
    return inner_.ask(text, buttons, icon);
  }
  std::u16string inputText(const std::u16string& prompt, const std::u16string& title,
                           const std::u16string& defaultText) override {
    Owned owned(*this);
    return inner_.inputText(prompt, title, defaultText);
  }
  std::u16string chooseOpenPath(const std::u16string& title,
                                const std::u16string& filter) override {
    Owned owned(*this);
    return inner_.chooseOpenPath(title, filter);
  }
  std::u16string chooseSavePath(const std::u16string& title, const std::u16string& filter,
                                const std::u16string& initialName) override {
    Owned owned(*this);
    return inner_.chooseSavePath(title, filter, initialName);
  }

 private:
  // Lends the window to the Qt port for one exchange.
  class Owned {
   public:
    explicit Owned(WindowUserPort& port) : qt_(dynamic_cast<QtUserPort*>(&port.inner_)) {
      if (!qt_) return;
      previous_ = qt_->parent();
      qt_->setParent(port.window_);
    }
    ~Owned() {
      if (qt_) qt_->setParent(previous_);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

   private:
    QtUserPort* qt_;
    QWidget* previous_ = nullptr;
  };

  UserPort& inner_;
  QWidget* window_;
};

}  // namespace tavrin
