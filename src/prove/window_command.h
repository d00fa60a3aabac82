#pragma once
// The main window's command "性質の検証": the program's own test file is read, the
// program is checked and prepared as the simulation start does it, and the job that
// decides the file's properties is made. What the window then shows is a
// ProveResults: a row per property, filled in as the job decides each one (on a
// thread of its own), and the summary line.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cases/test_file.h"
#include "compiler/caption_progress.h"
#include "prove/prove_job.h"

namespace tavrin {

struct LadderProgram;
class UserPort;

/// The window's caption after the application title.
constexpr char16_t kProveCaption[] = u" [ 性質の検証 ]";
/// Shown (warning icon) for a program that was never saved: it has no test file of its own.
constexpr char16_t kMsgProveUntitled[] =
    u"ﾌﾟﾛｸﾞﾗﾑにﾌｧｲﾙ名がありません。\r\n性質はﾌﾟﾛｸﾞﾗﾑと同じ名前のﾃｽﾄﾌｧｲﾙ(.ltest)に書きます。"
    u"ﾌﾟﾛｸﾞﾗﾑを保存してから選んでください。";
/// Shown over the rows once the program has changed after the job started: they
/// no longer lead to a run of the program shown.
constexpr char16_t kMsgProveOutdated[] =
    u"検証の後でﾌﾟﾛｸﾞﾗﾑが変わりました。結果は古くなっています。もう一度検証してください。";
/// The verdict of the property being decided.
constexpr char16_t kProveInHand[] = u"検証中…";

/// "NAME に property がありません。" for a test file without properties.
std::u16string NoPropertiesText(std::u16string_view fileName);

struct ProveRow {
  std::u16string Name;       // the property's name, or its statement
  std::u16string Statement;  // the property after "property" and the name
  std::u16string Verdict;    // as tavrin-cli prove prints it; kProveInHand, or empty before
  bool Decided = false;
  ProofVerdict Kind = ProofVerdict::Undecided;  // when decided: the window's colour
  /// A violation's or a reachable property's run, replayed: the chart opens on it
  /// with the cursor on Scan.
  bool HasRun = false;
  int64_t Scan = 0;
  std::u16string Detail;  // what the solver said, or the run that did not replay
};

class ProveResults {
 public:
  /// The properties of |file| (read from |testPath|) on the first |count| lines of
  /// |list|. Nothing is decided yet.
  ProveResults(std::u16string testPath, const InstructionList& list, int count, TestFile file,
               ProveOptions options = {});

  const std::u16string& TestPath() const { return testPath_; }
  const TestFile& File() const { return job_.File(); }
  const ProveOptions& Options() const { return job_.Options(); }
  size_t Count() const { return results_.size(); }
  /// Properties with a result so far (those a cancelled job left count too).
  size_t Done() const { return done_; }
  /// Properties the job decided: Done() but those it left undecided when cancelled,
  /// which the progress bar does not count as done.
  size_t Decided() const;
  /// The job was cancelled before it decided every property.
  bool Cancelled() const { return Decided() < done_; }
  bool Finished() const { return done_ == results_.size(); }

  /// Decides every property, on whatever thread calls it: the job alone is touched,
  /// never what Take fills, so the owner's thread may read the rows meanwhile.
  /// |progress| hears of each property as the job does; give the result to Take on
  /// the owner's thread. Once |cancel| turns true the rest are undecided (中断).
  void RunJob(const std::atomic<bool>& cancel, const ProveProgress& progress);
  /// RunJob on the calling thread, each result taken as it comes.
  void Run(const std::atomic<bool>& cancel);

  /// The program changed since these results: they stand for another program, and
  /// none of their runs may be opened again.
  void MarkOutdated() { outdated_ = true; }
  bool Outdated() const { return outdated_; }

  /// The result of property |index|, as the job reported it.
  void Take(size_t index, PropertyResult result);
  /// Property |index|'s result once taken; nullptr before.
  const PropertyResult* Result(size_t index) const;

  /// One row per property, in file order: the decided ones with their verdicts, the
  /// first of the rest kProveInHand (while the job runs).
  std::vector<ProveRow> Rows() const;
  ProveRow Row(size_t index) const;
  /// "検証中 D / N 性質" while properties remain, then ProveSummary.
  std::u16string Summary() const;
  /// The chart's caption for a row with a run: the run's case name.
  std::u16string RunName(size_t index) const;

 private:
  std::u16string testPath_;
  ProveJob job_;
  std::vector<std::optional<PropertyResult>> results_;
  bool outdated_ = false;
  size_t done_ = 0;
};

/// The command up to the job, in plain read mode only (the menu's table keeps it
/// there). The test file is the program's own (DefaultTestFilePath), or when it is
/// missing the one chosen in the file-open dialog (ChooseTestFile; cancelled: nullptr
/// and no message). A program that was never saved, a file that cannot be read or
/// does not parse, and a file without properties are refused with their messages
/// (warning icon). The
/// program is then expanded and checked by the simulation start (StartSim: its
/// question for a long program, its warning for a program with an error). Gives the
/// results with nothing decided yet, or nullptr.
std::unique_ptr<ProveResults> PrepareProve(const LadderProgram& program, bool optLad,
                                           const CaptionProgress& caption, UserPort& port,
                                           ProveOptions options = {});

}  // namespace tavrin
