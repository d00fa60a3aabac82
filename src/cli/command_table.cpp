// The table of tavrin-cli's commands: each one's name, options, entry and help.
// --help lists them from here, COMMAND --help prints one of them, and the
// command line is read against the options of the command it names.

#include "cli/commands.h"

namespace tavrin::cli {

// Each entry holds four things: the name FindCommand matches exactly against the first argument,
// and the option rules ParsedArgs::Parse checks the rest against. It also holds the function that
// runs the command, and one or more help forms (synopsis, description) that both HelpText and
// CommandHelpText print. The table's order is the order --help lists the commands in. A command is
// reached only by the exact name written here.
const std::vector<Command>& CommandTable() {
  // The function-local static is built on the first call and kept, so references to its entries
  // stay valid for the whole run. Option rules fill OptionRule's fields in order: name,
  // TakesValue, Repeatable, OptionalValues. {"--force", true, true} takes a value and may be
  // repeated, and {"--defaults", false} is a plain flag. {"--coverage", false, false, {"table",
  // "json"}} is a flag that may still take table or json, as "--coverage json" or
  // "--coverage=json". A rule given as just its name takes one value and may be given once; giving
  // it twice is refused.
  static const std::vector<Command> kCommands = {
      {"check",
       {},
       RunCheck,
       {
           {"check FILE.lad",
            "The ladder check: prints \"エラーはありません。\", or the error text and the\n"
            "row the window would mark (\"行番号 N\")."},
       }},
      {"expand",
       {{"--conditions"}, {"--picture"}},
       RunExpand,
       {
           {"expand FILE.lad [--conditions F.cdt] [--picture on|off]",
            "Prints the expanded instruction list (circuit headings, or the circuits'\n"
            "pictures with --picture on; the default is the conditions' choice)."},
       }},
      {"convert",
       {{"--conditions"}, {"--lang"}, {"-o"}},
       RunConvert,
       {
           {"convert FILE.lad [--conditions F.cdt] [--lang z80|c|il] -o OUT",
            "The conversion run: writes the generated Z80 assembly, C function or\n"
            "instruction list to OUT. --lang overrides the conditions' language."},
       }},
      {"simulate",
       {{"--scans"},
        {"--force", true, true},
        {"--watch", true, true},
        {"--every"},
        {"--format"},
        {"--vcd"},
        {"--engine"},
        {"--until"},
        {"--coverage", false, false, {"table", "json"}}},
       RunSimulate,
       {
           {"simulate FILE.lad --scans N [--force DEV=VALUE@SCAN ...] [--watch DEV,...]\n"
            "         [--every K] [--format table|csv|json] [--vcd OUT.vcd]\n"
            "         [--engine native|interp] [--coverage [table|json]] [--until EXPR]",
            "Runs N scans of the simulator. A force is applied before scan SCAN (counted\n"
            "from 1) as the forcing dialogs do: M relays 0 or 1, T and C elapsed values\n"
            "0 to 65535. Prints the watched devices (default: every coil of the program)\n"
            "after every K-th scan; T and C also show their elapsed value (DEV.elapsed).\n"
            "--vcd writes every scan of the watched devices as a Value Change Dump.\n"
            "--engine picks the scan engine: native (machine code, the default where\n"
            "the processor and system allow it) or interp (the interpreter).\n"
            "--coverage then prints what the run covered: circuits whose output was\n"
            "never 1 or never 0, coils never on or never off, [SET] and [RES] never\n"
            "fired, timers and counters that never reached their preset; each by the\n"
            "first row of its circuit, counted from 0 (json: one object for a script).\n"
            "--until stops after the first scan where the condition EXPR (as in test\n"
            "files: \"M010 and not M001\", \"elapsed(T000) >= 30\") holds, prints that\n"
            "row, and says which scan; or runs all N scans and says it never held."},
       }},
      {"verify",
       {{"--scans"}, {"--seed"}, {"--engine"}},
       RunVerify,
       {
           {"verify FILE.lad [--scans N] [--seed S] [--engine native|interp]",
            "Runs the program in lock-step on the simulator, the generated C function\n"
            "(system C compiler) and the generated Z80 program (GNU as for Z80, z80ex)\n"
            "with random M inputs; prints \"OK\" or the first difference."},
       }},
      {"conditions",
       {{"--defaults", false}, {"-o"}},
       RunConditions,
       {
           {"conditions --defaults -o F.cdt", "Writes the default conversion conditions file."},
       }},
      {"print",
       {{"--what"}, {"-o"}},
       RunPrint,
       {
           {"print FILE.lad [--what all|comments] -o OUT.pdf",
            "Writes the printout the window prints (the whole program, or the I/O comment\n"
            "table) as a PDF file, page for page as printed. Needs no display."},
       }},
      {"xref",
       {{"--format"}},
       RunXref,
       {
           {"xref FILE.lad [--format table|csv|json]",
            "The cross-reference: every device the program uses, with its I/O comment\n"
            "and every row where it is a contact or a coil. 二重ｺｲﾙ marks a device\n"
            "written by two coils, 読出のみ one that is read and never written,\n"
            "未使用 one that has an I/O comment and no use."},
       }},
      {"test",
       {{"--junit"}, {"--vcd"}, {"--engine"}, {"--coverage", false, false, {"table", "json"}}},
       RunTest,
       {
           {"test FILE.lad [TESTFILE.ltest ...] [--junit OUT.xml] [--vcd DIR]\n"
            "         [--coverage [table|json]] [--engine native|interp]",
            "Runs the cases of the test files (default: FILE.ltest beside the program;\n"
            "the format is in the README) on the simulator: one line per case, 合格 or\n"
            "不合格 with the first expectation that failed, then a summary. A file that\n"
            "does not parse is refused with its line and column, and nothing runs.\n"
            "--junit writes the results as JUnit XML for CI servers; --vcd writes each\n"
            "failing case's run into DIR as a Value Change Dump; --coverage prints the\n"
            "coverage of all cases together (as simulate --coverage does)."},
       }},
      {"prove",
       {{"--depth"}, {"--timeout"}, {"--memory"}, {"--cex"}, {"--accept-bounded", false}},
       RunProve,
       {
           {"prove FILE.lad [TESTFILE.ltest] [--depth K] [--timeout S] [--memory MB]\n"
            "         [--cex DIR] [--accept-bounded]",
            "Proves the properties of the test file (default: FILE.ltest beside the\n"
            "program; \"property never EXPR\", \"always EXPR\", \"E1 -> within N E2\",\n"
            "\"reachable EXPR\", with \"assume\" and \"inputs\"; see docs/test-files.md) for\n"
            "every run from a new start, with the inputs free in every scan. One line\n"
            "per property: 証明済み (for every scan, by induction of depth k; for\n"
            "reachable: a run reaches it), 反例あり (a run violates it, at scan n; for\n"
            "reachable: no run reaches it), N ｽｷｬﾝまで成立 (no run of up to K scans\n"
            "violates it; beyond, not proved), 判定不能 (a limit was reached). Every\n"
            "run found is replayed in the simulator before it is reported. --depth\n"
            "is K, the scans searched and the induction's depth at most (default 50,\n"
            "at most 1000); --timeout the seconds allowed for each property (default\n"
            "60); --memory the megabytes the solver may take for each property\n"
            "(default 1024; beyond: 判定不能 (メモリ)); --cex writes each run found\n"
            "into DIR as a test case (.ltest) and a Value Change Dump (.vcd). Exits 5\n"
            "when a property is violated, else 6 when one is undecided, else 7 when\n"
            "one holds only up to the depth (a bounded result is not a proof), else\n"
            "0; --accept-bounded takes such a result for a success (exit 0)."},
       }},
      {"diff",
       {{"--format"},
        {"--behaviour", false},
        {"--tests"},
        {"--scans"},
        {"--seed"},
        {"--vcd"},
        {"--engine"}},
       RunDiff,
       {
           {"diff A.lad B.lad [--format text|json]",
            "Compares two programs circuit by circuit: circuits inserted, deleted,\n"
            "moved or changed (with the cells that differ; a circuit inserted early\n"
            "leaves the later ones matched), I/O comments added, removed or changed,\n"
            "and the program comment. The text shows each circuit's picture (as\n"
            "expand --picture on draws it): A's lines marked \"- \", B's \"+ \"."},
           {"diff --behaviour A.lad B.lad [--tests TESTFILE] [--scans N] [--seed S]\n"
            "         [--vcd OUT.vcd] [--engine native|interp] [--format text|json]",
            "Runs both programs on the same inputs and compares their coils after\n"
            "every scan: the cases of the test file, or N scans (default 1000) of\n"
            "random values on the M relays either program reads and neither writes.\n"
            "Prints the first scan and device where they differ, or that they do the\n"
            "same. --vcd writes both runs (modules a and b) up to 10 scans after it."},
       }},
      {"show",
       {{"--textconv", false}},
       RunShow,
       {
           {"show FILE.lad [--textconv]",
            "Prints the program as text for a version-control diff: each circuit's\n"
            "picture, its rows numbered from 0, then the I/O comments and the program\n"
            "comment. --textconv prints one line for a file that does not read and\n"
            "exits 0, so that git goes on past a damaged version. For git:\n"
            "`git config diff.tavrin.textconv \"tavrin-cli show --textconv\"` and the\n"
            "line `*.lad diff=tavrin` in .gitattributes."},
       }},
      {"renumber",
       {{"-o"}, {"--merge", false}},
       RunRenumber,
       {
           {"renumber FILE.lad FROM[-TO] NEWFROM -o OUT.lad [--merge]",
            "Moves device FROM (or the run FROM-TO, as M100-M10F) to NEWFROM onward\n"
            "(same area, same count) in every cell that uses it, with its I/O\n"
            "comments, and writes OUT.lad. Prints the places that change. Numbers the\n"
            "program already uses or comments are named and refused unless --merge."},
       }},
  };
  // ParsedArgs::Parse also refuses the value "-" for -o, --vcd, --junit and --cex, whichever
  // command declares them. Help strings may hold line breaks: Indented puts each line under the
  // same indent. The continued synopsis lines here start with spaces of their own, which add to
  // that indent.
  return kCommands;
}

}  // namespace tavrin::cli
