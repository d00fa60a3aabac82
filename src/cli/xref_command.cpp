// xref: the cross-reference of a program, as the window's cross-reference lists it,
// with the devices that have a comment and no use.

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "cli/cli_args.h"
#include "cli/cli_program.h"
#include "cli/cli_run.h"
#include "cli/commands.h"
#include "cli/display_width.h"
#include "cli/json_layout.h"
#include "editor/cross_reference.h"
#include "model/ladder_program.h"

namespace tavrin::cli {
namespace {

std::string Padded(std::u16string_view text, size_t width) {
  const size_t used = DisplayWidth(text);
  return ToUtf8(text) + std::string(used < width ? width - used : 0, ' ');
}

std::string CsvField(std::u16string_view text) {
  std::string field = ToUtf8(text);
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char ch : field) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return quoted + "\"";
}

// The table goes to a terminal: control characters of a comment or of an I/O text
// (from a file edited by hand) are shown as blanks, as the screen and the printout
// show them, so none reaches the terminal as a control sequence.
void PrintTable(std::ostream& out, const std::vector<XrefDevice>& devices) {
  size_t commentWidth = DisplayWidth(u"ｺﾒﾝﾄ");
  size_t ioWidth = DisplayWidth(u"I/O");
  std::vector<std::pair<std::u16string, std::u16string>> shown;  // I/O and comment
  for (const XrefDevice& device : devices) {
    shown.emplace_back(BlankControls(device.Io), BlankControls(device.Comment));
    ioWidth = std::max(ioWidth, DisplayWidth(shown.back().first));
    commentWidth = std::max(commentWidth, DisplayWidth(shown.back().second));
  }
  const size_t markWidth = DisplayWidth(kXrefReadOnly);
  out << Padded(u"I/O", ioWidth) << "  " << Padded(u"ｺﾒﾝﾄ", commentWidth) << "  "
      << Padded(u"状態", markWidth) << "  使用箇所(行:使い方)\n";
  for (size_t i = 0; i < devices.size(); ++i) {
    const XrefDevice& device = devices[i];
    std::string line = Padded(shown[i].first, ioWidth) + "  " +
                       Padded(shown[i].second, commentWidth) + "  " +
                       Padded(XrefMarkText(device), markWidth) + " ";
    for (const XrefPlace& place : device.Places)
      line += " " + std::to_string(place.Row) + ":" + ToUtf8(XrefUseText(place.Use));
    line.erase(line.find_last_not_of(' ') + 1);  // an unused device lists no place
    out << line << '\n';
  }
}

void PrintCsv(std::ostream& out, const std::vector<XrefDevice>& devices) {
  out << "io,comment,mark,row,column,use\n";
  for (const XrefDevice& device : devices) {
    // An unused device has no place: one line with the last three fields empty.
    if (device.Places.empty())
      out << CsvField(device.Io) << ',' << CsvField(device.Comment) << ','
          << CsvField(XrefMarkText(device)) << ",,,\n";
    for (const XrefPlace& place : device.Places)
      out << CsvField(device.Io) << ',' << CsvField(device.Comment) << ','
          << CsvField(XrefMarkText(device)) << ',' << place.Row << ',' << place.Column << ','
          << ToUtf8(XrefUseText(place.Use)) << '\n';
  }
}

void PrintJson(std::ostream& out, const std::vector<XrefDevice>& devices) {
  Json json = Json::array();
  for (const XrefDevice& device : devices) {
    Json places = Json::array();
    for (const XrefPlace& place : device.Places)
      places.push_back(
          {{"row", place.Row}, {"column", place.Column}, {"use", XrefUseKey(place.Use)}});
    Json object = {{"io", ToUtf8(device.Io)},
                   {"comment", ToUtf8(device.Comment)},
                   {"double_coil", device.DoubleCoil},
                   {"read_only", device.ReadOnly}};
    if (device.Unused) object["unused"] = true;
    object["places"] = places;
    json.push_back(object);
  }
  out << JsonText(json, {{""}});  // a line for each device
}

}  // namespace

int RunXref(const ParsedArgs& parsed, std::ostream& out, std::ostream& err) {
  if (parsed.Positional.size() != 1) return UsageError(err, "xref needs one program file");
  const std::string format = parsed.Value("--format", "table");
  if (format != "table" && format != "csv" && format != "json")
    return UsageError(err, "xref: --format takes table, csv or json");

  LadderProgram program;
  if (!LoadProgram(parsed.Positional[0], program, err)) return kExitBadInput;
  const std::vector<XrefDevice> devices = BuildCrossReference(program, true);
  if (format == "csv")
    PrintCsv(out, devices);
  else if (format == "json")
    PrintJson(out, devices);
  else
    PrintTable(out, devices);
  return kExitOk;
}

}  // namespace tavrin::cli
