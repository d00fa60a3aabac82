/*
 * Turns a CoverageReport into printable output, either Japanese lines for a reader or one JSON
 * object for a script. PrintCoverage builds the report itself. It gathers the marks recorded in a
 * SimMemory into CoverageMarks, then hands them to BuildCoverageReport with the checked list, the
 * memory's code and the row-to-line map. It picks the JSON or text form by format. Both forms read
 * the same five item lists in the same order.
 */
#include "cli/coverage_printer.h"

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "base/text.h"
#include "cli/cli_program.h"
#include "cli/json_layout.h"
#include "sim/sim_memory.h"

namespace tavrin::cli {
std::string CoverageText(const CoverageReport& report) {
  // What is missing, circuit by circuit in the order of their rows.
  std::vector<std::pair<int16_t, std::string>> lines;
  // Each circuit can add up to two lines, the never-1 line before the never-0 line, both keyed by
  // its row.
  for (const CoverageCircuit& circuit : report.Circuits) {
    if (!circuit.EverTrue) lines.emplace_back(circuit.Row, "出力が一度も1になっていません");
    if (!circuit.EverFalse) lines.emplace_back(circuit.Row, "出力が一度も0になっていません");
  }
  struct Section {
    const std::vector<CoverageItem>& Items;
    const char* Before;
    const char* After;
  };
  // Each list gets a fixed text around the device name. The preset list has no prefix.
  const Section sections[] = {
      {report.CoilsNeverOn, "コイル ", " が一度もONになっていません"},
      {report.CoilsNeverOff, "コイル ", " が一度もOFFになっていません"},
      {report.SetNeverFired, "[SET] ", " が一度も実行されていません"},
      {report.ResNeverFired, "[RES] ", " が一度も実行されていません"},
      {report.PresetNeverReached, "", " が一度も設定値に達していません"},
  };
  for (const Section& section : sections)
    for (const CoverageItem& item : section.Items)
      lines.emplace_back(item.Row,
                         section.Before + ToUtf8(BlankControls(item.Device)) + section.After);
  // Sorting only by row, and stably, keeps the lines of one row in the order they were added:
  // circuit lines first, then the sections in table order.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  // The heading counts the circuits that were both 1 and 0 against all circuits, e.g. "4 / 6".
  std::string text = "カバレッジ: 出力が1と0の両方になった回路 " +
                     std::to_string(report.CircuitsBothWays()) + " / " +
                     std::to_string(report.Circuits.size()) + "\n";
  for (const auto& [row, line] : lines) text += "回路 " + std::to_string(row) + ": " + line + "\n";
  if (report.Complete()) text += "すべて網羅されています\n";
  return text;
}

std::string CoverageJson(const CoverageReport& report) {
  Json circuits = Json::array();
  for (const CoverageCircuit& circuit : report.Circuits)
    circuits.push_back(
        {{"row", circuit.Row}, {"ever_true", circuit.EverTrue}, {"ever_false", circuit.EverFalse}});
  Json json = {{"circuits", circuits}};
  // Each entry pairs a key with a reference to its list, so the five lists are not copied.
  const std::pair<const char*, const std::vector<CoverageItem>&> lists[] = {
      {"coils_never_on", report.CoilsNeverOn},
      {"coils_never_off", report.CoilsNeverOff},
      {"set_never_fired", report.SetNeverFired},
      {"res_never_fired", report.ResNeverFired},
      {"preset_never_reached", report.PresetNeverReached},
  };
  for (const auto& [key, items] : lists) {
    Json list = Json::array();
    for (const CoverageItem& item : items)
      list.push_back({{"device", ToUtf8(item.Device)}, {"row", item.Row}});
    json[key] = list;
  }
  // A line for each member, and for each circuit under the first.
  return JsonText(json, {{""}, {"/circuits", 1, "  "}});
}

void PrintCoverage(std::ostream& out, const std::string& format, const CheckOutcome& outcome,
                   const SimMemory& memory, int16_t rowCount) {
  CoverageMarks marks;
  marks.Add(memory);
  const CoverageReport report =
      BuildCoverageReport(outcome.List, memory.Code, marks.Marks(), outcome.RowToLine, rowCount);
  out << (format == "json" ? CoverageJson(report) : CoverageText(report));
}

}  // namespace tavrin::cli
