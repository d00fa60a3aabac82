// What simulate prints, run in-process: long runs whose rows cross the printer's
// blocks, on both engines, against rows formatted the plain way from the memory
// the run leaves after each scan; and an output or a dump that refuses writes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "cli/cli_program.h"
#include "cli/cli_run.h"
#include "cli/sim_session.h"
#include "cli_harness.h"
#include "model/ladder_program.h"
#include "model/program_file.h"
#include "sim/sim_memory.h"
#include "sim/vcd_writer.h"
#include "support/special_files.h"
#include "support/temp_dir.h"
#include "verify/random_ladder.h"

namespace tavrin::testing {
namespace {

struct Printed {
  int ExitCode = -1;
  std::string Out, Err;
};

Printed Simulate(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Printed printed;
  printed.ExitCode = cli::RunCli(args, out, err);
  printed.Out = out.str();
  printed.Err = err.str();
  return printed;
}

// The rows of |scans| scans of |path| watching every coil, one device at a time
// through ShowDevice and ReadElapsed, as a table or as CSV.
std::string PlainRows(const std::string& path, int64_t scans, bool table) {
  LadderProgram program;
  std::ostringstream ignored;
  EXPECT_TRUE(cli::LoadProgram(path, program, ignored));
  const cli::CheckOutcome outcome = cli::CheckProgram(program, cli::DefaultOptLad());
  const std::vector<std::u16string> devices = CoilDevices(outcome.List, outcome.List.Count());
  auto cell = [table](std::string text, size_t width) {
    return table ? std::string(width > text.size() ? width - text.size() : 0, ' ') + text : text;
  };
  const std::string separator = table ? " " : ",";
  const size_t scanWidth = std::max<size_t>(4, std::to_string(scans).size());
  std::string rows = cell("scan", scanWidth);
  for (const std::u16string& device : devices) {
    rows += separator + cell(ToUtf8(device), 4);
    if (device[0] == u'T' || device[0] == u'C') rows += separator + ToUtf8(device) + ".elapsed";
  }
  rows += "\n";
  auto memory = std::make_unique<SimMemory>();
  cli::RunSimulation(*memory, outcome.List, outcome.List.Count(), scans, {},
                     [&](int64_t scan, const SimMemory& m) {
                       rows += cell(std::to_string(scan), scanWidth);
                       for (const std::u16string& device : devices) {
                         rows += separator + cell(ShowDevice(m, device) ? "1" : "0", 4);
                         if (device[0] == u'T' || device[0] == u'C')
                           rows += separator + cell(std::to_string(ReadElapsed(m, device)), 12);
                       }
                       rows += "\n";
                       return true;
                     });
  return rows;
}

class SimulateOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    // Some 500 rows: about 80 coils, so that 6000 rows of a table pass 1 MiB.
    RandomLadderOptions size;
    size.MinCircuits = size.MaxCircuits = 200;
    LadderProgram program = RandomLadder(7, size);
    program.FilePath = dir_.file("large.lad");
    ScriptedUserPort port;
    ASSERT_TRUE(WriteProgramFile(program, port));
    path_ = ToUtf8(program.FilePath);
  }

  TempDir dir_;
  std::string path_;
};

TEST_F(SimulateOutput, LongRunsPrintEveryRowOnBothEngines) {
  const struct {
    const char* format;
    bool table;
  } formats[] = {{"table", true}, {"csv", false}};
  for (const auto& format : formats) {
    const std::string expected = PlainRows(path_, 6000, format.table);
    ASSERT_GT(expected.size(), size_t{1} << 20);
    for (const char* engine : {"native", "interp"}) {
      SCOPED_TRACE(std::string(format.format) + " on " + engine);
      const Printed printed = Simulate(
          {"simulate", path_, "--scans", "6000", "--format", format.format, "--engine", engine});
      EXPECT_EQ(printed.ExitCode, 0);
      EXPECT_EQ(printed.Err, "");
      EXPECT_TRUE(printed.Out == expected) << "the output differs from the plain rows";
    }
  }
}

// Given runs of 10,000 scans and more, then the scan column is as wide as the last
// scan's number and every row stands on a line of its own, as the plain rows have it.
TEST(SimulateTable, RunsOfTenThousandScansAndMorePrintEachRowOnItsOwnLine) {
  TempDir dir;
  // A timer on the S010 clock: its elapsed value has five digits by the end.
  const std::u16string program = dir.file("timer.lad");
  ASSERT_TRUE(SaveProgram(DrawProgram({{u"A S010", u"-", u"-", u"-", u"-", u"-", u"S000"},
                                       {u"A S01F", u"-", u"-", u"-", u"-", u"-", u"T000 65535"},
                                       {u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"}}),
                          program));
  for (const int64_t scans : {10000, 123456}) {
    SCOPED_TRACE(std::to_string(scans) + " scans");
    const Printed printed =
        Simulate({"simulate", ToUtf8(program), "--scans", std::to_string(scans)});
    ASSERT_EQ(printed.ExitCode, 0) << printed.Err;
    EXPECT_EQ(std::count(printed.Out.begin(), printed.Out.end(), '\n'), scans + 1);
    EXPECT_TRUE(printed.Out == PlainRows(ToUtf8(program), scans, true))
        << "the output differs from the plain rows";
  }
}

// A stream that takes |limit| bytes and then fails every write, or (when |limit| is
// negative) takes every byte and fails only when flushed.
class RefusingBuffer : public std::streambuf {
 public:
  explicit RefusingBuffer(long long limit) : limit_(limit) {}
  long long WritesRefused = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override {
    if (limit_ < 0 || taken_ + count <= limit_) {
      taken_ += count;
      return count;
    }
    ++WritesRefused;
    return 0;
  }
  int overflow(int ch) override {
    char c = static_cast<char>(ch);
    return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
  }
  int sync() override { return limit_ < 0 ? -1 : 0; }

 private:
  long long limit_;
  long long taken_ = 0;
};

TEST_F(SimulateOutput, ARefusedWriteEndsTheRunWithExit2) {
  // Refused at once, after a few blocks, and only when flushed at the end; a run
  // that went on after the refusal would print some 400 MB.
  const struct {
    long long limit;
    const char* scans;
  } cases[] = {{0, "1000000"}, {3 << 20, "1000000"}, {-1, "3000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("limit " + std::to_string(c.limit));
    RefusingBuffer buffer(c.limit);
    std::ostream out(&buffer);
    std::ostringstream err;
    const int exitCode = cli::FinishStandardOutput(
        cli::RunCli({"simulate", path_, "--scans", c.scans}, out, err), out, nullptr, err);
    EXPECT_EQ(exitCode, 2);
    EXPECT_EQ(err.str(), "tavrin-cli: cannot write standard output\n");
    EXPECT_LE(buffer.WritesRefused, 1) << "the printer went on writing after a refusal";
  }
}

// Given standard output refused (a pipe whose reader has gone, with SIGPIPE ignored
// as some parents leave it, and a full device), then the run of the largest count of
// scans ends at the first refused write with exit 2 and the message, as the tool's
// main() ends it. A run that went on without its output would scan for days: the
// child's CPU time limit ends that one, and the test fails.
TEST(SimulateRefusedOutput, ARefusedStandardOutputEndsTheRunLongBeforeItsLastScan) {
  TempDir dir;
  const std::u16string program = dir.file("flicker.lad");
  ASSERT_TRUE(SaveProgram(DrawProgram({{u"B M000", u"-", u"-", u"-", u"-", u"-", u"M000"},
                                       {u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"}}),
                          program));
  // The run in a child process whose standard output is what |openOutput| opens.
  auto refusedRun = [&](const std::function<int()>& openOutput) {
    std::cout.flush();
    std::fflush(nullptr);
    return RunInChildProcess([&] {
      std::signal(SIGPIPE, SIG_IGN);
      const rlimit cpu{20, 20};
      if (::setrlimit(RLIMIT_CPU, &cpu) != 0) return 10;
      const int fd = openOutput();
      if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0) return 11;
      std::ostringstream err;
      const int exitCode = cli::FinishStandardOutput(
          cli::RunCli({"simulate", ToUtf8(program), "--scans", "1000000000000"}, std::cout, err),
          std::cout, stdout, err);
      if (err.str() != "tavrin-cli: cannot write standard output\n") return 12;
      return exitCode;
    });
  };
  const char* const kRanOn = "-1: the run went on until the CPU time limit ended it";
  EXPECT_EQ(refusedRun([] {
              int ends[2];
              if (::pipe(ends) != 0) return -1;
              ::close(ends[0]);
              return ends[1];
            }),
            2)
      << "closed pipe; " << kRanOn;

  const std::filesystem::path full = dir.path() / "full";
  if (!MakeDeviceNode(full, MemoryDevice::Full))
    GTEST_SKIP() << "device nodes cannot be made here (not root)";
  EXPECT_EQ(refusedRun([&] { return ::open(full.c_str(), O_WRONLY); }), 2)
      << "full device; " << kRanOn;
}

// given a dump that cannot be written (a full device, the file size limit), then the
// run ends at the first failed write with exit 2 and the dump's message, long before
// its last scan, as it ends when standard output refuses a write.
TEST(SimulateDump, AFailedDumpWriteEndsTheRunWithExit2) {
  TempDir dir;
  // M000 turns over at every scan, so every scan adds to the dump.
  const std::u16string program = dir.file("flicker.lad");
  ASSERT_TRUE(SaveProgram(DrawProgram({{u"B M000", u"-", u"-", u"-", u"-", u"-", u"M000"},
                                       {u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"}}),
                          program));
  auto run = [&](const std::string& vcd) {
    Printed printed = Simulate({"simulate", ToUtf8(program), "--scans", "10000000", "--every",
                                "1000000", "--format", "csv", "--vcd", vcd});
    if (printed.ExitCode != 2) return 1;
    if (printed.Err != "tavrin-cli: cannot write " + vcd + "\n") return 2;
    // The rows of scans 1000000, 2000000, ... are not reached.
    if (printed.Out != "scan,M000\n") return 3;
    return 0;
  };
  const std::string limited = ToUtf8(dir.file("limited.vcd"));
  EXPECT_EQ(RunInChildProcess([&] {
              std::signal(SIGXFSZ, SIG_IGN);
              const rlimit limit{100000, 100000};
              if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 9;
              return run(limited);
            }),
            0);
  EXPECT_FALSE(std::filesystem::exists(limited));

  const std::filesystem::path full = dir.path() / "full";
  if (!MakeDeviceNode(full, MemoryDevice::Full))
    GTEST_SKIP() << "device nodes cannot be made here (not root)";
  EXPECT_EQ(run(full.string()), 0);
}

}  // namespace
}  // namespace tavrin::testing
