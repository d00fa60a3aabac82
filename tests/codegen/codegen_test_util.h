#pragma once
// Small helpers of the code generation tests.

#include <string>
#include <vector>

#include "base/text.h"
#include "compiler/instruction_list.h"

namespace tavrin {

inline std::string ToUtf8Debug(const std::u16string& text) { return ToUtf8(text); }

/// A checked list that uses every mnemonic once, with the comment and empty
/// lines the expansion writes.
std::vector<std::u16string> AllMnemonicLines();

/// An instruction list holding |lines|.
InstructionList ListOf(const std::vector<std::u16string>& lines);

/// Compares |lines| with the golden file tests/codegen/golden/|name| (UTF-8, LF).
/// With TAVRIN_UPDATE_GOLDEN=1 in the environment the file is rewritten instead.
void ExpectGolden(const std::vector<std::u16string>& lines, const std::string& name);

}  // namespace tavrin

namespace tavrin {

/// Reads examples/|fileName|, expands it (with pictures when |optLad|) and checks
/// its grammar, as a conversion run does before it converts. Fails the test and
/// gives false when any step fails.
bool ExpandExample(const std::string& fileName, bool optLad, InstructionList& list);

/// The example programs whose converted output the tests keep as golden files.
std::vector<std::string> ExampleFileNames();

}  // namespace tavrin
