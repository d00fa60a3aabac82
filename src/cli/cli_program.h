#pragma once
// What several commands share: printing the system's texts, reading the program
// and conditions files as the window does, and the ladder check.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "compiler/expand_program.h"
#include "compiler/instruction_list.h"

namespace tavrin {
struct LadderProgram;
struct ConversionConditions;
}  // namespace tavrin

namespace tavrin::cli {

/// Prints |text| in UTF-8 followed by a line end; its CR LF line breaks become LF.
void PrintText(std::ostream& out, std::u16string_view text);

/// Reads the program file |path| (a UTF-8 command-line path) as the window opens
/// one. On failure prints the system's message to |err| and gives false.
bool LoadProgram(const std::string& path, LadderProgram& program, std::ostream& err);

/// Reads the conditions file |path|. On rejection prints the system's message to
/// |err| and gives false.
bool LoadConditions(const std::string& path, ConversionConditions& conditions, std::ostream& err);

/// The result of the ladder check: the expanded list with each row's last line, and
/// on failure the error code and the row the window would mark (-1 when it marks none).
struct CheckOutcome {
  InstructionList List{kProgramListCapacity};
  RowToLineTable RowToLine{};
  int16_t Code = 0;
  int16_t Row = -1;

  bool Ok() const { return Code == 0; }
};

/// Expands |program| (with the circuits' pictures when |optLad|) and checks the
/// grammar of the list, marking a failure as the ladder check command does.
CheckOutcome CheckProgram(const LadderProgram& program, bool optLad);

/// The ladder flag of the default conditions, which the window starts with.
bool DefaultOptLad();

/// Prints the failure as the window reports it: the ShowCheckError text, then the
/// marked row as "行番号 N".
void PrintCheckFailure(std::ostream& out, const CheckOutcome& outcome);

/// Reads the program at |path| and checks it with the default conditions, as every
/// command that runs it does. 0 when it can run; otherwise the exit code, the reason
/// printed (a file that cannot be read on |err|, a program error on |out|).
int LoadCheckedProgram(const std::string& path, LadderProgram& program, CheckOutcome& outcome,
                       std::ostream& out, std::ostream& err);

/// The folder an option names for output files, made with its parents. False, said
/// on |err| as "cannot make the folder", when it cannot be made.
bool MakeOutputFolder(const std::string& folder, std::ostream& err);

/// False, with a message on |err|, when |path| is a device, FIFO or folder, or a
/// file larger than |maxBytes|: such an input is refused before it is opened.
bool InputFileUsable(const std::string& path, size_t maxBytes, std::ostream& err);

/// A command-line argument (a path, as the system's bytes) as the core's text;
/// NativePath gives the same bytes back.
std::u16string ArgText(const std::string& arg);

}  // namespace tavrin::cli
