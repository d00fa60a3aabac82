#pragma once
// Running the built tavrin-cli from the tests, and drawing small ladder programs
// into program files for it to read.

#include <string>
#include <vector>

#include "model/ladder_program.h"

namespace tavrin::testing {

struct CliRun {
  int ExitCode = -1;
  std::string Out;  // standard output
  std::string Err;  // standard error
};

/// Runs tavrin-cli with |args| (no shell) and collects what it printed.
CliRun RunCli(const std::vector<std::string>& args);
/// Runs tavrin-cli with its standard output appended to the existing file
/// |stdoutPath| (a device or FIFO made for the test); Out stays empty.
CliRun RunCliWithStdout(const std::vector<std::string>& args, const std::string& stdoutPath);
/// Runs |program| (looked up in PATH) with |args|; ExitCode -1 when it did not start
/// or did not exit normally. |stdoutPath|, when given, receives standard output.
CliRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                  const std::string& stdoutPath = "");

/// A program of one-row circuits: each circuit is six cells ("A M000" a contact,
/// "B M000" a normally closed contact, "-" a line, "" blank) and the coil text
/// ("M010", "T000 5", "[END]"; "" for none).
LadderProgram DrawProgram(const std::vector<std::vector<std::u16string>>& circuits);

/// Writes |program| to |path| as the window saves it; false on failure.
bool SaveProgram(LadderProgram program, const std::u16string& path);

/// The examples folder's file |name|.
std::string ExamplePath(const std::string& name);

}  // namespace tavrin::testing
