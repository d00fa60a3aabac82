/*
 * Splits CSV text into records of fields in one forward pass, stopping at the first fault with its
 * byte offset in |why|. A quoted field keeps commas, CR and LF and turns a doubled quote into one
 * quote. An unquoted field refuses quotes and CR. Every record, the last included, must end with
 * LF.
 */
#include "csv_records.h"

namespace tavrin::fuzz {

bool SplitCsv(std::string_view text, std::vector<CsvRecord>& records, std::string& why) {
  // On failure |records| still holds the records finished before the fault.
  records.clear();
  auto fail = [&why](size_t at, const char* fault) {
    why = "offset " + std::to_string(at) + ": " + fault;
    return false;
  };
  size_t at = 0;
  while (at < text.size()) {
    CsvRecord record;
    for (;;) {  // one field, then the comma or LF after it
      std::string field;
      if (at < text.size() && text[at] == '"') {
        for (++at;; ++at) {
          if (at >= text.size()) return fail(at, "a quoted field is not closed");
          if (text[at] != '"') {
            field += text[at];
          } else if (at + 1 < text.size() && text[at + 1] == '"') {
            field += '"';
            ++at;
          } else {
            ++at;
            break;
          }
        }
        if (at < text.size() && text[at] != ',' && text[at] != '\n')
          return fail(at, "text after a closing quote");
      } else {
        for (; at < text.size() && text[at] != ',' && text[at] != '\n'; ++at) {
          if (text[at] == '"') return fail(at, "a quote inside an unquoted field");
          if (text[at] == '\r') return fail(at, "a CR outside quotes");
          field += text[at];
        }
      }
      record.push_back(std::move(field));
      if (at >= text.size()) return fail(at, "the last record has no line end");
      // Consumes the separator; after a comma the loop reads another field, so "a,\n" gives the
      // fields a and an empty one.
      if (text[at++] == '\n') break;
    }
    records.push_back(std::move(record));
  }
  return true;
}

}  // namespace tavrin::fuzz
