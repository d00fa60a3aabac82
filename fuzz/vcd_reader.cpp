/*
 * Checks a Value Change Dump in two passes and rebuilds every variable's value at each time stamp.
 * ReadVcd first rejects any byte that is not printable ASCII or a line end. It then walks the
 * header as blank-separated tokens, each declaration closed by $end, filling Vars and an
 * identifier-to-index map while counting scope depth. The body is read one line at a time, keeping
 * the current values and which variables changed at this time. Each new time stamp, and the end of
 * the text, copies the current values into Steps, which ValueAt searches by time.
 */
#include "vcd_reader.h"

#include <algorithm>
#include <map>
#include <set>

namespace tavrin::fuzz {
namespace {

// The blank-separated tokens of |text| from |at| on, up to and including the token
// |last|; |at| ends right after it. Empty when |last| never comes.
std::vector<std::string_view> TokensThrough(std::string_view text, size_t& at,
                                            std::string_view last) {
  std::vector<std::string_view> tokens;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n')) ++at;
    const size_t start = at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\n') ++at;
    // Reached only when blanks run to the end of the text, so |last| never came and the result is
    // empty.
    if (at == start) break;
    tokens.push_back(text.substr(start, at - start));
    if (tokens.back() == last) return tokens;
  }
  return {};
}

// Accepts 1 to 18 ASCII digits with no sign; the limit keeps the value below 10^18, so it cannot
// overflow int64_t.
bool Decimal(std::string_view text, int64_t& value) {
  if (text.empty() || text.size() > 18) return false;
  value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  return true;
}

}  // namespace

// Steps is in strictly rising time order, so upper_bound finds the first step after |time| and the
// one before it holds the values then; with steps at 0 and 10, time 5 gives the step at 0 and time
// -1 gives "x".
std::string VcdDump::ValueAt(size_t var, int64_t time) const {
  auto after = std::upper_bound(Steps.begin(), Steps.end(), time,
                                [](int64_t t, const auto& step) { return t < step.first; });
  if (after == Steps.begin() || var >= Vars.size()) return "x";
  return std::prev(after)->second[var];
}

bool ReadVcd(std::string_view text, VcdDump& dump, std::string& why) {
  // The dump starts empty on each call; on failure it holds what was read before the fault.
  dump = VcdDump();
  for (size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch != '\n' && (ch < 0x20 || ch > 0x7E)) {
      why = "byte " + std::to_string(i) + " is no printable ASCII";
      return false;
    }
  }
  // The declarations, as a token stream of sections each closed by $end, up to
  // "$enddefinitions $end" and its line end.
  size_t at = 0;
  std::vector<std::string_view> header = TokensThrough(text, at, "$enddefinitions");
  std::vector<std::string_view> closing = TokensThrough(text, at, "$end");
  // The token right after $enddefinitions must be $end, and a line end must follow it at once; the
  // body starts on the next line.
  if (header.empty() || closing.size() != 1 || at >= text.size() || text[at] != '\n') {
    why = "no $enddefinitions $end";
    return false;
  }
  // Drops $enddefinitions so the loop below sees only declarations.
  header.pop_back();
  // std::less<> lets body identifiers, held as string_view, be looked up without building a
  // string.
  std::map<std::string, size_t, std::less<>> varOf;
  int depth = 0;
  for (size_t i = 0; i < header.size();) {
    // Each declaration runs from its keyword to the next $end, and the tokens between are its
    // arguments, so the text of a $comment or $date is skipped whole, whatever it holds.
    const size_t end = static_cast<size_t>(
        std::find(header.begin() + static_cast<long>(i), header.end(), "$end") - header.begin());
    if (end == header.size()) {
      why = "a declaration without $end: " + std::string(header[i]);
      return false;
    }
    const std::string_view keyword = header[i];
    const size_t args = end - i - 1;
    if (keyword == "$var") {
      int64_t size = 0;
      // A $var needs type, size, identifier and reference, and must sit inside a scope: "$var reg
      // 8 ! count $end" gives args 4 and size 8.
      if (args != 4 || depth == 0 || !Decimal(header[i + 2], size) || size < 1 || size > 64 ||
          (header[i + 1] != "wire" && header[i + 1] != "reg")) {
        why =
            "a bad $var of " + std::to_string(args) + " tokens after " + std::string(header[i + 1]);
        return false;
      }
      VcdVar var{std::string(header[i + 1]), static_cast<int>(size), std::string(header[i + 3]),
                 std::string(header[i + 4])};
      // emplace leaves the map unchanged when the identifier already exists, which reports the
      // duplicate.
      if (!varOf.emplace(var.Id, dump.Vars.size()).second) {
        why = "identifier " + var.Id + " declared twice";
        return false;
      }
      dump.Vars.push_back(std::move(var));
    } else if (keyword == "$scope") {
      if (args != 2) {
        why = "a bad $scope";
        return false;
      }
      ++depth;
    } else if (keyword == "$upscope") {
      if (args != 0 || depth == 0) {
        why = "a bad $upscope";
        return false;
      }
      --depth;
    } else if (keyword != "$version" && keyword != "$comment" && keyword != "$timescale" &&
               keyword != "$date") {
      why = "an unknown declaration " + std::string(keyword);
      return false;
    }
    i = end + 1;
  }
  if (depth != 0) {
    why = "a scope is not closed";
    return false;
  }

  // The changes, one a line.
  std::vector<std::string> now(dump.Vars.size(), "x");
  std::vector<bool> changed(dump.Vars.size(), false);
  bool stamped = false, inDumpvars = false, dumpvarsSeen = false;
  // Starts below any allowed time, so "#0" passes the rising check.
  int64_t time = -1;
  size_t lineNumber = 0;
  std::string_view body = text.substr(at + 1);
  auto fail = [&](const std::string& fault) {
    why = "body line " + std::to_string(lineNumber) + ": " + fault;
    return false;
  };
  auto closeStep = [&] {
    // Nothing is recorded before the first stamp; each step copies all current values, so a
    // variable keeps its value through steps that do not change it.
    if (stamped) dump.Steps.emplace_back(time, now);
    std::fill(changed.begin(), changed.end(), false);
  };
  while (!body.empty()) {
    ++lineNumber;
    const size_t newline = body.find('\n');
    if (newline == std::string_view::npos) return fail("the last line has no line end");
    const std::string_view line = body.substr(0, newline);
    body.remove_prefix(newline + 1);
    if (line.empty()) return fail("an empty line");
    if (line[0] == '#') {
      int64_t next = 0;
      // Time must rise strictly: "#5" after "#5" fails.
      if (!Decimal(line.substr(1), next) || next <= time) return fail("a time that does not rise");
      if (inDumpvars) return fail("$dumpvars not closed");
      // Closes the previous time's step before moving to the new time.
      closeStep();
      time = next;
      stamped = true;
      continue;
    }
    if (!stamped) return fail("a change before the first time stamp");
    if (line == "$dumpvars") {
      // $dumpvars is accepted once, and only between the first time stamp and the second, because
      // the second stamp has already closed a step.
      if (dumpvarsSeen || dump.Steps.size() > 0) return fail("$dumpvars not at the first time");
      dumpvarsSeen = inDumpvars = true;
      continue;
    }
    if (line == "$end") {
      if (!inDumpvars) return fail("$end without $dumpvars");
      inDumpvars = false;
      continue;
    }
    std::string_view id;
    std::string value;
    size_t var = 0;
    // A vector change is "b<bits> <id>", for registers only. Bits build the number from its high
    // end, so fewer bits than the size act as leading zeros: "b101 !" gives "5". Any x or z bit
    // makes the whole value "x".
    if (line[0] == 'b' || line[0] == 'B') {
      const size_t blank = line.find(' ');
      if (blank == std::string_view::npos || blank == 1)
        return fail("a vector change without value");
      const std::string_view bits = line.substr(1, blank - 1);
      id = line.substr(blank + 1);
      auto it = varOf.find(id);
      if (it == varOf.end()) return fail("an undeclared identifier");
      var = it->second;
      if (dump.Vars[var].Type != "reg") return fail("a vector change of a wire");
      // Size is at most 64, so this bound also keeps the number within uint64_t.
      if (bits.size() > static_cast<size_t>(dump.Vars[var].Size)) return fail("too many bits");
      uint64_t number = 0;
      bool unknown = false;
      for (char bit : bits) {
        if (bit == 'x' || bit == 'X' || bit == 'z' || bit == 'Z')
          unknown = true;
        else if (bit == '0' || bit == '1')
          number = number << 1 | static_cast<uint64_t>(bit - '0');
        else
          return fail("a bad bit");
      }
      value = unknown ? "x" : std::to_string(number);
    } else {
      // A scalar change is the state followed at once by the identifier, for one-bit wires only; z
      // is recorded as "x".
      const char state = line[0];
      if (state != '0' && state != '1' && state != 'x' && state != 'X' && state != 'z' &&
          state != 'Z')
        return fail("an unknown line");
      id = line.substr(1);
      auto it = varOf.find(id);
      if (it == varOf.end()) return fail("an undeclared identifier");
      var = it->second;
      if (dump.Vars[var].Type != "wire" || dump.Vars[var].Size != 1)
        return fail("a scalar change of a vector");
      value = state == '0' || state == '1' ? std::string(1, state) : "x";
    }
    // The flags clear at each time stamp, and $dumpvars values count for the first time, so a
    // variable set there cannot change again before the next stamp.
    if (changed[var]) return fail("a variable changed twice at one time");
    changed[var] = true;
    now[var] = value;
  }
  if (inDumpvars) return fail("$dumpvars not closed at the end");
  // The last step is closed here because no later stamp will close it; a body with no stamp gives
  // no steps.
  closeStep();
  return true;
}

}  // namespace tavrin::fuzz
