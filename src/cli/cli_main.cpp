// tavrin-cli: checks, expands, converts, simulates and verifies ladder programs
// without a window. All the work is in RunCli.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int code = tavrin::cli::RunCli(args, std::cout, std::cerr);
  return tavrin::cli::FinishStandardOutput(code, std::cout, stdout, std::cerr);
}
