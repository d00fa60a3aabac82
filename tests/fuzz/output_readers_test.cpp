// The strict readers the fuzzers hold outputs to: each takes what the standard
// allows and refuses what a consumer could misread, or a fuzzer would miss faults.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_records.h"
#include "html_check.h"
#include "strict_json.h"
#include "vcd_reader.h"
#include "xml_check.h"

namespace tavrin::fuzz {
namespace {

TEST(StrictJson, TakesJsonAndRefusesWhatIsNot) {
  JsonValue value;
  std::string why;
  ASSERT_TRUE(ParseStrictJson(
      " [{\"a\": \"x\\u00e9\\ud83d\\ude00\\n\", \"b\": [1, -0.5e+3, true, null]}] ", value, why))
      << why;
  ASSERT_EQ(value.Items.size(), 1u);
  EXPECT_EQ(value.Items[0].Member("a")->Text, "x\xC3\xA9\xF0\x9F\x98\x80\n");
  // A number's Text is its source spelling, "-0.5e+3", not the value -500 written anew, so a
  // fuzzer can compare it with what was emitted.
  EXPECT_EQ(value.Items[0].Member("b")->Items[1].Text, "-0.5e+3");
  EXPECT_TRUE(ParseStrictJson("\"\xE3\x80\x93\"", value, why)) << why;  // 〓

  // Refused in turn: trailing commas, a raw tab in a string, an unknown escape, lone high and low
  // surrogates, bytes that are not UTF-8, a leading zero, a bare fraction dot, text after the
  // value, unclosed brackets, a missing colon, a non-string key, a cut literal, empty input and a
  // lone minus.
  for (const char* bad : {"[1,]", "{\"a\":1,}", "\"a\tb\"", "\"\\x41\"", "\"\\ud800\"",
                          "\"\\udc00\"", "\"\xFF\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "01", "1.",
                          "[1] 2", "[1", "{\"a\" 1}", "{1: 2}", "tru", "", "-"}) {
    EXPECT_FALSE(ParseStrictJson(bad, value, why)) << bad;
    // A refusal always leaves a reason in |why|, so a failing fuzz run can say what was wrong.
    EXPECT_FALSE(why.empty());
  }
}

TEST(StrictXml, TakesWellFormedXmlAndRefusesWhatAParserRefuses) {
  std::vector<XmlElement> elements;
  std::string why;
  ASSERT_TRUE(ReadStrictXml(
      "<?xml version=\"1.0\"?>\n<a x=\"1 &amp; &#x41;&#66;\" y='\"'>t&lt;<b/><!-- c -->"
      "<c z=\"\xE5\xA7\x8B\"></c ></a>\n",
      elements, why))
      << why;
  // Elements come in document order, nested ones included; the declaration and the comment are not
  // elements.
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0].Name, "a");
  // Attribute values resolve &amp;, a hex reference (&#x41;) and a decimal one (&#66;), giving "1
  // & AB".
  EXPECT_EQ(*elements[0].Attribute("x"), "1 & AB");
  EXPECT_EQ(*elements[0].Attribute("y"), "\"");
  EXPECT_EQ(elements[1].Name, "b");
  EXPECT_EQ(*elements[2].Attribute("z"), "\xE5\xA7\x8B");
  // Attribute gives null for a name the element does not carry, rather than an empty string.
  EXPECT_EQ(elements[2].Attribute("q"), nullptr);

  // Each one breaks a well-formedness rule: no root or two roots, unclosed or mismatched tags,
  // unquoted or repeated attributes, "<" in a value, an entity XML does not define, references to
  // characters XML forbids, a control character, bytes that are not UTF-8, "]]>" in text,
  // attributes with no blank between them, "--" inside a comment, and an entity with no ";".
  for (const char* bad :
       {"", "text", "<a>", "<a></b>", "<a/><b/>", "<a x=1/>", "<a x=\"1\" x=\"2\"/>",
        "<a x=\"<\"/>", "<a>&nbsp;</a>", "<a>&#0;</a>", "<a>&#xFFFE;</a>", "<a>\xEF\xBF\xBE</a>",
        "<a>\xEF\xBF\xBF</a>", "<a>\x01</a>", "<a>\xC0\xAF</a>", "<a>]]></a>",
        "<a x=\"1\"y=\"2\"/>", "<a><!-- -- --></a>", "<a>&amp</a>"}) {
    EXPECT_FALSE(ReadStrictXml(bad, elements, why)) << bad;
    EXPECT_FALSE(why.empty());
  }
}

TEST(StrictCsv, SplitsQuotedFieldsAndRefusesStrayQuotes) {
  std::vector<CsvRecord> records;
  std::string why;
  // A quoted field may hold a comma, a doubled quote and a line end; the last line ",\n" splits
  // into two empty fields.
  ASSERT_TRUE(SplitCsv("a,\"b,c\",\"d\"\"e\nf\"\n,\n", records, why)) << why;
  EXPECT_EQ(records, (std::vector<CsvRecord>{{"a", "b,c", "d\"e\nf"}, {"", ""}}));
  // A quote inside an unquoted field, a last record with no line end, text after a closing quote,
  // an unclosed quote, and a CR before the LF are all refused.
  for (const char* bad : {"a\"b\n", "a,b", "\"a\"b\n", "\"a\n", "a\r\n"})
    EXPECT_FALSE(SplitCsv(bad, records, why)) << bad;
}

// Declares a 1-bit wire with id "!" and a 16-bit reg with id "\"", in that order, so they are
// Vars[0] and Vars[1].
const std::string kHeader =
    "$version Tavrin 1 $end\n$timescale 100 ms $end\n$scope module tavrin $end\n"
    "$var wire 1 ! M000 $end\n$var reg 16 \" T000_elapsed $end\n$upscope $end\n"
    "$enddefinitions $end\n";

TEST(StrictVcd, ReadsChangesAndRefusesWhatAViewerMisreads) {
  VcdDump dump;
  std::string why;
  ASSERT_TRUE(
      ReadVcd(kHeader + "#0\n$dumpvars\n0!\nb0 \"\n$end\n#3\n1!\nb101 \"\n#5\nx!\n#9\n", dump, why))
      << why;
  ASSERT_EQ(dump.Vars.size(), 2u);
  EXPECT_EQ(dump.Vars[1].Ref, "T000_elapsed");
  // ValueAt gives the value in force at a time: "0" from #0 still holds at 2, "1" from #3 holds at
  // 4, and b101 reads as "5". The "x" set at #5 still holds at 100, past the last time mark #9.
  EXPECT_EQ(dump.ValueAt(0, 2), "0");
  EXPECT_EQ(dump.ValueAt(0, 4), "1");
  EXPECT_EQ(dump.ValueAt(1, 4), "5");
  EXPECT_EQ(dump.ValueAt(0, 100), "x");

  // A keyword inside a token is no keyword: a name may hold "$enddefinitions".
  ASSERT_TRUE(
      ReadVcd("$scope module m $end\n$var wire 1 ! a$enddefinitions $end\n$upscope $end\n"
              "$enddefinitions $end\n#0\n1!\n",
              dump, why))
      << why;
  EXPECT_EQ(dump.Vars[0].Ref, "a$enddefinitions");

  // The first three are refused for their declarations: a reference of two words, one id declared
  // twice, and a reference of bytes outside ASCII.
  const std::string bad[] = {
      "$scope module m $end\n$var wire 1 ! a b $end\n$upscope $end\n$enddefinitions $end\n",
      "$scope module m $end\n$var wire 1 ! a $end\n$var wire 1 ! b $end\n$upscope $end\n"
      "$enddefinitions $end\n",
      "$scope module m $end\n$var wire 1 ! \xE3\x80\x93 $end\n$upscope $end\n"
      "$enddefinitions $end\n",
      kHeader + "#1\n1#\n",      // undeclared
      kHeader + "#2\n#2\n",      // time that does not rise
      kHeader + "1!\n",          // before the first time
      kHeader + "#1\nb1 !\n",    // a vector change of a wire
      kHeader + "#1\n1\"\n",     // a scalar change of a vector
      kHeader + "#1\n1!\n0!\n",  // twice at one time
      kHeader + "#1\n1!",        // no line end
  };
  for (const std::string& text : bad) EXPECT_FALSE(ReadVcd(text, dump, why)) << text;
}

TEST(HelpHtml, TakesThePagesSubsetAndRefusesBrokenMarkup) {
  std::string why;
  EXPECT_TRUE(WellFormedHelpHtml(
      u"<h1>a &amp; b</h1>\n<p><a href=\"help:x&quot;\"><b>c</b></a> &lt;</p>", why))
      << why;
  for (const char16_t* bad : {u"<p>a & b</p>", u"<p>a > b</p>", u"<p><b>x</p></b>", u"<p>x",
                              u"<script>x</script>", u"<a href=x>y</a>", u"</p>"})
    EXPECT_FALSE(WellFormedHelpHtml(bad, why));
}

}  // namespace
}  // namespace tavrin::fuzz
