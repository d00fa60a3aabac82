#pragma once
// Proving properties of programs written as instruction lines, for the prover's tests.

#include <initializer_list>
#include <string>
#include <vector>

#include "cases/test_file.h"
#include "compiler/instruction_list.h"
#include "prove/prove_job.h"

namespace tavrin::testing {

/// The list of |lines|.
InstructionList ListOf(std::initializer_list<std::u16string> lines);

/// |text| read as a test file; fails the test when it does not parse.
TestFile ReadTestFile(const std::u16string& text);

/// The properties of |fileText| proved on |list|.
std::vector<PropertyResult> Prove(const InstructionList& list, const std::u16string& fileText,
                                  ProveOptions options = {});

/// The verdict as the command-line tool prints it.
std::u16string VerdictOf(const std::u16string& fileText, const PropertyResult& result, size_t index,
                         ProveOptions options = {});

}  // namespace tavrin::testing
