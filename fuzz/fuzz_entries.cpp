/*
 * Feeds each kind of fuzzed input, written as a file through InputFile, to its reader and then to
 * what follows a read. A program file is written back and read again, expanded with and without
 * pictures, grammar-checked, converted into all three languages under two condition sets and
 * simulated for a few scans. The large objects live in one function-local static Scratch, reset at
 * the start of each run. Any broken rule goes to Broken. EntryNamed maps a corpus folder's name to
 * its entry.
 */
#include "fuzz_entries.h"

#include <memory>
#include <string>

#include "base/kept_bytes.h"
#include "base/scripted_user_port.h"
#include "base/text.h"
#include "base/text_file.h"
#include "codegen/conditions_file.h"
#include "codegen/conversion_conditions.h"
#include "codegen/convert_program.h"
#include "comments/comment_import.h"
#include "comments/comment_list.h"
#include "compiler/expand_program.h"
#include "compiler/grammar_check.h"
#include "compiler/instruction_list.h"
#include "fuzz_support.h"
#include "model/ladder_program.h"
#include "model/program_file.h"
#include "sim/sim_memory.h"
#include "simrun/sim_start.h"

namespace tavrin::fuzz {
namespace {

// Scans run after a successful StartSim.
constexpr int kScans = 3;

// |markersFixed|: the conditions' comment markers are the program's own, so every
// kept byte in the output came from a comment text, where it must have become blanks.
void ExpectNoControlCharacters(const ConversionOutput& output, bool markersFixed) {
  // Checks every character of every generated line, and the first fault goes to Broken.
  for (const std::u16string& line : output.Lines())
    for (char16_t ch : line) {
      if (IsControlChar(ch)) Broken("no generated line holds a control character");
      if (markersFixed && IsKept(ch)) Broken("a generated comment holds blanks for kept bytes");
    }
}

// A second condition set that differs from the defaults in its labels, label field, comment
// markers and equ keyword, so the generators also run with values other than the defaults.
ConversionConditions OtherConditions() {
  ConversionConditions c;
  c.RsvLbl = u"なし";
  c.Lbl = u"なし";
  c.LblFld = u"16";
  c.Cmnt1 = u"/*";
  c.Cmnt2 = u"*/";
  c.Equ = u"equ";
  return c;
}

void ConvertEveryLanguage(const InstructionList& list, const ConversionConditions& conditions,
                          bool markersFixed) {
  // The Z80, C and IL generators each convert the same list and count, and each output is checked
  // on its own.
  for (const char16_t* language : {kMpuZ80, kMpuC, kMpuIL}) {
    ConversionOutput output;
    ConvertProgramIn(language, list, list.Count(), conditions, output);
    ExpectNoControlCharacters(output, markersFixed);
  }
}

// A checked list that uses every mnemonic, for the conditions' generators.
const InstructionList& EveryMnemonic() {
  // Built once on first use and shared by every ConditionsFile run.
  static const InstructionList list = [] {
    InstructionList l(64);
    for (const char16_t* line : {u"",         u"**** Line 0 ***", u"LD M000",     u"LDNOT S01F",
                                 u"AND T000", u"ANDNOT C000",     u"OR M7FF",     u"ORNOT M001",
                                 u"ANDSTACK", u"LD M002",         u"OR M003",     u"ORSTACK",
                                 u"OUT M010", u"OUTT T001 100",   u"OUTC C001 5", u"CLRC C001",
                                 u"SET M020", u"RES M020",        u"MCS",         u"MCR",
                                 u"END"})
      l.Append(line);
    return l;
  }();
  return list;
}

// The large objects of a run, made once: a fresh program or memory costs more than
// most inputs' whole run. Each run first puts them in the state a fresh one has.
struct Scratch {
  LadderProgram Program;
  LadderProgram Reread;
  InstructionList List{kProgramListCapacity};
  // SimMemory sits behind a unique_ptr, so Scratch holds a pointer rather than the memory itself.
  std::unique_ptr<SimMemory> Memory = std::make_unique<SimMemory>();
  ClipBuffer Clip;
};

// Made on the first call and shared by every later run in the process, so each entry must reset
// what it uses (Renew, Clear, the clip's fill).
Scratch& Reused() {
  static Scratch scratch;
  return scratch;
}

void ExpandCheckAndConvert(const LadderProgram& program, bool optLad, InstructionList& list) {
  // A fresh table each call, because the row-to-line mapping is not kept.
  RowToLineTable rowToLine{};
  list.Clear();
  // A program the expander or the grammar check refuses is never converted.
  if (!ExpandProgram(program, optLad, {}, list, rowToLine).Ok()) return;
  if (!CheckGrammar(list, list.Count(), {}).Ok()) return;
  // Both passes check for kept-byte blanks as well as control characters.
  ConvertEveryLanguage(list, ConversionConditions(), true);
  ConvertEveryLanguage(list, OtherConditions(), true);
}

}  // namespace

void ProgramFile(const uint8_t* data, size_t size) {
  Scratch& scratch = Reused();
  LadderProgram& program = scratch.Program;
  // Resets the reused program to a fresh one's state before the read.
  Renew(program);
  InputFile input(data, size);
  ScriptedUserPort port;
  // An unreadable file ends the run, and nothing else is tried.
  if (!ReadProgramFile(program, input.Path(), port)) return;

  // What was read writes back into lines that read again.
  std::u16string text;
  // Lines joined with CRLF and encoded as CP932. Text that does not encode skips the reread.
  for (const std::u16string& line : ProgramFileLines(program)) text += line + u"\r\n";
  std::string bytes;
  if (EncodeCp932(text, bytes)) {
    InputFile again(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    Renew(scratch.Reread);
    if (!ReadProgramFile(scratch.Reread, again.Path(), port))
      Broken("a written program reads again");
  }

  // Both runs reuse the one scratch list, which ExpandCheckAndConvert clears first.
  ExpandCheckAndConvert(program, true, scratch.List);
  ExpandCheckAndConvert(program, false, scratch.List);

  int16_t scanCounter = 0;
  // Scans run only when the simulation starts.
  if (StartSim(program, false, {}, port, *scratch.Memory, scanCounter))
    for (int scan = 0; scan < kScans; ++scan) RunScan(*scratch.Memory);
}

void ClipFile(const uint8_t* data, size_t size) {
  ClipBuffer& clip = Reused().Clip;
  // Every clipboard cell and the row count go back to empty, since the buffer is reused across
  // runs. The read's result is not checked.
  for (LadderRow& row : clip.Cells) row.fill(LadderCell{});
  clip.ClipRows = 0;
  InputFile input(data, size);
  ReadClipFile(clip, input.Path());
}

void ConditionsFile(const uint8_t* data, size_t size) {
  InputFile input(data, size);
  ConversionConditions conditions;
  // The load's result is not checked, so whatever conditions the file left drive the generators.
  // markersFixed is false because the file may set its own comment markers.
  LoadConditionsFile(input.Path(), conditions);
  ConvertEveryLanguage(EveryMnemonic(), conditions, false);
}

void CommentFile(const uint8_t* data, size_t size) {
  InputFile input(data, size);
  CommentList list;
  bool modified = false;
  ScriptedUserPort port;
  // A fresh, unmodified list each run, and the import's result is not checked.
  ImportCommentFile(input.Path(), list, modified, port);
}

// Names compare exactly, so "Program" gives null.
Entry EntryNamed(std::string_view name) {
  if (name == "program") return ProgramFile;
  if (name == "clip") return ClipFile;
  if (name == "conditions") return ConditionsFile;
  if (name == "csv") return CommentFile;
  if (name == "help") return HelpFile;
  if (name == "xref") return CrossReference;
  if (name == "vcd") return ValueChangeDump;
  if (name == "ltest") return TestFileText;
  if (name == "expr") return Condition;
  if (name == "reports") return TestReports;
  return nullptr;
}

}  // namespace tavrin::fuzz
