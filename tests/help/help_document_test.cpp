// The help file's format: topics, the contents and index, the rendered page, and
// every way a file is refused.

#include "help/help_document.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "help/help_render.h"

namespace tavrin {
namespace {

HelpDocument Parse(std::u16string_view text) {
  HelpDocument document;
  HelpParseError error;
  EXPECT_TRUE(ParseHelpDocument(text, document, error)) << ToUtf8(error.Reason);
  return document;
}

TEST(HelpDocumentTest, TopicsKeepTheirDepthKeywordsAndBody) {
  const HelpDocument document = Parse(
      u"%tavrin-help 1\r\n"
      u"%% a comment\r\n"
      u"\r\n"
      u"# 目次 {#contents}\r\n"
      u"@index 目次; はじめに；ヘルプ\r\n"
      u"本文\r\n"
      u"## \u3000子\u3000 {#child}\r\n"
      u"### 見出し\r\n"
      u"```\r\n"
      u"# 枠の中 {#not-a-topic}\r\n"
      u"%% 枠の中はそのまま\r\n"
      u"```\r\n"
      u"### 孫 {#grandchild}\r\n"
      u"# 次の章 {#next}\r\n");
  ASSERT_EQ(document.Topics.size(), 4u);
  const HelpTopic& contents = document.Topics[0];
  EXPECT_EQ(contents.Id, u"contents");
  EXPECT_EQ(contents.Title, u"目次");
  EXPECT_EQ(contents.Level, 1);
  EXPECT_EQ(contents.Line, 4);
  EXPECT_EQ(contents.Keywords, (std::vector<std::u16string>{u"目次", u"はじめに", u"ヘルプ"}));
  EXPECT_EQ(contents.Body, (std::vector<std::u16string>{u"本文"}));
  const HelpTopic& child = document.Topics[1];
  EXPECT_EQ(child.Title, u"子");  // full-width blanks around a title are no part of it
  EXPECT_EQ(child.Level, 2);
  // A heading without an id and everything inside a fenced block stay in the body.
  EXPECT_EQ(child.Body,
            (std::vector<std::u16string>{u"### 見出し", u"```", u"# 枠の中 {#not-a-topic}",
                                         u"%% 枠の中はそのまま", u"```"}));
  EXPECT_EQ(document.Topics[2].Level, 3);
  EXPECT_EQ(document.Topics[3].Level, 1);
  EXPECT_EQ(document.Find(u"grandchild"), 2);
  EXPECT_EQ(document.Find(u"not-a-topic"), -1);
}

TEST(HelpDocumentTest, ByteOrderMarkAndLfLineEndsAreAccepted) {
  const HelpDocument document = Parse(u"\uFEFF%tavrin-help 1\n# 目次 {#contents}\n本文\n");
  ASSERT_EQ(document.Topics.size(), 1u);
  EXPECT_EQ(document.Topics[0].Body, (std::vector<std::u16string>{u"本文"}));
}

TEST(HelpDocumentTest, RefusesWhatIsNoHelpFile) {
  const std::u16string head = u"%tavrin-help 1\n";
  const std::u16string contents = u"# 目次 {#contents}\n";
  struct Case {
    std::u16string text;
    int line;
    std::u16string reason;
  };
  const Case cases[] = {
      {u"#TYPE=LAD0\n" + contents, 1, u"先頭の行が「%tavrin-help 1」ではありません"},
      {u"", 1, u"先頭の行が「%tavrin-help 1」ではありません"},
      {head + u"本文\n" + contents, 2, u"最初のトピックの見出しより前に本文があります"},
      {head + u"```\n```\n" + contents, 2, u"最初のトピックの見出しより前に本文があります"},
      {head + u"# 目次\n", 2, u"トピックの見出しに {#識別名} がありません"},
      {head + u"# 目次 {#Contents}\n", 2,
       u"識別名「Contents」に英小文字、数字、- 以外の文字があります"},
      {head + u"# 目次 {#}\n", 2, u"識別名「」に英小文字、数字、- 以外の文字があります"},
      {head + contents + u"# 二つめ {#contents}\n", 3, u"識別名「contents」が２度使われています"},
      {head + u"#  {#contents}\n", 2, u"トピックの題名がありません"},
      {head + contents + u"### 孫 {#x}\n", 3, u"見出しの階層が飛んでいます（# の数が多すぎます）"},
      {head + u"## 子 {#contents}\n", 2, u"見出しの階層が飛んでいます（# の数が多すぎます）"},
      {head + contents + u"## a {#a}\n### b {#b}\n#### c {#c}\n", 5,
       u"トピックの見出しの # は３個までです"},
      {head + contents + u"@indexx a\n", 3,
       u"不明な指示の行です（@index、@toc、@children が使えます）"},
      {head + contents + u"```\n枠\n", 3, u"``` で始めた枠が閉じられていません"},
      {head, 0, u"トピックが１つもありません"},
      {head + u"# 別 {#other}\n", 0, u"目次のトピック {#contents} がありません"},
  };
  for (const Case& c : cases) {
    HelpDocument document;
    HelpParseError error;
    EXPECT_FALSE(ParseHelpDocument(c.text, document, error)) << ToUtf8(c.text);
    EXPECT_EQ(error.Line, c.line) << ToUtf8(c.text);
    EXPECT_EQ(error.Reason, c.reason) << ToUtf8(c.text);
  }
}

TEST(HelpRenderTest, PageOfEveryKindOfBlock) {
  const HelpDocument document = Parse(
      u"%tavrin-help 1\n"
      u"# 目次 {#contents}\n"
      u"# 章 {#chapter}\n"
      u"## 節 {#section}\n"
      u"日本語の文は\n"
      u"つながり、English words\n"
      u"join with a blank. **太字**と`F8 <key>`と[章へ](#chapter)と\\*。\n"
      u"\n"
      u"- 項目 A\n"
      u"  の続き\n"
      u"- 項目 B\n"
      u"1. 一\n"
      u"2. 二\n"
      u"| 列 | `a|b` |\n"
      u"|---|---|\n"
      u"| x & y | 1 |\n"
      u"```\n"
      u"  <pre> & そのまま\n"
      u"```\n"
      u"> 注意\n"
      u">\n"
      u"> 二段落目\n"
      u"#### 小見出し\n");
  EXPECT_EQ(RenderHelpPage(document, 2),
            u"<p class=\"trail\"><a href=\"help:chapter\">章</a> ＞ 節</p>\n"
            u"<h1>節</h1>\n"
            u"<p>日本語の文はつながり、English words join with a blank. <b>太字</b>と"
            u"<code>F8 &lt;key&gt;</code>と<a href=\"help:chapter\">章へ</a>と*。</p>\n"
            u"<ul>\n<li>項目 Aの続き</li>\n<li>項目 B</li>\n</ul>\n"
            u"<ol>\n<li>一</li>\n<li>二</li>\n</ol>\n"
            u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n"
            u"<tr><th>列</th><th><code>a|b</code></th></tr>\n"
            u"<tr><td>x &amp; y</td><td>1</td></tr>\n"
            u"</table>\n"
            u"<pre>  &lt;pre&gt; &amp; そのまま\n</pre>\n"
            u"<table class=\"note\" width=\"100%\" cellpadding=\"6\"><tr><td>"
            u"<p>注意</p><p>二段落目</p></td></tr></table>\n"
            u"<h4>小見出し</h4>\n");
}

TEST(HelpRenderTest, ContentsAndChildrenListTheTopicsBelow) {
  // The contents go two levels deep; a topic's children one level.
  const HelpDocument document = Parse(
      u"%tavrin-help 1\n"
      u"# 目次 {#contents}\n"
      u"@toc\n"
      u"# 章 {#a}\n"
      u"@children\n"
      u"## 節 {#a1}\n"
      u"### 項 {#a11}\n"
      u"## 節2 {#a2}\n"
      u"# 次 {#b}\n");
  const std::u16string link = u"<li><a href=\"help:";
  EXPECT_EQ(RenderHelpPage(document, 0),
            u"<h1>目次</h1>\n<ul>\n" + link + u"a\">章</a></li>\n<ul>\n" + link +
                u"a1\">節</a></li>\n" + link + u"a2\">節2</a></li>\n</ul>\n" + link +
                u"b\">次</a></li>\n</ul>\n");
  // Only the next level, and only up to the end of the chapter.
  EXPECT_EQ(RenderHelpPage(document, 1), u"<h1>章</h1>\n<ul>\n" + link + u"a1\">節</a></li>\n" +
                                             link + u"a2\">節2</a></li>\n</ul>\n");
  EXPECT_EQ(RenderHelpPage(document, 9), u"");
}

TEST(HelpRenderTest, PlainTextAndBrokenLinks) {
  const HelpDocument document = Parse(
      u"%tavrin-help 1\n"
      u"# 目次 {#contents}\n"
      u"### 原因\n"
      u"- **太字**の[リンク](#gone)と`コード`\n"
      u"`[枠の外でもコードの中](#gone2)`\n"
      u"```\n"
      u"[枠の中](#gone3)\n"
      u"```\n"
      u"[正しい](#contents)\n");
  EXPECT_EQ(HelpPlainText(document.Topics[0]),
            u"目次\n 原因\n太字のリンクとコード\n[枠の外でもコードの中](#gone2)\n[枠の中](#gone3)\n"
            u"正しい");
  EXPECT_EQ(BrokenHelpLinks(document), (std::vector<std::u16string>{u"contents -> gone"}));
}

// The page of one paragraph |text|, between its "<p>" and "</p>".
std::u16string Paragraph(std::u16string_view text) {
  const HelpDocument document =
      Parse(u"%tavrin-help 1\n# 目次 {#contents}\n" + std::u16string(text) + u"\n");
  const std::u16string page = RenderHelpPage(document, 0);
  const size_t open = page.find(u"<p>");
  const size_t close = page.rfind(u"</p>");
  if (open == std::u16string::npos || close == std::u16string::npos) return page;
  return page.substr(open + 3, close - open - 3);
}

TEST(HelpRenderTest, ABracketStartsALinkOnlyWhenItsMatchingBracketIsFollowedByATarget) {
  struct Case {
    const char16_t* text;
    const char16_t* html;
  };
  const Case cases[] = {
      // Instruction names in brackets before a link stay text; the link is the last pair.
      {u"[CLR] [SET] の入力は [I/O番号](#io) へ",
       u"[CLR] [SET] の入力は <a href=\"help:io\">I/O番号</a> へ"},
      {u"[a](#x) と [b] と [c](#y)",
       u"<a href=\"help:x\">a</a> と [b] と <a href=\"help:y\">c</a>"},
      // An unmatched "[" before a link, and a "]" without its "[".
      {u"[a [b](#x)", u"[a <a href=\"help:x\">b</a>"},
      {u"a] [b](#x)", u"a] <a href=\"help:x\">b</a>"},
      {u"[a]](#x)", u"[a]](#x)"},
      // Brackets that pair up inside the label belong to it.
      {u"[[SET] 命令](#set)", u"<a href=\"help:set\">[SET] 命令</a>"},
      // A link holds no link: the outer brackets stay text.
      {u"[[a](#x) b](#y)", u"[<a href=\"help:x\">a</a> b](#y)"},
      // No target, another kind of target, a blank before the target, no ")".
      {u"[a]", u"[a]"},
      {u"[a](b)", u"[a](b)"},
      {u"[a] (#x)", u"[a] (#x)"},
      {u"[a](#x", u"[a](#x"},
      // The target runs to the first ")".
      {u"[a](#x [b](#y)", u"<a href=\"help:x [b](#y\">a</a>"},
      // Escaped brackets and brackets in code are text.
      {u"\\[a](#x)", u"[a](#x)"},
      {u"[a\\](#x)", u"[a](#x)"},
      {u"`[a](#x)` [b](#y)", u"<code>[a](#x)</code> <a href=\"help:y\">b</a>"},
      {u"[`]`](#x)", u"<a href=\"help:x\"><code>]</code></a>"},
      // Bold around a link, and bold that a label opens and its link closes.
      {u"**[a](#x)**", u"<b><a href=\"help:x\">a</a></b>"},
      {u"[**a](#x) b", u"<a href=\"help:x\"><b>a</b></a> b"},
      // The label and the target are escaped.
      {u"[<&>](#a&b)", u"<a href=\"help:a&amp;b\">&lt;&amp;&gt;</a>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Paragraph(c.text), c.html) << ToUtf8(c.text);
}

// Long lines of brackets come out whole and right; how long they take is measured
// in bench/help_render_bench.cpp.
TEST(HelpRenderTest, LongLinesOfBracketsComeOutRight) {
  constexpr size_t kCount = 100000;
  auto repeat = [](std::u16string_view piece, size_t times) {
    std::u16string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
  };
  const std::u16string opens(kCount, u'[');
  EXPECT_EQ(Paragraph(opens + u"[リンク](#x)"), opens + u"<a href=\"help:x\">リンク</a>");
  // The "]" that matches is the first: no link, however far a "](" comes.
  const std::u16string closes = u"[a" + std::u16string(kCount, u']') + u"(#x)";
  EXPECT_EQ(Paragraph(closes), closes);
  // Targets without their ")" and targets of another kind stay text.
  EXPECT_EQ(Paragraph(repeat(u"[a](#", kCount)), repeat(u"[a](#", kCount));
  EXPECT_EQ(Paragraph(repeat(u"[a](b", kCount)), repeat(u"[a](b", kCount));
  EXPECT_EQ(Paragraph(repeat(u"[x](#t) ", kCount) + u"end"),
            repeat(u"<a href=\"help:t\">x</a> ", kCount) + u"end");
}

}  // namespace
}  // namespace tavrin
