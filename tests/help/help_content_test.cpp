// The help file shipped with the program: it reads, its links lead somewhere, every
// error code of the ladder check has its topic, and every menu entry of the main
// window is explained under its caption with its shortcut.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.h"
#include "commands/menu_table.h"
#include "compiler/check_error.h"
#include "help/help_file.h"
#include "help/help_index.h"
#include "help/help_render.h"

namespace tavrin {
namespace {

class HelpContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    loaded_ = new HelpLoadResult(LoadHelpFile({FromUtf8(TAVRIN_SOURCE_DIR "/help/tavrin.hlp")}));
  }
  static void TearDownTestSuite() { delete loaded_; }

  void SetUp() override {
    ASSERT_EQ(loaded_->Status, HelpLoadStatus::Ok) << ToUtf8(HelpLoadMessage(*loaded_));
  }

  static const HelpDocument& Document() { return loaded_->Document; }

  // Every body line of every topic, as written in the file.
  static std::vector<std::u16string> Lines() {
    std::vector<std::u16string> lines;
    for (const HelpTopic& topic : Document().Topics)
      lines.insert(lines.end(), topic.Body.begin(), topic.Body.end());
    return lines;
  }

  static HelpLoadResult* loaded_;
};

HelpLoadResult* HelpContentTest::loaded_ = nullptr;

// A caption as the menu shows it: the access key's "&" is not drawn.
std::u16string Shown(std::u16string_view caption) {
  std::u16string shown(caption);
  shown.erase(std::remove(shown.begin(), shown.end(), u'&'), shown.end());
  return shown;
}

TEST_F(HelpContentTest, EveryLinkLeadsToATopic) {
  EXPECT_EQ(BrokenHelpLinks(Document()), std::vector<std::u16string>{});
  for (size_t i = 0; i < Document().Topics.size(); ++i)
    EXPECT_FALSE(RenderHelpPage(Document(), static_cast<int>(i)).empty());
}

// Bracketed instruction names such as [CLR] stand in the text beside links: a
// link's label never takes in one of them.
TEST_F(HelpContentTest, NoLinkLabelHoldsABracket) {
  const std::u16string open = u"<a href=\"";
  int links = 0;
  for (size_t i = 0; i < Document().Topics.size(); ++i) {
    const std::u16string page = RenderHelpPage(Document(), static_cast<int>(i));
    for (size_t at = page.find(open); at != std::u16string::npos; at = page.find(open, at + 1)) {
      const size_t labelStart = page.find(u'>', at) + 1;
      const size_t labelEnd = page.find(u"</a>", labelStart);
      ASSERT_NE(labelEnd, std::u16string::npos) << ToUtf8(Document().Topics[i].Id);
      const std::u16string label = page.substr(labelStart, labelEnd - labelStart);
      EXPECT_EQ(label.find_first_of(u"[]"), std::u16string::npos)
          << ToUtf8(Document().Topics[i].Id) << ": " << ToUtf8(label);
      ++links;
    }
  }
  EXPECT_GT(links, 100);  // the pages do link: the check above looked at them
}

TEST_F(HelpContentTest, EveryErrorCodeHasItsTopicWithTextCauseAndFix) {
  std::vector<int> codes = CheckErrorCodes();
  codes.push_back(0);  // the codes without a text of their own share the fatal-error topic
  const std::vector<HelpIndexEntry> index = BuildHelpIndex(Document());
  for (int code : codes) {
    const std::u16string keyword = u"エラー " + NumberText(code);
    std::vector<int> topics;
    for (const HelpIndexEntry& entry : index)
      if (entry.Keyword == keyword) topics.push_back(entry.Topic);
    ASSERT_EQ(topics.size(), 1u) << "index keyword " << ToUtf8(keyword);
    const std::u16string text = HelpPlainText(Document().Topics[static_cast<size_t>(topics[0])]);
    EXPECT_NE(text.find(CheckErrorText(code)), std::u16string::npos) << code;
    EXPECT_NE(text.find(u"原因"), std::u16string::npos) << code;
    EXPECT_NE(text.find(u"直しかた"), std::u16string::npos) << code;
  }
}

TEST_F(HelpContentTest, EveryMenuEntryIsExplainedWithItsShortcut) {
  const std::vector<std::u16string> lines = Lines();
  auto anyLineHolds = [&lines](const std::vector<std::u16string>& parts) {
    return std::any_of(lines.begin(), lines.end(), [&parts](const std::u16string& line) {
      return std::all_of(parts.begin(), parts.end(), [&line](const std::u16string& part) {
        return line.find(part) != std::u16string::npos;
      });
    });
  };
  for (const MenuEntry& entry : MainMenuEntries()) {
    if (entry.Name.empty()) continue;  // a separator
    const std::u16string caption = Shown(entry.Caption);
    EXPECT_TRUE(anyLineHolds({caption})) << ToUtf8(entry.Name) << " " << ToUtf8(caption);
    if (!entry.Shortcut.empty()) {
      EXPECT_TRUE(anyLineHolds({caption, u"`" + std::u16string(entry.Shortcut) + u"`"}))
          << ToUtf8(entry.Name) << " " << ToUtf8(entry.Shortcut);
    }
  }
}

}  // namespace
}  // namespace tavrin
