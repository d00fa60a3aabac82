/*
 * Rebuilds each example program from its drawing in a temporary folder and checks that the
 * committed file under examples/ has the same bytes. When TAVRIN_UPDATE_GOLDEN is exactly "1", the
 * committed files are overwritten instead and nothing is compared.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "example_programs.h"
#include "model/program_file.h"
#include "support/temp_dir.h"

namespace tavrin {
namespace {

using testing::ReadBytes;
using testing::TempDir;

std::u16string ExamplePath(const std::string& name) {
  // TAVRIN_SOURCE_DIR is a build-time macro; the narrow path is converted with FromUtf8.
  return FromUtf8(std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name);
}

// The committed example files are exactly what their drawings write; with
// TAVRIN_UPDATE_GOLDEN=1 they are rewritten from the drawings.
TEST(ExampleProgramsTest, CommittedFilesMatchTheirDrawings) {
  const char* update = std::getenv("TAVRIN_UPDATE_GOLDEN");
  TempDir dir;
  for (ExampleProgram& example : ExamplePrograms()) {
    ScriptedUserPort port;
    example.program.FilePath = dir.file(example.fileName);
    // The temporary copy is always written first, so a drawing that fails to write stops the test
    // even in update mode.
    ASSERT_TRUE(WriteProgramFile(example.program, port)) << example.fileName;
    if (update && std::string(update) == "1") {
      example.program.FilePath = ExamplePath(example.fileName);
      ASSERT_TRUE(WriteProgramFile(example.program, port)) << example.fileName;
      continue;
    }
    // A committed file that is missing reads as different bytes and fails here.
    EXPECT_EQ(ReadBytes(ExamplePath(example.fileName)), ReadBytes(dir.file(example.fileName)))
        << example.fileName;
  }
}

}  // namespace
}  // namespace tavrin
