// The cross-reference's fuzzed entry: the table of devices and tavrin-cli's writers.

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "base/scripted_user_port.h"
#include "base/text.h"
#include "cli/cli_run.h"
#include "csv_records.h"
#include "editor/cross_reference.h"
#include "fuzz_entries.h"
#include "fuzz_support.h"
#include "model/ladder_program.h"
#include "model/program_file.h"
#include "strict_json.h"

namespace tavrin::fuzz {
namespace {

// Filters cost a pass over every device each: a few devices stand for all.
constexpr size_t kFilteredDevices = 6;

LadderProgram& Program() {
  // One program is kept for the whole process, and Renew clears only what the previous read can
  // have filled.
  static LadderProgram program;
  return program;
}

std::string RunXref(const std::u16string& path, const char* format) {
  std::ostringstream out, err;
  const int code = cli::RunCli({"xref", ToUtf8(path), "--format", format}, out, err);
  // Any exit other than OK is a finding, because ReadProgramFile has already accepted this file.
  if (code != cli::kExitOk) Broken("tavrin-cli xref takes a file the window opens", err.str());
  return out.str();
}

// The whole text must parse as one integer equal to wanted, so "3.0" or "3e0" fail while "-1" can
// pass.
bool IsNumber(const JsonValue* value, long long wanted) {
  if (!value || value->Type != JsonValue::Kind::Number) return false;
  long long number = 0;
  const std::string& text = value->Text;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && number == wanted;
}

void CheckCsv(const std::string& csv, const std::vector<XrefDevice>& devices) {
  std::vector<CsvRecord> records;
  std::string why;
  if (!SplitCsv(csv, records, why)) Broken("xref CSV splits into records", why);
  // The first record must be exactly the six-field header.
  if (records.empty() || records[0] != CsvRecord{"io", "comment", "mark", "row", "column", "use"})
    Broken("xref CSV begins with its header");
  size_t r = 1;
  for (const XrefDevice& device : devices) {
    // Records follow the devices' order: an unused device gives one record with its mark and empty
    // place fields, and a used device gives one record for each place, whose mark is not checked.
    if (device.Places.empty()) {
      // An unused device: one record with no place.
      if (r >= records.size()) Broken("xref CSV holds a record an unused device");
      const CsvRecord& record = records[r++];
      if (record.size() != 6 || record[2] != ToUtf8(XrefMarkText(device)) || !record[3].empty() ||
          !record[4].empty() || !record[5].empty())
        Broken("an unused device's CSV record has its mark and no place", std::to_string(r));
    }
    for (const XrefPlace& place : device.Places) {
      if (r >= records.size()) Broken("xref CSV holds a record a place");
      const CsvRecord& record = records[r++];
      if (record.size() != 6) Broken("an xref CSV record has six fields", std::to_string(r));
      if (record[3] != std::to_string(place.Row) || record[4] != std::to_string(place.Column) ||
          record[5] != ToUtf8(XrefUseText(place.Use)))
        Broken("an xref CSV record holds its place", std::to_string(r));
    }
  }
  // Records beyond the devices' places and unused devices are refused.
  if (r != records.size()) Broken("xref CSV holds a record a place (or unused device), no more");
}

void CheckJson(const std::string& json, const std::vector<XrefDevice>& devices) {
  JsonValue root;
  std::string why;
  if (!ParseStrictJson(json, root, why)) Broken("xref JSON is JSON", why);
  if (root.Type != JsonValue::Kind::Array || root.Items.size() != devices.size())
    Broken("xref JSON is an array of one object a device");
  for (size_t i = 0; i < devices.size(); ++i) {
    const JsonValue& object = root.Items[i];
    const XrefDevice& device = devices[i];
    const JsonValue* io = object.Member("io");
    const JsonValue* comment = object.Member("comment");
    const JsonValue* doubleCoil = object.Member("double_coil");
    const JsonValue* readOnly = object.Member("read_only");
    const JsonValue* places = object.Member("places");
    const JsonValue* unused = object.Member("unused");
    // unused must be true when the device is unused, and absent otherwise.
    if (device.Unused ? !unused || unused->Type != JsonValue::Kind::Bool || !unused->Bool
                      : unused != nullptr)
      Broken("only an unused device's JSON object says so", std::to_string(i));
    if (!io || io->Type != JsonValue::Kind::String || !comment ||
        comment->Type != JsonValue::Kind::String || !doubleCoil ||
        doubleCoil->Type != JsonValue::Kind::Bool || doubleCoil->Bool != device.DoubleCoil ||
        !readOnly || readOnly->Type != JsonValue::Kind::Bool || readOnly->Bool != device.ReadOnly ||
        !places || places->Type != JsonValue::Kind::Array ||
        places->Items.size() != device.Places.size())
      Broken("an xref JSON object holds its device", std::to_string(i));
    for (size_t j = 0; j < device.Places.size(); ++j) {
      const JsonValue& place = places->Items[j];
      const JsonValue* use = place.Member("use");
      // row and column must be integers equal to the place's, and use must be the text XrefUseKey
      // gives for it.
      if (!IsNumber(place.Member("row"), device.Places[j].Row) ||
          !IsNumber(place.Member("column"), device.Places[j].Column) || !use ||
          use->Type != JsonValue::Kind::String || use->Text != XrefUseKey(device.Places[j].Use))
        Broken("an xref JSON place holds its row, column and use", std::to_string(i));
    }
  }
}

}  // namespace

void CrossReference(const uint8_t* data, size_t size) {
  LadderProgram& program = Program();
  Renew(program);
  InputFile input(data, size);
  ScriptedUserPort port;
  // Files the reader refuses end the run with nothing checked.
  if (!ReadProgramFile(program, input.Path(), port)) return;

  // As tavrin-cli lists them: with the devices that have a comment and no use.
  const std::vector<XrefDevice> devices = BuildCrossReference(program, true);
  for (size_t i = 0; i < devices.size(); ++i) {
    // Requiring strictly increasing Io rules out both repeats and disorder.
    if (i > 0 && !(devices[i - 1].Io < devices[i].Io))
      Broken("the cross-reference lists each device once, in order");
    if (devices[i].Unused != devices[i].Places.empty())
      Broken("a device without places is an unused one, and only such a device");
    for (const XrefPlace& place : devices[i].Places)
      if (place.Row < 0 || place.Row >= program.RowCount || place.Column < 0 ||
          place.Column >= kColumns)
        Broken("a cross-reference place lies in the program");
  }
  const std::vector<size_t> all = FilterCrossReference(devices, u"");
  if (all.size() != devices.size()) Broken("an empty filter keeps every device");
  XrefSummary(devices, all);
  // Only the first kFilteredDevices devices are searched for by their own I/O number.
  for (size_t i = 0; i < std::min(devices.size(), kFilteredDevices); ++i) {
    const std::vector<size_t> shown = FilterCrossReference(devices, devices[i].Io);
    // A device whose Io is blank is not required to be found by it.
    if (!TrimBlanks(devices[i].Io).empty() &&
        std::find(shown.begin(), shown.end(), i) == shown.end())
      Broken("a device is found by its own I/O number", ToUtf8(devices[i].Io));
    XrefSummary(devices, shown);
  }

  const std::string table = RunXref(input.Path(), "table");
  // rfind with position 0 only tests whether the table starts with "I/O".
  if (table.rfind("I/O", 0) != 0) Broken("the xref table begins with its header");
  // Each format runs the CLI again on the same path, which opens the in-memory file from its start
  // each time.
  CheckCsv(RunXref(input.Path(), "csv"), devices);
  CheckJson(RunXref(input.Path(), "json"), devices);
}

}  // namespace tavrin::fuzz
