/*
 * Build writes the lines to plc.c in the folder, compiles them with cc into plc.so, loads that
 * with dlopen and looks up its plc function; the header's Init, Scan, ReadM and WriteM then call
 * that function with a command letter, and the destructor unloads the object. On any failure
 * error_ gets a message and Build returns false.
 */
#include "verify/c_machine.h"

#include <dlfcn.h>

#include <fstream>

#include "base/text.h"
#include "verify/run_tool.h"

namespace tavrin {

bool WriteUtf8Lines(const std::filesystem::path& path, const std::vector<std::u16string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::u16string& line : lines) out << ToUtf8(line) << '\n';
  out.close();
  // close flushes first, so a failed flush also shows in fail(), as does a file that never opened.
  return !out.fail();
}

CMachine::~CMachine() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

bool CMachine::Build(const std::vector<std::u16string>& lines, const std::filesystem::path& folder,
                     const std::string& optimise) {
  const std::filesystem::path source = folder / "plc.c";
  const std::filesystem::path object = folder / "plc.so";
  if (!WriteUtf8Lines(source, lines)) {
    error_ = "cannot write " + source.string();
    return false;
  }
  // The function's fixed text has no return after its switch; that is a warning, not
  // an error, and of no concern here.
  ToolRun run = RunTool(
      {"cc", optimise, "-w", "-shared", "-fPIC", "-o", object.string(), source.string()}, folder);
  if (!run.Started) {
    error_ = "the system C compiler (cc) is not available";
    return false;
  }
  if (run.ExitCode != 0) {
    error_ = "cc failed on the generated C function:\n" + run.Output;
    return false;
  }
  // RTLD_NOW resolves every symbol at load, so a missing one fails here rather than at the first
  // call.
  handle_ = ::dlopen(object.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* why = ::dlerror();
    error_ = std::string("cannot load the compiled function: ") + (why ? why : "");
    return false;
  }
  plc_ = reinterpret_cast<PlcFunction>(::dlsym(handle_, "plc"));
  if (plc_ == nullptr) {
    error_ = "the compiled object has no function plc";
    ::dlclose(handle_);
    handle_ = nullptr;
    return false;
  }
  return true;
}

}  // namespace tavrin
