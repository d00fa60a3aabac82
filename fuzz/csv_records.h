#pragma once
// A strict reader of CSV text as RFC 4180 reads it, every record ended by LF: what
// a spreadsheet makes of the command-line tool's CSV, for the fuzzers to check that
// each record splits into the fields it was written with.

#include <string>
#include <string_view>
#include <vector>

namespace tavrin::fuzz {

using CsvRecord = std::vector<std::string>;

/// Splits |text| into records of fields. False, with the byte offset and the fault in
/// |why|, for a quote inside an unquoted field, a CR outside quotes, a closing quote
/// not followed by a comma or the line end, an unclosed quote or a last record
/// without its LF.
bool SplitCsv(std::string_view text, std::vector<CsvRecord>& records, std::string& why);

}  // namespace tavrin::fuzz
