#pragma once
// Test helper: the two meanings the semantic guard compares. The drawing's
// electrical meaning (is the node of coil (0, 6) joined to the left rail through
// conducting contacts, lines and vertical links?) and the instruction list's
// meaning (the result the controller holds at the first output instruction).

#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "compiler/instruction_list.h"
#include "model/edit_buffer.h"
#include "model/io_number.h"

namespace tavrin::testing_meaning {

using Inputs = std::function<bool(const std::u16string& io)>;

class Nodes {
 public:
  Nodes() : parent_(kBufCells) { std::iota(parent_.begin(), parent_.end(), 0); }
  int Find(int n) { return parent_[n] == n ? n : parent_[n] = Find(parent_[n]); }
  void Join(int a, int b) { parent_[Find(a)] = Find(b); }

 private:
  std::vector<int> parent_;
};

// Node (r, c) is the left edge of cell (r, c); node (0, 0) is the rail's top.
inline bool CoilNodeFed(const CellGrid& grid, const Inputs& on) {
  Nodes nodes;
  for (int r = 0; r < kBufRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const LadderCell& x = CellAt(grid, r, c);
      const int here = r * kColumns + c;
      if (r + 1 < kBufRows && x.DownLink == u'D' && CellAt(grid, r + 1, c).UpLink == u'U')
        nodes.Join(here, here + kColumns);
      if (c + 1 < kColumns && x.RightLink == u'R' && CellAt(grid, r, c + 1).LeftLink == u'L') {
        const bool conducts = x.Symbol == u'L' || (x.Symbol == u'A' && on(x.IoText)) ||
                              (x.Symbol == u'B' && !on(x.IoText));
        if (conducts) nodes.Join(here, here + 1);
      }
    }
  }
  return nodes.Find(0) == nodes.Find(6);
}

// The result register at the first output line, as the scan computes it; empty
// when the list misuses its stack or has no output.
inline std::optional<bool> FirstOutputValue(const InstructionList& list, const Inputs& on) {
  bool result = false;
  std::vector<bool> stack;
  for (int i = 0; i < list.Count(); ++i) {
    const int cls = ClassifyLine(list[i]);
    const std::u16string operand = SecondWord(list[i]);
    switch (cls) {
      case kClassLd:
      case kClassLdNot:
        if (i > 0) stack.push_back(result);
        result = on(operand) == (cls == kClassLd);
        break;
      case kClassAnd:
        result = result && on(operand);
        break;
      case kClassAndNot:
        result = result && !on(operand);
        break;
      case kClassOr:
        result = result || on(operand);
        break;
      case kClassOrNot:
        result = result || !on(operand);
        break;
      case kClassAndStack:
      case kClassOrStack: {
        if (stack.empty()) return std::nullopt;
        const bool saved = stack.back();
        stack.pop_back();
        result = cls == kClassAndStack ? (saved && result) : (saved || result);
        break;
      }
      case kClassOut:
      case kClassOutT:
      case kClassOutC:
      case kClassClrC:
      case kClassSet:
      case kClassRes:
      case kClassMcs:
        if (!stack.empty()) return std::nullopt;
        return result;
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace tavrin::testing_meaning
