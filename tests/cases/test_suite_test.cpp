// The JUnit report of a test run: whole XML a CI server reads, whatever the names and
// messages hold, with each suite's own counts and class.

#include "cases/test_suite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if __has_include(<QXmlStreamReader>)
#include <QXmlStreamReader>
#define TAVRIN_HAVE_XML_READER 1
#endif

#include "base/text.h"

namespace tavrin {
namespace {

CaseReport Passed(std::u16string name) { return {std::move(name), {}, 0}; }

CaseReport Failed(std::u16string name, std::u16string message) {
  CaseOutcome outcome;
  outcome.Passed = false;
  outcome.Message = std::move(message);
  return {std::move(name), std::move(outcome), 0};
}

// The attribute |name| of every element named |element|, as an XML reader reads it;
// fails the test when the report is not well-formed XML.
std::vector<std::u16string> Attributes(const std::string& xml, const char16_t* element,
                                       const char16_t* name) {
  std::vector<std::u16string> values;
#ifdef TAVRIN_HAVE_XML_READER
  QXmlStreamReader reader(QByteArray::fromStdString(xml));
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    if (reader.name() == QStringView(element))
      values.push_back(
          reader.attributes().value(QString::fromUtf16(name)).toString().toStdU16String());
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << xml;
#else
  (void)xml;
  (void)element;
  (void)name;
#endif
  return values;
}

TEST(JUnitXmlTest, EveryCharacterXmlDoesNotAllowIsReplaced) {
  const struct {
    std::u16string name;
    std::string written;    // in the report, escaped
    std::u16string readAs;  // as an XML reader gives it back
  } cases[] = {
      {u"a\uFFFEb",
       "a\xEF\xBF\xBD"
       "b",
       u"a\uFFFDb"},
      {u"a\uFFFF", "a\xEF\xBF\xBD", u"a\uFFFD"},
      {u"x\x01y\x1Fz", "x\xEF\xBF\xBDy\xEF\xBF\xBDz", u"x\uFFFDy\uFFFDz"},
      {std::u16string(u"lead") + char16_t(0xD83D) + u"!", "lead\xEF\xBF\xBD!", u"lead\uFFFD!"},
      {std::u16string(u"trail") + char16_t(0xDE00), "trail\xEF\xBF\xBD", u"trail\uFFFD"},
      // Allowed: kept as they are, the reserved five escaped.
      {u"始動 \U0001F600 \uFFFD \uE000", "始動 \xF0\x9F\x98\x80 \xEF\xBF\xBD \xEE\x80\x80",
       u"始動 \U0001F600 \uFFFD \uE000"},
      {u"<&>\"'", "&lt;&amp;&gt;&quot;&apos;", u"<&>\"'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    const std::string xml =
        JUnitXml(u"p.lad", {{u"t.ltest", {Passed(c.name), Failed(u"f", c.name)}}});
    EXPECT_NE(xml.find("<testcase name=\"" + c.written + "\" classname"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<failure message=\"" + c.written + "\">" + c.written + "</failure>"),
              std::string::npos)
        << xml;
#ifdef TAVRIN_HAVE_XML_READER
    EXPECT_EQ(Attributes(xml, u"testcase", u"name"), (std::vector<std::u16string>{c.readAs, u"f"}));
    EXPECT_EQ(Attributes(xml, u"failure", u"message"), (std::vector<std::u16string>{c.readAs}));
#endif
  }
}

// Given three files, then each testsuite counts its own cases and failures, the
// testsuites element all of them, and each case's class is its own file's name.
TEST(JUnitXmlTest, EachSuiteCountsItsOwnFailuresAndNamesItsClassAfterItsFile) {
  const std::vector<SuiteReport> suites = {
      {u"motor.ltest", {Failed(u"同じ名前", u"m1"), Failed(u"二つ目", u"m2"), Passed(u"三つ目")}},
      {u"lamp.LTEST", {Passed(u"同じ名前")}},
      {u"extra", {Failed(u"同じ名前", u"m3")}},
  };
  const std::string xml = JUnitXml(u"motor.lad", suites);
  EXPECT_NE(xml.find("<testsuites name=\"motor.lad\" tests=\"5\" failures=\"3\""),
            std::string::npos)
      << xml;
  const struct {
    std::string suite;
    std::string classname;
  } expected[] = {
      {"<testsuite name=\"motor.ltest\" tests=\"3\" failures=\"2\"", "motor"},
      {"<testsuite name=\"lamp.LTEST\" tests=\"1\" failures=\"0\"", "lamp"},
      {"<testsuite name=\"extra\" tests=\"1\" failures=\"1\"", "extra"},
  };
  for (const auto& e : expected) {
    const size_t suite = xml.find(e.suite);
    ASSERT_NE(suite, std::string::npos) << e.suite << "\n" << xml;
    EXPECT_NE(xml.find("<testcase name=\"同じ名前\" classname=\"" + e.classname + "\"", suite),
              std::string::npos)
        << e.classname << "\n"
        << xml;
  }
#ifdef TAVRIN_HAVE_XML_READER
  EXPECT_EQ(Attributes(xml, u"testsuite", u"failures"),
            (std::vector<std::u16string>{u"2", u"0", u"1"}));
  EXPECT_EQ(Attributes(xml, u"testcase", u"classname"),
            (std::vector<std::u16string>{u"motor", u"motor", u"motor", u"lamp", u"extra"}));
#endif
}

}  // namespace
}  // namespace tavrin
