// One libFuzzer target; TAVRIN_FUZZ_ENTRY names its entry point (fuzz_entries.h).

#include <cstddef>
#include <cstdint>

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavrin::fuzz::TAVRIN_FUZZ_ENTRY(data, size);
  return 0;
}
