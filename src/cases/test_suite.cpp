/*
 * Turns runs of test files into reports. RunTestFile runs each case of a file in order on one
 * TestRunner and times it. SuiteSummary counts passes and failures over several suites for one
 * line of text, and JUnitXml writes the same reports as a JUnit XML document. CaseDevices gathers
 * the devices a case's chart traces: the program's coils first, then those the case's inputs,
 * rules and expectations name, each once.
 */
#include "cases/test_suite.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "base/text.h"
#include "expr/lexer.h"
#include "sim/vcd_writer.h"

namespace tavrin {
namespace {

void AddDevice(std::vector<std::u16string>& devices, const std::u16string& device) {
  // A linear search keeps first-seen order and each device once.
  if (std::find(devices.begin(), devices.end(), device) == devices.end()) devices.push_back(device);
}

void AddDevices(std::vector<std::u16string>& devices, const Expression& expression) {
  // Only bit and elapsed nodes name a device; other node kinds add nothing.
  for (const ExprNode& node : expression.Nodes())
    if (node.Kind == ExprKind::Bit || node.Kind == ExprKind::Elapsed)
      AddDevice(devices, node.Device);
}

// Whether XML 1.0 allows the character |code| in a document: tab, the line ends,
// and everything from the blank on but the surrogates, U+FFFE and U+FFFF.
bool XmlAllows(char32_t code) {
  return code == U'\t' || code == U'\n' || code == U'\r' || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// |text| with the five characters XML reserves escaped, and each character XML 1.0
// does not allow (controls but tab and line ends, U+FFFE, U+FFFF, a surrogate
// without its pair) written as U+FFFD, so that a CI server reads the whole report.
std::string XmlText(std::u16string_view text) {
  std::u16string allowed;
  allowed.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // A high surrogate followed by a low one is a valid pair and is copied whole, with i++
    // skipping the low half. A lone half of either kind falls to XmlAllows, which rejects the
    // surrogate range, and becomes U+FFFD.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      allowed += text.substr(i++, 2);
      continue;
    }
    allowed += XmlAllows(unit) ? unit : u'\uFFFD';
  }
  std::string out;
  // Escaping works on UTF-8 bytes: the five reserved characters are ASCII, and in UTF-8 they never
  // occur inside a multi-byte sequence, so replacing them byte by byte is exact.
  for (char ch : ToUtf8(allowed)) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

// The class of a suite's cases: its test file's name without the extension, so that
// a CI server that splits class names at the dot keeps each file apart.
std::u16string ClassName(const std::u16string& fileName) {
  const size_t dot = fileName.rfind(u'.');
  // A dot at 0 keeps a name like ".ltest" whole rather than giving an empty class. The extension
  // is compared after LowerWord, and any other extension leaves the name as it is.
  if (dot == std::u16string::npos || dot == 0 ||
      LowerWord(fileName.substr(dot)) != kTestFileExtension)
    return fileName;
  return fileName.substr(0, dot);
}

std::string Seconds(double seconds) {
  char text[32];
  // Three decimals; snprintf truncates rather than writing past the buffer.
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

}  // namespace

int SuiteReport::Failures() const {
  return static_cast<int>(std::count_if(Cases.begin(), Cases.end(),
                                        [](const CaseReport& c) { return !c.Outcome.Passed; }));
}

SuiteReport RunTestFile(TestRunner& runner, const TestFile& file, std::u16string fileName) {
  SuiteReport suite{std::move(fileName), {}};
  for (const TestCase& testCase : file.Cases) {
    // The steady clock cannot go back, so a change of the wall clock during a case never gives a
    // negative time.
    const auto start = std::chrono::steady_clock::now();
    // No observer and no margin, so a failing case stops at its failing scan.
    CaseOutcome outcome = runner.Run(testCase);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    suite.Cases.push_back({testCase.Name, std::move(outcome), took.count()});
  }
  return suite;
}

std::vector<std::u16string> CaseDevices(const TestCase& testCase, const InstructionList& list,
                                        int count) {
  std::vector<std::u16string> devices = CoilDevices(list, count);
  for (const TestInput& input : testCase.Inputs)
    if (!input.Device.empty()) AddDevice(devices, input.Device);
  for (const PlantRule& rule : testCase.Rules) {
    AddDevices(devices, rule.When);
    AddDevice(devices, rule.Device);
  }
  for (const Expectation& expect : testCase.Expectations) {
    AddDevices(devices, expect.Trigger);
    AddDevices(devices, expect.Condition);
  }
  return devices;
}

std::u16string SuiteSummary(const std::vector<SuiteReport>& suites) {
  int cases = 0;
  int failures = 0;
  for (const SuiteReport& suite : suites) {
    cases += static_cast<int>(suite.Cases.size());
    failures += suite.Failures();
  }
  // Example: suites of 3 and 2 cases with one failure between them give "合格 4、不合格 1 (全 5 ｹｰｽ)".
  return u"合格 " + NumberText(cases - failures) + u"、不合格 " + NumberText(failures) + u" (全 " +
         NumberText(cases) + u" ｹｰｽ)";
}

std::string JUnitXml(std::u16string_view programName, const std::vector<SuiteReport>& suites) {
  int cases = 0;
  int failures = 0;
  double seconds = 0;
  for (const SuiteReport& suite : suites) {
    cases += static_cast<int>(suite.Cases.size());
    failures += suite.Failures();
    // The total time is the sum of the case times, not the wall time of the whole run.
    for (const CaseReport& report : suite.Cases) seconds += report.Seconds;
  }
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += "<testsuites name=\"" + XmlText(programName) + "\" tests=\"" + std::to_string(cases) +
         "\" failures=\"" + std::to_string(failures) + "\" time=\"" + Seconds(seconds) + "\">\n";
  for (const SuiteReport& suite : suites) {
    double suiteSeconds = 0;
    for (const CaseReport& report : suite.Cases) suiteSeconds += report.Seconds;
    // Each suite's time is the sum of its own cases. Errors is written as 0 because a case here
    // can only pass or fail.
    xml += "  <testsuite name=\"" + XmlText(suite.FileName) + "\" tests=\"" +
           std::to_string(suite.Cases.size()) + "\" failures=\"" +
           std::to_string(suite.Failures()) + "\" errors=\"0\" time=\"" + Seconds(suiteSeconds) +
           "\">\n";
    for (const CaseReport& report : suite.Cases) {
      xml += "    <testcase name=\"" + XmlText(report.Name) + "\" classname=\"" +
             XmlText(ClassName(suite.FileName)) + "\" time=\"" + Seconds(report.Seconds) + "\"";
      if (report.Outcome.Passed) {
        xml += "/>\n";
        continue;
      }
      // The failure's message is written both as the attribute and as the element's text, each
      // escaped separately.
      xml += ">\n      <failure message=\"" + XmlText(report.Outcome.Message) + "\">" +
             XmlText(report.Outcome.Message) + "</failure>\n    </testcase>\n";
    }
    xml += "  </testsuite>\n";
  }
  xml += "</testsuites>\n";
  return xml;
}

}  // namespace tavrin
