/*
 * Runs the main window's property-proving command and keeps what it shows. PrepareProve refuses an
 * unsaved program, picks and loads the test file, refuses a file without properties, runs the
 * simulation start on a fresh SimMemory, and builds a ProveResults from the expanded program and
 * its line count. ProveResults owns the job and one optional slot per property. RunJob drives the
 * job, Take fills a slot as each result is reported, and Row, Rows and Summary read the slots to
 * show verdicts, the property in hand or the running count.
 */
#include "prove/window_command.h"

#include <utility>

#include "base/save_name.h"
#include "base/text.h"
#include "base/user_port.h"
#include "cases/test_run.h"
#include "model/ladder_program.h"
#include "sim/sim_memory.h"
#include "simrun/sim_start.h"

namespace tavrin {

std::u16string NoPropertiesText(std::u16string_view fileName) {
  return std::u16string(fileName) + u" に property がありません。";
}

ProveResults::ProveResults(std::u16string testPath, const InstructionList& list, int count,
                           TestFile file, ProveOptions options)
    : testPath_(std::move(testPath)), job_(list, count, std::move(file), options) {
  // One empty slot per property, so Take and Row can use the property's index directly; the size
  // is fixed from here on.
  results_.resize(job_.File().Properties.size());
}

void ProveResults::RunJob(const std::atomic<bool>& cancel, const ProveProgress& progress) {
  job_.Run(cancel, progress);
}

void ProveResults::Run(const std::atomic<bool>& cancel) {
  // Each result goes straight to Take, so Run must be called on the thread that owns the rows.
  RunJob(cancel, [this](size_t index, const PropertyResult& result) { Take(index, result); });
}

void ProveResults::Take(size_t index, PropertyResult result) {
  // An index beyond the properties is ignored. A second result for the same index replaces the
  // first without counting again, so done_ stays the number of filled slots.
  if (index >= results_.size()) return;
  if (!results_[index]) ++done_;
  results_[index] = std::move(result);
}

size_t ProveResults::Decided() const {
  size_t decided = 0;
  for (const std::optional<PropertyResult>& result : results_)
    if (result && result->Cause != UndecidedCause::Cancelled) ++decided;
  return decided;
}

const PropertyResult* ProveResults::Result(size_t index) const {
  return index < results_.size() && results_[index] ? &*results_[index] : nullptr;
}

ProveRow ProveResults::Row(size_t index) const {
  ProveRow row;
  if (index >= results_.size()) return row;
  const Property& property = job_.File().Properties[index];
  row.Name = PropertyLabel(property);
  row.Statement = property.Text;
  if (const PropertyResult* result = Result(index)) {
    row.Decided = true;
    row.Kind = result->Verdict;
    row.Verdict = VerdictText(property, *result, job_.Options());
    row.HasRun = result->HasRun;
    // A result without a run gives scan 0.
    row.Scan = result->HasRun ? result->Scan : 0;
    row.Detail = result->Detail;
  } else if (index == done_) {
    // The job decides the properties in file order: the first undecided is in hand.
    row.Verdict = kProveInHand;
  }
  return row;
}

std::vector<ProveRow> ProveResults::Rows() const {
  std::vector<ProveRow> rows;
  rows.reserve(results_.size());
  for (size_t i = 0; i < results_.size(); ++i) rows.push_back(Row(i));
  return rows;
}

std::u16string ProveResults::Summary() const {
  // For example, 3 of 10 properties taken reads "検証中 3 / 10 性質".
  if (!Finished())
    return u"検証中 " + NumberText(static_cast<long long>(done_)) + u" / " +
           NumberText(static_cast<long long>(results_.size())) + u" 性質";
  std::vector<PropertyResult> all;
  all.reserve(results_.size());
  // Finished() means every slot is filled, so each result below can be dereferenced.
  for (const std::optional<PropertyResult>& result : results_) {
    // Only the counts matter: the verdict without the run's record.
    PropertyResult verdict;
    verdict.Verdict = result->Verdict;
    all.push_back(std::move(verdict));
  }
  return ProveSummary(all);
}

std::u16string ProveResults::RunName(size_t index) const {
  const PropertyResult* result = Result(index);
  // An empty name when there is no result yet or no run to open.
  return result && result->HasRun ? result->Case.Name : std::u16string();
}

std::unique_ptr<ProveResults> PrepareProve(const LadderProgram& program, bool optLad,
                                           const CaptionProgress& caption, UserPort& port,
                                           ProveOptions options) {
  if (program.FilePath.empty() || program.FilePath == kUntitledPath) {
    port.inform(kMsgProveUntitled, Icon::Warning);
    return nullptr;
  }
  // Its own test file, or one chosen as ﾃｽﾄ実行 offers it; cancelled, nothing happens.
  const std::u16string path = ChooseTestFile(program.FilePath, port);
  if (path.empty()) return nullptr;
  TestFile file;
  std::u16string error;
  if (!LoadTestFile(path, file, error)) {
    port.inform(error, Icon::Warning);
    return nullptr;
  }
  if (file.Properties.empty()) {
    port.inform(NoPropertiesText(FileNameOf(path)), Icon::Warning);
    return nullptr;
  }
  // The simulation start's own steps, so that a program is proved exactly when it
  // would run, with the same question and the same message.
  auto memory = std::make_unique<SimMemory>();
  // StartSim needs somewhere to write the scan counter, but proving never uses it.
  int16_t scanCounter = 0;
  if (!StartSim(program, optLad, caption, port, *memory, scanCounter)) return nullptr;
  return std::make_unique<ProveResults>(path, memory->SimProgram, memory->SimLineCount,
                                        std::move(file), options);
}

}  // namespace tavrin
