#pragma once
// What verify prints and the exit code it gives for a verification's result.

#ifdef TAVRIN_HAVE_VERIFY

#include <string>

namespace tavrin {
struct VerifyResult;
}

namespace tavrin::cli {

/// What ran, what was skipped and why, then "OK" with the counts, or the first
/// scan and device in which two machines differ.
std::u16string VerifyReport(const VerifyResult& result);

/// 0 when every machine that ran agrees; 3 for a difference or generated code a
/// tool refused; 2 when the verification itself could not run.
int VerifyExitCode(const VerifyResult& result);

}  // namespace tavrin::cli

#endif
