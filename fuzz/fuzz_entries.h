#pragma once
// The fuzzed entry points: each takes one input's bytes as the content of a file of
// its kind and runs it through the readers and everything that follows a read.
// libFuzzer calls them from the fuzzers (clang, TAVRIN_FUZZ); the normal test run
// replays the kept corpus and crash inputs through the same functions. A broken
// promise of the system (a control character in a generated line) aborts, as a
// sanitizer finding does.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tavrin::fuzz {

/// A program file: read, written back and read again, every circuit expanded with
/// and without pictures, the grammar checked, a few scans simulated and the three
/// generators run under two sets of conditions.
void ProgramFile(const uint8_t* data, size_t size);
/// A clipboard file: read.
void ClipFile(const uint8_t* data, size_t size);
/// A conversion-condition file: read, then the three generators run with it over
/// a list that uses every mnemonic.
void ConditionsFile(const uint8_t* data, size_t size);
/// A CSV comment file: imported into an empty list, questions answered Yes.
void CommentFile(const uint8_t* data, size_t size);

/// The entry of a corpus folder's name ("program", "clip", "conditions", "csv"), or
/// null for an unknown name.
using Entry = void (*)(const uint8_t*, size_t);
Entry EntryNamed(std::string_view name);

}  // namespace tavrin::fuzz
