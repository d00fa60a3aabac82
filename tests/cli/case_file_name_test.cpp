// The names of the files test --vcd and prove --cex write for a case or property.

#include "cli/case_file_name.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text.h"

namespace tavrin::cli {
namespace {

TEST(CaseFileName, ReplacesWhatAPathOrShellCouldMisread) {
  const std::u16string sixty(60, u'あ');
  const std::u16string wide = u"\U0002000B";  // 𠀋, two UTF-16 units
  const struct {
    size_t index;
    std::u16string name;
    std::u16string file;
  } cases[] = {
      {0, u"始動ボタンで運転する", u"001_始動ボタンで運転する"},
      {41, u"a/b\\c d", u"042_a_b_c_d"},
      {999, u"x*y?z\"<w>|v:u", u"1000_x_y_z__w__v_u"},
      {2, u"tab\there\x7F\nend", u"003_tab_here__end"},
      {0, u"ﾓｰﾀ(M010)=1 & [SET]", u"001_ﾓｰﾀ(M010)=1_&_[SET]"},
      {0, u"", u"001_"},
      {0, sixty + u"切れる", u"001_" + sixty},
      // Sixty characters, one of them beyond the BMP: the pair stays whole.
      {0, std::u16string(59, u'a') + wide + u"b", u"001_" + std::u16string(59, u'a') + wide},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    EXPECT_EQ(ToUtf8(CaseFileName(c.index, c.name)), ToUtf8(c.file));
  }
}

}  // namespace
}  // namespace tavrin::cli
