#pragma once
// A desktop for the launcher's tests: chosen handlers, installed programs and
// environment; every attempt to open or start something is noted in order.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/desktop_launcher.h"

namespace tavrin::testing {

class FakeDesktop : public Desktop {
 public:
  bool handlesEverything = false;
  std::set<std::u16string> handled;      // targets the desktop can open
  std::set<std::u16string> givenUpLate;  // targets its opener seems to take, then gives up on
  std::map<std::u16string, std::u16string> installed;  // program name -> full path
  std::set<std::u16string> broken;                     // installed but failing to start
  std::map<std::string, std::u16string> environment;
  /// "open TARGET", "start PROGRAM ARGS...", each with " (no focus)" when asked.
  std::vector<std::u16string> attempts;

  bool OpenWithHandler(const std::u16string& target, bool takeFocus,
                       std::function<void()> failedLater) override;
  /// The openers still at work end: those of givenUpLate report their failure.
  void EndOpeners();
  std::u16string FindProgram(const std::u16string& program) override;
  bool StartProgram(const std::u16string& program, const std::vector<std::u16string>& arguments,
                    bool takeFocus) override;
  std::u16string Environment(std::string_view name) override;

 private:
  std::vector<std::function<void()>> working_;  // the failures of openers still at work
};

}  // namespace tavrin::testing
