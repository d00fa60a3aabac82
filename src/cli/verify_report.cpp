/*
 * Turns a VerifyResult into what verify prints and into its exit code. The text is
 * DescribeVerifyResult's, with trailing newlines trimmed, and it gains an OK line only when there
 * is no error and the result passed.
 */
#include "cli/verify_report.h"

#ifdef TAVRIN_HAVE_VERIFY

#include "base/text.h"
#include "cli/cli_run.h"
#include "verify/verify_run.h"

namespace tavrin::cli {

std::u16string VerifyReport(const VerifyResult& result) {
  std::u16string text = DescribeVerifyResult(result);
  while (!text.empty() && text.back() == u'\n') text.pop_back();
  if (!result.Error.empty() || !result.Passed()) return text;
  // The simulator always counts as one machine, so two machines in state Ran give "3 machines
  // agree".
  int ran = 1;  // the simulator
  for (const MachineReport& machine : result.Machines)
    if (machine.State == MachineState::Ran) ++ran;
  return text + u"\nOK: " + NumberText(result.ScansRun) + u" scans, " + NumberText(ran) +
         u" machines agree";
}

int VerifyExitCode(const VerifyResult& result) {
  if (!result.Error.empty()) return kExitBadInput;
  return result.Passed() ? kExitOk : kExitDifference;
}

}  // namespace tavrin::cli

#endif
