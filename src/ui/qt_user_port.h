#pragma once
// The UserPort of the application: real message boxes, input boxes and file
// dialogs, all modal and titled as the system titles them.

#include "base/user_port.h"

class QWidget;

namespace tavrin {

class QtUserPort : public UserPort {
 public:
  /// |parent| is the window the dialogs belong to; it may change later (the main
  /// window is created after the first message can be shown).
  explicit QtUserPort(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }
  QWidget* parent() const { return parent_; }

  Answer ask(const std::u16string& text, Buttons buttons, Icon icon) override;
  std::u16string inputText(const std::u16string& prompt, const std::u16string& title,
                           const std::u16string& defaultText) override;
  std::u16string chooseOpenPath(const std::u16string& title, const std::u16string& filter) override;
  std::u16string chooseOpenPathFrom(const std::u16string& title, const std::u16string& filter,
                                    const std::u16string& initialName) override;
  std::u16string chooseSavePath(const std::u16string& title, const std::u16string& filter,
                                const std::u16string& initialName) override;

 private:
  QWidget* parent_;
};

}  // namespace tavrin
