/*
 * Builds random ladder programs from a seed: Generator draws contact networks as series-parallel
 * trees, Grid lays a tree and its coils out as linked cells, and ProgramBuilder appends circuits
 * while a Plan keeps their coils within the grammar, retrying networks that do not translate.
 * RandomInstructionLines instead writes loose instruction text with no such bookkeeping. Each
 * function draws from one std::mt19937, so the same seed always gives the same result.
 */
#include "verify/random_ladder.h"

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "compiler/instruction_list.h"
#include "compiler/translate_circuit.h"
#include "model/edit_buffer.h"

namespace tavrin {
namespace {

constexpr int kNetColumns = 6;  // columns 0 to 5 hold contacts and lines
constexpr int kRows = 7;

// The low twelve bits as three uppercase hex digits; e.g. 42 gives "02A".
std::u16string Hex3(int value) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  return {kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

// A series-parallel contact network and the box it takes on the grid.
struct Net {
  enum class Kind { Contact, Series, Parallel } kind = Kind::Contact;
  char16_t symbol = u'A';
  std::u16string io;
  std::unique_ptr<Net> a, b;
  int width = 1, height = 1;
};

class Generator {
 public:
  explicit Generator(uint32_t seed) : random_(seed) {}

  // n must be at least 1; results run from 0 to n-1.
  int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  bool Chance(int percent) { return Pick(100) < percent; }

  // Of 100 draws, 62 give M000 to M03F, 2 give M7FF, 12 one of the S operands, 12 T000 to T007 and
  // 12 C000 to C007.
  std::u16string Contact() {
    const int r = Pick(100);
    if (r < 62) return u"M" + Hex3(Pick(64));
    if (r < 64) return u"M7FF";
    if (r < 76) {
      static const char16_t* kSpecial[] = {u"S000", u"S010", u"S011", u"S012", u"S01E", u"S01F"};
      return kSpecial[Pick(6)];
    }
    if (r < 88) return u"T" + Hex3(Pick(8));
    return u"C" + Hex3(Pick(8));
  }

  // Recursion stops at depth 4, in a 1-by-1 box, or on 35 of 100 draws; series takes draws 35 to
  // 69, or any draw when one row is left, and parallel the rest. The first child gets one column
  // or row less than the box so the second has at least one: in a 6-wide box a first child 2 wide
  // leaves 4.
  std::unique_ptr<Net> Network(int maxWidth, int maxHeight, int depth) {
    auto net = std::make_unique<Net>();
    const int r = Pick(100);
    const bool leaf = depth >= 4 || (maxWidth == 1 && maxHeight == 1) || r < 35;
    if (!leaf && maxWidth >= 2 && (r < 70 || maxHeight < 2)) {
      net->kind = Net::Kind::Series;
      net->a = Network(maxWidth - 1, maxHeight, depth + 1);
      net->b = Network(maxWidth - net->a->width, maxHeight, depth + 1);
      net->width = net->a->width + net->b->width;
      net->height = std::max(net->a->height, net->b->height);
    } else if (!leaf && maxHeight >= 2) {
      net->kind = Net::Kind::Parallel;
      net->a = Network(maxWidth, maxHeight - 1, depth + 1);
      net->b = Network(maxWidth, maxHeight - net->a->height, depth + 1);
      net->width = std::max(net->a->width, net->b->width);
      net->height = net->a->height + net->b->height;
    } else {
      net->symbol = Chance(65) ? u'A' : u'B';
      net->io = Contact();
    }
    return net;
  }

  std::mt19937 random_;
};

class Grid {
 public:
  EditBuffer buffer;

  LadderCell& At(int r, int c) { return buffer.At(r, c); }

  // The element's RightLink is answered by the LeftLink of the cell to its right.
  void Element(int r, int c, char16_t symbol, const std::u16string& io) {
    At(r, c).Symbol = symbol;
    At(r, c).RightLink = u'R';
    At(r, c).IoText = io;
    At(r, c + 1).LeftLink = u'L';
  }
  void Lines(int r, int from, int to) {
    for (int c = from; c < to; ++c) Element(r, c, u'L', u"");
  }
  void Vertical(int c, int top, int bottom) {
    for (int r = top; r < bottom; ++r) {
      At(r, c).DownLink = u'D';
      At(r + 1, c).UpLink = u'U';
    }
  }
  // Lays |net| out with its top-left element at (r, c) in a box |width| wide; a
  // branch narrower than its box is lengthened with lines.
  void Layout(const Net& net, int r, int c, int width) {
    switch (net.kind) {
      case Net::Kind::Contact:
        Element(r, c, net.symbol, net.io);
        Lines(r, c + 1, c + width);
        break;
      case Net::Kind::Series:
        Layout(*net.a, r, c, net.a->width);
        Layout(*net.b, r, c + net.a->width, width - net.a->width);
        break;
      case Net::Kind::Parallel:
        Layout(*net.a, r, c, width);
        Layout(*net.b, r + net.a->height, c, width);
        // The left vertical joins the branches' first cells at column c, the right one the cells
        // at c+width their lines run into, from row r down to the second branch's top row.
        Vertical(c, r, r + net.a->height);
        Vertical(c + width, r, r + net.a->height);
        break;
    }
  }
  void Rail(int rows) {
    for (int r = 0; r < rows; ++r) {
      At(r, 0).UpLink = u'U';
      At(r, 0).DownLink = u'D';
    }
  }
  // Coils stack in column 6, right of the network's columns 0 to 5, from row 0, each joined to the
  // one above.
  void Coils(const std::vector<std::u16string>& coils) {
    for (size_t j = 0; j < coils.size(); ++j) {
      const int r = static_cast<int>(j);
      At(r, 6).Symbol = u'C';
      At(r, 6).RightLink = u'R';
      At(r, 6).IoText = coils[j];
      if (r > 0) {
        At(r - 1, 6).DownLink = u'D';
        At(r, 6).UpLink = u'U';
      }
    }
  }
};

// The circuit translates, and its list never holds more than the eight open loads
// the grammar check allows (the translation does not count them).
bool Translates(const EditBuffer& buffer) {
  // Translation runs on a copy, leaving the caller's buffer as it was laid out.
  EditBuffer copy = buffer;
  InstructionList list(kCircuitListCapacity);
  if (!TranslateCircuit(copy, list)) return false;
  // open counts LD and LDNOT up and ANDSTACK and ORSTACK down; LD, LD, ORSTACK runs 1, 2, 1.
  int open = 0;
  for (int i = 0; i < list.Count(); ++i) {
    const int lineClass = ClassifyLine(list[i]);
    if (lineClass == kClassLd || lineClass == kClassLdNot) ++open;
    if (lineClass == kClassAndStack || lineClass == kClassOrStack) --open;
    if (open > 8) return false;
  }
  return true;
}

// Bookkeeping that keeps the whole program within the grammar: one OUT per relay,
// one OUTT per timer, each counter with exactly one OUTC and one [CLR], master-control
// blocks that do not nest and are closed before [END].
struct Plan {
  std::set<std::u16string> outs;
  std::set<int> timers;
  std::set<int> counters;
  std::vector<int> pendingClears;
  bool clockDriven = false;
};

class ProgramBuilder {
 public:
  ProgramBuilder(uint32_t seed) : gen_(seed) {}

  // Up to 20 draws; an operand already used, or a clear with none pending, draws again. Of 100: 30
  // M coils, 8 S, 16 timers, 12 counters, 10 clears and 24 [SET] or [RES], which always succeeds,
  // as does the fallback after the loop.
  std::u16string Coil(Plan& plan) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      const int r = gen_.Pick(100);
      if (r < 30) {
        std::u16string io = u"M" + Hex3(gen_.Pick(64));
        if (plan.outs.insert(io).second) return io;
      } else if (r < 38) {
        // The first S coil is S000 and sets clockDriven; later ones are S001 to S00F, e.g. a draw
        // of 14 gives S00F.
        std::u16string io = plan.clockDriven ? u"S" + Hex3(1 + gen_.Pick(15)) : u"S000";
        if (plan.outs.insert(io).second) {
          plan.clockDriven = true;
          return io;
        }
      } else if (r < 54) {
        const int t = gen_.Pick(8);
        if (plan.timers.insert(t).second) return u"T" + Hex3(t) + u" " + Preset();
      } else if (r < 66) {
        const int c = gen_.Pick(8);
        if (plan.counters.insert(c).second) {
          // Each new counter owes one [CLR], given by a later clear draw or by Build at the end.
          plan.pendingClears.push_back(c);
          return u"C" + Hex3(c) + u" " + Preset();
        }
      } else if (r < 76) {
        if (!plan.pendingClears.empty()) {
          const int c = plan.pendingClears.back();
          plan.pendingClears.pop_back();
          return u"[CLR] C" + Hex3(c);
        }
      } else {
        return (gen_.Chance(50) ? u"[SET] M" : u"[RES] M") + Hex3(gen_.Pick(64));
      }
    }
    return (gen_.Chance(50) ? u"[SET] M" : u"[RES] M") + Hex3(gen_.Pick(64));
  }

  std::u16string Preset() {
    const int r = gen_.Pick(100);
    if (r < 75) return std::u16string(1, static_cast<char16_t>(u'0' + gen_.Pick(10)));
    if (r < 85) return u"12";
    if (r < 95) return u"100";
    return u"65535";
  }

  // A circuit of a random network driving |coils|, or a single contact when no
  // random network translates.
  void AddCircuit(const std::vector<std::u16string>& coils) {
    // Attempts 0 to 29 draw networks within 6 columns by 7 rows; attempt 30 uses one contact and
    // is appended even if it does not translate.
    for (int attempt = 0; attempt <= 30; ++attempt) {
      Grid grid;
      std::unique_ptr<Net> net;
      if (attempt < 30) {
        net = gen_.Network(kNetColumns, kRows, 0);
      } else {
        net = std::make_unique<Net>();
        net->io = gen_.Contact();
      }
      // The clock S000 mostly follows S010 so that timers see it change.
      if (coils[0] == u"S000" && gen_.Chance(70)) {
        net = std::make_unique<Net>();
        net->io = u"S010";
      }
      grid.Layout(*net, 0, 0, net->width);
      // Row 0 is lined out to column 6 so the top branch reaches the first coil.
      grid.Lines(0, net->width, kNetColumns);
      grid.Coils(coils);
      const int rows = std::max(net->height, static_cast<int>(coils.size()));
      grid.Rail(rows);
      if (Translates(grid.buffer) || attempt == 30) {
        Append(grid.buffer, rows);
        return;
      }
    }
  }

  // [MCR] or [END] on a bare line.
  void AddBareLine(const std::u16string& coil) {
    Grid grid;
    grid.Lines(0, 0, kNetColumns);
    grid.Coils({coil});
    grid.Rail(1);
    Append(grid.buffer, 1);
  }

  void Append(const EditBuffer& buffer, int rows) {
    // A circuit that would pass row MaxRowIndex is left out whole.
    if (program_.RowCount + rows > MaxRowIndex + 1) return;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        program_.Cells[static_cast<size_t>(program_.RowCount)][static_cast<size_t>(c)] =
            buffer.At(r, c);
      }
      ++program_.RowCount;
    }
  }

  LadderProgram Build(const RandomLadderOptions& options) {
    Plan plan;
    // span is at least 1 so Pick never gets 0: MinCircuits 5 and MaxCircuits 8 give 5 to 8
    // circuits; a maximum below the minimum gives exactly the minimum.
    const int span = std::max(1, options.MaxCircuits - options.MinCircuits + 1);
    const int circuits = options.MinCircuits + gen_.Pick(span);
    bool blockOpen = false;
    for (int i = 0; i < circuits; ++i) {
      // Blocks never nest: one opens with an [MCS] circuit on 12 of 100 draws and closes with a
      // bare [MCR] on 30.
      if (blockOpen && gen_.Chance(30)) {
        AddBareLine(u"[MCR]");
        blockOpen = false;
      } else if (!blockOpen && gen_.Chance(12)) {
        AddCircuit({u"[MCS]"});
        blockOpen = true;
      } else {
        const int r = gen_.Pick(100);
        // One coil on 60 of 100 draws, two on 25, three on 15.
        const int count = r < 60 ? 1 : (r < 85 ? 2 : 3);
        std::vector<std::u16string> coils;
        for (int k = 0; k < count; ++k) coils.push_back(Coil(plan));
        AddCircuit(coils);
      }
    }
    // Each counter still owing a [CLR] gets a circuit of its own, then an open block is closed and
    // [END] ends the program.
    while (!plan.pendingClears.empty()) {
      const int c = plan.pendingClears.back();
      plan.pendingClears.pop_back();
      AddCircuit({u"[CLR] C" + Hex3(c)});
    }
    if (blockOpen) AddBareLine(u"[MCR]");
    AddBareLine(u"[END]");
    return std::move(program_);
  }

 private:
  Generator gen_;
  LadderProgram program_;
};

}  // namespace

LadderProgram RandomLadder(uint32_t seed, const RandomLadderOptions& options) {
  ProgramBuilder builder(seed);
  return builder.Build(options);
}

// 1 to 80 drawn lines of any instruction in any order, with kOdd operands, kPresets values,
// comments and blank lines, then a closing END.
InstructionList RandomInstructionLines(uint32_t seed) {
  std::mt19937 random(seed);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // 8 of 12 draws give M000 to M017; S operands are on one draw in three S000 to S07F, else S010
  // to S01F; one draw in 12 takes a kOdd entry.
  auto operand = [&]() -> std::u16string {
    switch (pick(12)) {
      case 0:
        return u"S" + Hex3(pick(3) == 0 ? pick(128) : 0x10 + pick(16));
      case 1:
        return u"T" + Hex3(pick(8));
      case 2:
        return u"C" + Hex3(pick(8));
      case 3: {
        static const char16_t* kOdd[] = {u"",     u"M7FF", u"M800", u"S080", u"T080",
                                         u"C0FF", u"X001", u"S000", u"T07F", u"C07F"};
        return kOdd[pick(10)];
      }
      default:
        return u"M" + Hex3(pick(24));
    }
  };
  static const char16_t* kPresets[] = {u"", u"0", u"1", u"3", u"12", u"65535", u"70000", u"4x"};
  InstructionList list(kProgramListCapacity);
  const int lines = 1 + pick(80);
  for (int i = 0; i < lines; ++i) {
    const int r = pick(100);
    std::u16string line;
    if (r < 45) {
      static const char16_t* kContacts[] = {u"LD ",     u"LDNOT ", u"AND ",
                                            u"ANDNOT ", u"OR ",    u"ORNOT "};
      line = kContacts[pick(6)] + operand();
    } else if (r < 55) {
      line = pick(2) ? u"ANDSTACK" : u"ORSTACK";
    } else if (r < 67) {
      static const char16_t* kCoils[] = {u"OUT ", u"SET ", u"RES "};
      line = kCoils[pick(3)] + operand();
    } else if (r < 75) {
      // Timer and counter numbers are on one draw in three 000 to 0FF, else 000 to 007.
      line = (pick(2) ? u"OUTT T" : u"OUTC C") + Hex3(pick(3) == 0 ? pick(256) : pick(8)) + u" " +
             kPresets[pick(8)];
    } else if (r < 80) {
      line = u"CLRC C" + Hex3(pick(8));
    } else if (r < 88) {
      line = pick(2) ? u"MCS" : u"MCR";
    } else if (r < 92) {
      line = u"END";
    } else if (r < 96) {
      line = pick(2) ? u"* comment" : u"";
    } else {
      // The last 4 of 100 draws give two lines, LD S010 then OUT S000.
      line = u"LD S010";
      list.Append(line);
      line = u"OUT S000";
    }
    list.Append(line);
  }
  list.Append(u"END");
  return list;
}

}  // namespace tavrin
