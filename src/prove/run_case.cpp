/*
 * Writes a prover's run as test-file text, with the property restated as the case's expectation.
 * It then replays such a case in a TestRunner, records its devices, and checks the outcome against
 * the scan the prover named.
 */
#include "prove/run_case.h"

#include "base/text.h"
#include "cases/test_runner.h"
#include "cases/test_suite.h"
#include "compiler/instruction_list.h"
#include "prove/prove_job.h"
#include "sim/timing_record.h"

namespace tavrin {

std::u16string RunCaseText(const Property& property, const std::vector<std::u16string>& inputs,
                           const std::vector<std::vector<bool>>& values) {
  const bool reach = property.What == Property::Kind::Reachable;
  const int64_t scans = static_cast<int64_t>(values.size());
  std::u16string text = (reach ? u"case 到達: " : u"case 反例: ") + PropertyLabel(property) + u"\n";
  text += u"  scans " + NumberText(scans) + u"\n";
  // For M0 with values 0, 0, 1 over three scans, the lines written are "at 1 hold M0 = 0" and "at
  // 3 hold M0 = 1".
  for (int64_t scan = 1; scan <= scans; ++scan) {
    const std::vector<bool>& now = values[static_cast<size_t>(scan - 1)];
    for (size_t i = 0; i < inputs.size() && i < now.size(); ++i) {
      // Every input is held from the first scan, and written again when it changes.
      if (scan > 1 && values[static_cast<size_t>(scan - 2)][i] == now[i]) continue;
      text +=
          u"  at " + NumberText(scan) + u" hold " + inputs[i] + (now[i] ? u" = 1\n" : u" = 0\n");
    }
  }
  switch (property.What) {
    case Property::Kind::Never:
      text += u"  expect never " + property.Condition.Text() + u"\n";
      break;
    case Property::Kind::Always:
      text += u"  expect always " + property.Condition.Text() + u"\n";
      break;
    case Property::Kind::Within:
      text += u"  expect " + property.Trigger.Text() + u" -> within " + NumberText(property.Scans) +
              u" " + property.Condition.Text() + u"\n";
      break;
    case Property::Kind::Reachable:
      // A reachable case expects the condition at its last scan, which is the scan the prover
      // reported as reaching it.
      text += u"  expect " + property.Condition.Text() + u" at " + NumberText(scans) + u"\n";
      break;
  }
  return text;
}

bool ReplayRunCase(TestRunner& runner, const InstructionList& list, int count,
                   const Property& property, const TestCase& testCase, int64_t scan,
                   TimingRecord& record) {
  const std::vector<std::u16string> devices = CaseDevices(testCase, list, count);
  // A call at scan 0 starts the record with the case's devices; each later scan adds a sample.
  const CaseOutcome outcome = runner.Run(testCase, [&](int64_t at, const SimMemory& memory) {
    if (at == 0)
      record.Start(devices, memory);
    else
      record.Sample(at, memory);
  });
  // Both checks also compare the scan, so a case that shows the result at a scan other than the
  // prover's counts as a mismatch.
  if (property.What == Property::Kind::Reachable) return outcome.Passed && outcome.ScansRun == scan;
  return !outcome.Passed && outcome.FailScan == scan;
}

}  // namespace tavrin
