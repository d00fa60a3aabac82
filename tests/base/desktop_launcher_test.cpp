/*
 * Tests the launcher that opens files in an editor and addresses in a browser, plus the about
 * box's support page. A FakeDesktop records each open or start call as a line in attempts. A
 * ScriptedUserPort logs each message with its icon and buttons, and answers questions from its
 * answers list. Opening a file tries the desktop's handler, then editor candidates drawn from
 * VISUAL, EDITOR and the installed graphical editors. A target in givenUpLate is first reported as
 * opened and fails only when EndOpeners runs, and the launcher must still react then.
 */
#include "base/desktop_launcher.h"

#include <gtest/gtest.h>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "help/about_box.h"
#include "support/fake_desktop.h"

namespace tavrin {
namespace {

using testing::FakeDesktop;
using Words = std::vector<std::u16string>;

// Single and double quotes group characters and are dropped, so a"b c"d gives one word "ab cd" and
// '' gives an empty word; a ";" stays inside its word.
TEST(DesktopLauncher, SplitsEditorSettingsWithoutAShell) {
  const std::pair<std::u16string, Words> cases[] = {
      {u"gedit --new-window", {u"gedit", u"--new-window"}},
      {u"  kate\t-n  ", {u"kate", u"-n"}},
      {u"'/opt/my editor/bin/ed' -x", {u"/opt/my editor/bin/ed", u"-x"}},
      {u"a\"b c\"d ''", {u"ab cd", u""}},
      {u"gedit; rm -rf ~", {u"gedit;", u"rm", u"-rf", u"~"}},  // no shell reads it
      {u"", {}},
  };
  // The input is streamed so a failing case names itself.
  for (const auto& [text, words] : cases) EXPECT_EQ(SplitCommandWords(text), words) << ToUtf8(text);
}

TEST(DesktopLauncher, OnlyGraphicalEditorsRunWithoutATerminal) {
  const std::pair<Words, bool> cases[] = {
      {{u"gedit"}, true}, {{u"/usr/bin/kate", u"-n"}, true}, {{u"code", u"--wait"}, true},
      {{u"emacs"}, true}, {{u"emacs", u"-nw"}, false},       {{u"vim"}, false},
      {{u"nano"}, false}, {{u"my-own-editor"}, false},       {{}, false},
  };
  // Only the words decide: emacs alone counts as graphical, emacs -nw does not, and an unknown
  // name or an empty list never does.
  for (const auto& [words, graphical] : cases)
    EXPECT_EQ(IsGraphicalEditor(words), graphical) << (words.empty() ? "" : ToUtf8(words[0]));
}

TEST(DesktopLauncher, CandidatesComeFromVisualEditorThenThePath) {
  FakeDesktop desktop;
  desktop.installed = {{u"kate", u"/usr/bin/kate"},
                       {u"gedit", u"/usr/bin/gedit"},
                       {u"mousepad", u"/usr/bin/mousepad"},
                       {u"vim", u"/usr/bin/vim"}};
  desktop.environment = {{"VISUAL", u"kate -n"}, {"EDITOR", u"gedit"}};
  // VISUAL comes first with its argument. EDITOR's gedit follows, and is not repeated from the
  // installed list. kate comes again without -n because its arguments differ. vim is left out as a
  // terminal editor.
  EXPECT_EQ(TextEditorCandidates(desktop),
            (std::vector<EditorCommand>{{u"/usr/bin/kate", {u"-n"}},
                                        {u"/usr/bin/gedit", {}},  // named once, not twice
                                        {u"/usr/bin/kate", {}},
                                        {u"/usr/bin/mousepad", {}}}));
  // A terminal editor or one that is not installed is passed over.
  desktop.environment = {{"VISUAL", u"vim"}, {"EDITOR", u"subl"}};
  // vim is skipped as a terminal editor and subl is not installed, so the first candidate comes
  // from the installed editors.
  EXPECT_EQ(TextEditorCandidates(desktop).front(), (EditorCommand{u"/usr/bin/gedit", {}}));
}

TEST(DesktopLauncher, OpensAFileWithTheFirstThatWorks) {
  const std::u16string file = u"/home/u/out.asm";
  struct Case {
    const char* name;
    bool handled;
    std::map<std::string, std::u16string> environment;
    std::set<std::u16string> broken;
    std::vector<std::u16string> attempts;
    std::u16string message;
  };
  // In attempts, "open" is the desktop handler and each "start" is an editor candidate, all
  // without focus. An empty message means the call succeeds and shows nothing.
  const Case cases[] = {
      {"the desktop's handler", true, {}, {}, {u"open /home/u/out.asm (no focus)"}, u""},
      {"$VISUAL with its arguments",
       false,
       {{"VISUAL", u"gedit --new-window"}},
       {},
       {u"open /home/u/out.asm (no focus)",
        u"start /usr/bin/gedit --new-window /home/u/out.asm (no focus)"},
       u""},
      {"an editor that fails to start gives way to the next",
       false,
       {{"EDITOR", u"gedit"}},
       {u"/usr/bin/gedit"},
       {u"open /home/u/out.asm (no focus)", u"start /usr/bin/gedit /home/u/out.asm (no focus)",
        u"start /usr/bin/mousepad /home/u/out.asm (no focus)"},
       u""},
      {"nothing works",
       false,
       {},
       {u"/usr/bin/gedit", u"/usr/bin/mousepad"},
       {u"open /home/u/out.asm (no focus)", u"start /usr/bin/gedit /home/u/out.asm (no focus)",
        u"start /usr/bin/mousepad /home/u/out.asm (no focus)"},
       std::u16string(kMsgNoTextEditor) + u"/home/u/out.asm"},
  };
  for (const Case& c : cases) {
    FakeDesktop desktop;
    // handled holds targets the desktop handler accepts; broken holds programs that fail to start.
    if (c.handled) desktop.handled.insert(file);
    desktop.installed = {{u"gedit", u"/usr/bin/gedit"}, {u"mousepad", u"/usr/bin/mousepad"}};
    desktop.environment = c.environment;
    desktop.broken = c.broken;
    ScriptedUserPort port;
    // The call returns true exactly when no warning is expected.
    EXPECT_EQ(OpenInTextEditor(desktop, port, file, u"変換結果がありません。"), c.message.empty())
        << c.name;
    EXPECT_EQ(desktop.attempts, c.attempts) << c.name;
    if (c.message.empty()) {
      EXPECT_TRUE(port.log.empty()) << c.name;
    } else {
      ASSERT_EQ(port.log.size(), 1u);
      EXPECT_EQ(port.log[0].text, c.message);
      // Failure shows one Warning: kMsgNoTextEditor followed by the path.
      EXPECT_EQ(port.log[0].icon, Icon::Warning);
    }
  }
}

TEST(DesktopLauncher, WithoutAFileTheEditorStartsEmptyOrTheUserIsTold) {
  FakeDesktop desktop;
  desktop.installed = {{u"mousepad", u"/usr/bin/mousepad"}};
  ScriptedUserPort port;
  // An empty file name skips the handler and starts the editor with no argument.
  EXPECT_TRUE(OpenInTextEditor(desktop, port, u"", u"変換結果がありません。"));
  EXPECT_EQ(desktop.attempts, Words{u"start /usr/bin/mousepad (no focus)"});
  EXPECT_TRUE(port.log.empty());

  FakeDesktop bare;
  // With no editor at all, the caller's own text is shown as Information, not a warning.
  EXPECT_FALSE(OpenInTextEditor(bare, port, u"", u"変換結果がありません。"));
  EXPECT_TRUE(bare.attempts.empty());  // no handler is asked to open nothing
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, u"変換結果がありません。");
  EXPECT_EQ(port.log[0].icon, Icon::Information);
}

TEST(DesktopLauncher, APathLikeAnOptionStaysAFile) {
  FakeDesktop desktop;
  desktop.installed = {{u"gedit", u"/usr/bin/gedit"}};
  ScriptedUserPort port;
  OpenInTextEditor(desktop, port, u"-rf", u"");
  // A leading "./" keeps a path that begins with "-" from being read as an option.
  EXPECT_EQ(desktop.attempts.back(), u"start /usr/bin/gedit ./-rf (no focus)");
}

TEST(DesktopLauncher, AddressesOpenInTheBrowserOrAreNamed) {
  FakeDesktop desktop;
  desktop.handled = {u"https://example.org/"};
  ScriptedUserPort port;
  EXPECT_TRUE(OpenAddress(desktop, port, u"https://example.org/"));
  // An address is opened without "(no focus)", unlike a file.
  EXPECT_EQ(desktop.attempts, Words{u"open https://example.org/"});  // shown normally
  EXPECT_FALSE(OpenAddress(desktop, port, u"file:///nowhere/README.md"));
  ASSERT_EQ(port.log.size(), 1u);
  // An unhandled address fails at once, naming it after kMsgNoBrowser.
  EXPECT_EQ(port.log[0].text, std::u16string(kMsgNoBrowser) + u"file:///nowhere/README.md");
}

// An opener still at work when the window goes on (xdg-open trying one browser
// after another) and giving up then: the user still learns what did not open.
TEST(DesktopLauncher, AnOpenerThatGivesUpLateStillHasTheFileOrAddressNamed) {
  const std::u16string address = u"file:///doc/README.md";
  FakeDesktop desktop;
  desktop.givenUpLate = {address, u"/home/u/out.asm"};
  ScriptedUserPort port;
  // The late opener reports success, so nothing is logged until EndOpeners.
  EXPECT_TRUE(OpenAddress(desktop, port, address));
  EXPECT_TRUE(port.log.empty());
  desktop.EndOpeners();
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, kMsgNoBrowser + address);
  EXPECT_EQ(port.log[0].icon, Icon::Warning);

  // For a file the editors get their turn; with none, the file is named.
  port.log.clear();
  // No editor is installed, so the late failure ends in the no-editor warning.
  EXPECT_TRUE(OpenInTextEditor(desktop, port, u"/home/u/out.asm", u""));
  desktop.EndOpeners();
  ASSERT_EQ(port.log.size(), 1u);
  EXPECT_EQ(port.log[0].text, kMsgNoTextEditor + std::u16string(u"/home/u/out.asm"));
  port.log.clear();
  desktop.installed = {{u"mousepad", u"/usr/bin/mousepad"}};
  desktop.attempts.clear();
  EXPECT_TRUE(OpenInTextEditor(desktop, port, u"/home/u/out.asm", u""));
  EXPECT_EQ(desktop.attempts, Words{u"open /home/u/out.asm (no focus)"});
  desktop.EndOpeners();
  // With mousepad installed, it is started only once the opener gives up, and nothing is logged.
  EXPECT_EQ(desktop.attempts, (Words{u"open /home/u/out.asm (no focus)",
                                     u"start /usr/bin/mousepad /home/u/out.asm (no focus)"}));
  EXPECT_TRUE(port.log.empty());
}

TEST(AboutBox, SupportPageIsTheReadmeFoundFirst) {
  const std::vector<std::u16string> folders = {u"/usr/share/doc/tavrin", u"/src/tavrin"};
  auto only = [](std::u16string present) {
    return [present](const std::u16string& path) { return path == present; };
  };
  // Folders are checked in order and the first README.md present wins; when none is found, the
  // first folder's README is used.
  EXPECT_EQ(SupportAddress(folders, only(u"/src/tavrin/README.md")),
            u"file:///src/tavrin/README.md");
  EXPECT_EQ(SupportAddress(folders, only(u"/usr/share/doc/tavrin/README.md")),
            u"file:///usr/share/doc/tavrin/README.md");
  EXPECT_EQ(SupportAddress(folders, only(u"")), u"file:///usr/share/doc/tavrin/README.md");
  // Space, "#" and each UTF-8 byte of a non-ASCII character are percent-encoded.
  EXPECT_EQ(FileUrl(u"/a b/日本#1.md"), u"file:///a%20b/%E6%97%A5%E6%9C%AC%231.md");
}

TEST(AboutBox, ABrowserThatDoesNotStartHasTheAddressNamed) {
  const std::u16string address = u"file:///doc/README.md";
  struct Case {
    const char* name;
    bool late;  // the opener gives up only after the box has gone on
  };
  for (const Case& c : {Case{"at once", false}, Case{"late", true}}) {
    FakeDesktop desktop;
    if (c.late) desktop.givenUpLate = {address};
    ScriptedUserPort port;
    port.answers = {Answer::Ok};
    // Only the late opener first reports success, so the result is true for the late case and
    // false for the at-once one.
    EXPECT_EQ(VisitSupportPage(desktop, port, address), c.late) << c.name;
    desktop.EndOpeners();
    // log[0] is the OK question; log[1] is the warning that names the address.
    ASSERT_EQ(port.log.size(), 2u) << c.name;
    EXPECT_EQ(port.log[1].text,
              u"ＷＷＷブラウザを起動できません。\r\n"
              u"次のアドレスをブラウザで開いてください。\r\n" +
                  address)
        << c.name;
    EXPECT_EQ(port.log[1].icon, Icon::Warning) << c.name;
  }
}

TEST(AboutBox, TheBrowserStartsOnlyAfterOk) {
  FakeDesktop desktop;
  desktop.handled = {u"file:///doc/README.md"};
  ScriptedUserPort port;
  // The first call is cancelled and starts nothing; each call asks once, so two questions are
  // logged.
  port.answers = {Answer::Cancel, Answer::Ok};
  EXPECT_FALSE(VisitSupportPage(desktop, port, u"file:///doc/README.md"));
  EXPECT_TRUE(desktop.attempts.empty());
  EXPECT_TRUE(VisitSupportPage(desktop, port, u"file:///doc/README.md"));
  EXPECT_EQ(desktop.attempts, Words{u"open file:///doc/README.md"});
  ASSERT_EQ(port.log.size(), 2u);
  for (const ScriptedUserPort::Exchange& question : port.log) {
    EXPECT_EQ(question.text, u"ＷＷＷブラウザを起動します。");
    EXPECT_EQ(question.buttons, Buttons::OkCancel);
    EXPECT_EQ(question.icon, Icon::Question);
  }
}

}  // namespace
}  // namespace tavrin
