/*
 * Records each open or start attempt as one text line in attempts and answers from the sets and
 * maps the test filled in. A target in givenUpLate reports success at once, but its failure
 * callback waits in working_ until EndOpeners runs it, so a test can see how the launcher reacts
 * when an opener gives up after the call has returned.
 */
#include "support/fake_desktop.h"

namespace tavrin::testing {
namespace {

// Suffix for every attempt line: empty when the window takes focus.
std::u16string Focus(bool takeFocus) { return takeFocus ? u"" : u" (no focus)"; }

}  // namespace

bool FakeDesktop::OpenWithHandler(const std::u16string& target, bool takeFocus,
                                  std::function<void()> failedLater) {
  attempts.push_back(u"open " + target + Focus(takeFocus));
  // givenUpLate is checked before handled, so such a target returns true even when it is also in
  // handled.
  if (givenUpLate.count(target) != 0) {
    working_.push_back(std::move(failedLater));
    return true;
  }
  return handlesEverything || handled.count(target) != 0;
}

void FakeDesktop::EndOpeners() {
  std::vector<std::function<void()>> ending;
  // Swapping first empties working_ before any callback runs, so a callback that opens again adds
  // to a fresh list instead of the one being walked.
  ending.swap(working_);
  for (const std::function<void()>& failed : ending)
    if (failed) failed();
}

std::u16string FakeDesktop::FindProgram(const std::u16string& program) {
  auto found = installed.find(program);
  // An unknown program gives an empty path; Environment does the same for an unset name.
  return found == installed.end() ? u"" : found->second;
}

bool FakeDesktop::StartProgram(const std::u16string& program,
                               const std::vector<std::u16string>& arguments, bool takeFocus) {
  std::u16string attempt = u"start " + program;
  for (const std::u16string& argument : arguments) attempt += u" " + argument;
  attempts.push_back(attempt + Focus(takeFocus));
  return broken.count(program) == 0;
}

std::u16string FakeDesktop::Environment(std::string_view name) {
  auto found = environment.find(std::string(name));
  return found == environment.end() ? u"" : found->second;
}

}  // namespace tavrin::testing
