#include "cli/cli_run.h"

#include <ostream>

#include "base/app_info.h"
#include "cli/cli_program.h"
#include "cli/commands.h"

namespace tavrin::cli {

std::string HelpText() {
  return R"(Usage: tavrin-cli COMMAND [ARGUMENTS]

Checks, converts, simulates and verifies Tavrin ladder programs (.lad) without
the window. Files are read and written as the window does (code page 932, CR LF);
standard output is UTF-8.

Commands:
  check FILE.lad
      The ladder check: prints "エラーはありません。", or the error text and the
      row the window would mark ("行番号 N").
  expand FILE.lad [--conditions F.cdt] [--picture on|off]
      Prints the expanded instruction list (circuit headings, or the circuits'
      pictures with --picture on; the default is the conditions' choice).
  convert FILE.lad [--conditions F.cdt] [--lang z80|c|il] -o OUT
      The conversion run: writes the generated Z80 assembly, C function or
      instruction list to OUT. --lang overrides the conditions' language.
  simulate FILE.lad --scans N [--force DEV=VALUE@SCAN ...] [--watch DEV,...]
           [--every K] [--format table|csv|json] [--vcd OUT.vcd]
           [--engine native|interp] [--coverage [table|json]] [--until EXPR]
      Runs N scans of the simulator. A force is applied before scan SCAN (counted
      from 1) as the forcing dialogs do: M relays 0 or 1, T and C elapsed values
      0 to 65535. Prints the watched devices (default: every coil of the program)
      after every K-th scan; T and C also show their elapsed value (DEV.elapsed).
      --vcd writes every scan of the watched devices as a Value Change Dump.
      --engine picks the scan engine: native (machine code, the default where
      the processor and system allow it) or interp (the interpreter).
      --coverage then prints what the run covered: circuits whose output was
      never 1 or never 0, coils never on or never off, [SET] and [RES] never
      fired, timers and counters that never reached their preset; each by the
      first row of its circuit, counted from 0 (json: one object for a script).
      --until stops after the first scan where the condition EXPR (as in test
      files: "M010 and not M001", "elapsed(T000) >= 30") holds, prints that
      row, and says which scan; or runs all N scans and says it never held.
  verify FILE.lad [--scans N] [--seed S] [--engine native|interp]
      Runs the program in lock-step on the simulator, the generated C function
      (system C compiler) and the generated Z80 program (GNU as for Z80, z80ex)
      with random M inputs; prints "OK" or the first difference.
  conditions --defaults -o F.cdt
      Writes the default conversion conditions file.
  print FILE.lad [--what all|comments] -o OUT.pdf
      Writes the printout the window prints (the whole program, or the I/O comment
      table) as a PDF file, page for page as printed. Needs no display.
  xref FILE.lad [--format table|csv|json]
      The cross-reference: every device the program uses, with its I/O comment
      and every row where it is a contact or a coil. 二重ｺｲﾙ marks a device
      written by two coils, 読出のみ one that is read and never written,
      未使用 one that has an I/O comment and no use.
  test FILE.lad [TESTFILE.ltest ...] [--junit OUT.xml] [--vcd DIR]
           [--coverage [table|json]] [--engine native|interp]
      Runs the cases of the test files (default: FILE.ltest beside the program;
      the format is in the README) on the simulator: one line per case, 合格 or
      不合格 with the first expectation that failed, then a summary. A file that
      does not parse is refused with its line and column, and nothing runs.
      --junit writes the results as JUnit XML for CI servers; --vcd writes each
      failing case's run into DIR as a Value Change Dump; --coverage prints the
      coverage of all cases together (as simulate --coverage does).
  prove FILE.lad [TESTFILE.ltest] [--depth K] [--timeout S] [--cex DIR]
      Proves the properties of the test file (default: FILE.ltest beside the
      program; "property never EXPR", "always EXPR", "E1 -> within N E2",
      "reachable EXPR", with "assume" and "inputs"; see docs/test-files.md) for
      every run from a new start, with the inputs free in every scan. One line
      per property: 証明済み (for every scan, by induction of depth k; for
      reachable: a run reaches it), 反例あり (a run violates it, at scan n; for
      reachable: no run reaches it), N ｽｷｬﾝまで成立 (no run of up to K scans
      violates it; beyond, not proved), 判定不能 (a limit was reached). Every
      run found is replayed in the simulator before it is reported. --depth
      is K, the scans searched and the induction's depth at most (default 50,
      at most 1000); --timeout the seconds allowed for each property (default
      60); --cex writes each run found into DIR as a test case (.ltest) and a
      Value Change Dump (.vcd).
  diff A.lad B.lad [--format text|json]
      Compares two programs circuit by circuit: circuits inserted, deleted,
      moved or changed (with the cells that differ; a circuit inserted early
      leaves the later ones matched), I/O comments added, removed or changed,
      and the program comment. The text shows each circuit's picture (as
      expand --picture on draws it): A's lines marked "- ", B's "+ ".
  diff --behaviour A.lad B.lad [--tests TESTFILE] [--scans N] [--seed S]
           [--vcd OUT.vcd] [--engine native|interp] [--format text|json]
      Runs both programs on the same inputs and compares their coils after
      every scan: the cases of the test file, or N scans (default 1000) of
      random values on the M relays either program reads and neither writes.
      Prints the first scan and device where they differ, or that they do the
      same. --vcd writes both runs (modules a and b) up to 10 scans after it.
  show FILE.lad
      Prints the program as text for a version-control diff: each circuit's
      picture, its rows numbered from 0, then the I/O comments and the program
      comment. For git: `git config diff.tavrin.textconv "tavrin-cli show"`
      and the line `*.lad diff=tavrin` in .gitattributes.
  renumber FILE.lad FROM[-TO] NEWFROM -o OUT.lad [--merge]
      Moves device FROM (or the run FROM-TO, as M100-M10F) to NEWFROM onward
      (same area, same count) in every cell that uses it, with its I/O
      comments, and writes OUT.lad. Prints the places that change. Numbers the
      program already uses or comments are named and refused unless --merge.
  --version   prints the version.
  --help      prints this text.

Exit codes:
  0  success
  1  the ladder program has an error (check, expand, convert, simulate, verify,
     test, prove); diff: the programs differ (0: they are the same)
  2  bad arguments, a missing, unreadable or damaged input file, an unwritable
     output file, a verification that could not run at all, a program that
     diff --behaviour cannot run (its ladder check fails), or a renumbering
     refused
  3  verify: the machines disagree, or generated code was refused by its tool
     (a machine whose tool is not installed is skipped, and says so)
  4  test: a case failed
  5  prove: a property is violated
  6  prove: a property is undecided (判定不能), and none is violated
)";
}

int UsageError(std::ostream& err, const std::string& problem) {
  err << "tavrin-cli: " << problem << "\n"
      << "Try 'tavrin-cli --help'.\n";
  return kExitBadInput;
}

int FinishStandardOutput(int code, std::ostream& out, std::FILE* stream, std::ostream& err) {
  out.flush();
  bool failed = out.fail();
  if (stream) failed = (std::fflush(stream) != 0 || std::ferror(stream)) || failed;
  if (!failed) return code;
  err << "tavrin-cli: cannot write standard output\n";
  err.flush();
  return kExitBadInput;
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return UsageError(err, "no command given");
  const std::string& command = args[0];
  const Args rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    out << HelpText();
    return kExitOk;
  }
  if (command == "--version") {
    if (!rest.empty()) return UsageError(err, "--version takes no arguments");
    PrintText(out, FullVersionText());
    return kExitOk;
  }
  if (command == "check") return RunCheck(rest, out, err);
  if (command == "expand") return RunExpand(rest, out, err);
  if (command == "convert") return RunConvert(rest, out, err);
  if (command == "simulate") return RunSimulate(rest, out, err);
  if (command == "verify") return RunVerify(rest, out, err);
  if (command == "conditions") return RunConditions(rest, out, err);
  if (command == "print") return RunPrint(rest, out, err);
  if (command == "xref") return RunXref(rest, out, err);
  if (command == "test") return RunTest(rest, out, err);
  if (command == "prove") return RunProve(rest, out, err);
  if (command == "diff") return RunDiff(rest, out, err);
  if (command == "show") return RunShow(rest, out, err);
  if (command == "renumber") return RunRenumber(rest, out, err);
  return UsageError(err, "unknown command '" + command + "'");
}

}  // namespace tavrin::cli
