#pragma once
// A run the prover found, as a case of a test file: the inputs written before
// each scan ("hold", so that they stand as the prover had them) and the property
// as an expectation; and its replay in the simulator, which must show what the
// prover claims before anyone hears of it.

#include <cstdint>
#include <string>
#include <vector>

#include "cases/test_file.h"

namespace tavrin {

class TestRunner;
class InstructionList;
class TimingRecord;

/// The case's text: a "case" line named after |property| ("反例: NAME" for a
/// violation, "到達: NAME" for a reachable property), its length, the inputs
/// (|inputs| the M relays, |values| per scan from 1 the value of each) and the
/// expectation that the run violates, or (reachable) meets at its last scan.
std::u16string RunCaseText(const Property& property, const std::vector<std::u16string>& inputs,
                           const std::vector<std::vector<bool>>& values);

/// Runs |testCase| on |runner| and records its devices (CaseDevices) in |record|.
/// True when it shows what the prover found: for a reachable property the case
/// passes, for any other it fails first at |scan|.
bool ReplayRunCase(TestRunner& runner, const InstructionList& list, int count,
                   const Property& property, const TestCase& testCase, int64_t scan,
                   TimingRecord& record);

}  // namespace tavrin
