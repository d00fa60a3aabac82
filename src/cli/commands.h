#pragma once
// The commands of tavrin-cli. Each takes the arguments after its name, writes its
// results to |out| and its messages to |err|, and gives the exit code.

#include <iosfwd>
#include <string>
#include <vector>

namespace tavrin::cli {

using Args = std::vector<std::string>;

int RunCheck(const Args& args, std::ostream& out, std::ostream& err);
int RunExpand(const Args& args, std::ostream& out, std::ostream& err);
int RunConvert(const Args& args, std::ostream& out, std::ostream& err);
int RunSimulate(const Args& args, std::ostream& out, std::ostream& err);
int RunVerify(const Args& args, std::ostream& out, std::ostream& err);
int RunConditions(const Args& args, std::ostream& out, std::ostream& err);
int RunPrint(const Args& args, std::ostream& out, std::ostream& err);
int RunXref(const Args& args, std::ostream& out, std::ostream& err);
int RunTest(const Args& args, std::ostream& out, std::ostream& err);
int RunProve(const Args& args, std::ostream& out, std::ostream& err);
int RunDiff(const Args& args, std::ostream& out, std::ostream& err);
int RunShow(const Args& args, std::ostream& out, std::ostream& err);
int RunRenumber(const Args& args, std::ostream& out, std::ostream& err);

/// Prints "tavrin-cli: " and |problem| to |err|, with a hint at --help; gives kExitBadInput.
int UsageError(std::ostream& err, const std::string& problem);

}  // namespace tavrin::cli
