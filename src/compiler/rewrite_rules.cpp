/*
 * Collapses a circuit's contact network, drawn as a grid of cells with link flags, into cell (0,
 * 0) by repeated local rewrites. Most rules look at a 2 x 2 window, in which a vertical link is
 * stored twice: as DownLink 'D' on the upper cell and UpLink 'U' on the lower one. The two series
 * rules look only at a cell and its right neighbour. RunPhase reapplies a rule list until no rule
 * changes anything. The three phases use growing rule lists: shaping rules first, then lifting,
 * then merging contacts into their cell codes.
 */
#include "compiler/rewrite_rules.h"

#include <iterator>

namespace tavrin {
namespace {

// Marks an absent link in any of the four directions; a present link is 'U', 'D', 'L' or 'R'.
constexpr char16_t kNone = u'N';

bool IsContact(char16_t symbol) { return symbol == u'A' || symbol == u'B'; }

// The four cells of a window: X at (r, c), Y right of it, Z below X, V below Y.
struct Window {
  LadderCell& X;
  LadderCell& Y;
  LadderCell& Z;
  LadderCell& V;
};

// The callers stop at row 5 and column 5, so r + 1 and c + 1 still name cells of the grid.
Window WindowAt(CellGrid& g, int r, int c) {
  return {CellAt(g, r, c), CellAt(g, r, c + 1), CellAt(g, r + 1, c), CellAt(g, r + 1, c + 1)};
}

void ClearLinks(LadderCell& cell) {
  cell.UpLink = cell.DownLink = cell.LeftLink = cell.RightLink = kNone;
}

// A node that is left with nothing but its vertical link: drop the link.
void DropDeadLinks(Window& w) {
  if (w.Z.DownLink == kNone && w.Z.LeftLink == kNone) {
    w.X.DownLink = kNone;
    w.Z.UpLink = kNone;
  }
  if (w.V.DownLink == kNone && w.V.RightLink == kNone) {
    w.Y.DownLink = kNone;
    w.V.UpLink = kNone;
  }
}

// The two nodes of X and Y are each joined to the node below them.
bool BothNodesLinkDown(const Window& w) {
  // Both halves are tested because a vertical link is recorded on both of its cells.
  return w.X.DownLink == u'D' && w.Y.DownLink == u'D' && w.Z.UpLink == u'U' && w.V.UpLink == u'U';
}

// V's node holds only the link up and the end of Z's element.
bool BranchEndsRisingAtV(const Window& w) {
  // V must be an empty cell ('S') whose only links are up and to the left.
  return w.V.Symbol == u'S' && w.V.UpLink == u'U' && w.V.DownLink == kNone &&
         w.V.LeftLink == u'L' && w.V.RightLink == kNone;
}

std::u16string LoadOf(const LadderCell& cell) {
  // 'A' loads plainly and anything else (here 'B') loads negated; for example, a 'B' contact with
  // text X2 gives "/LDNOT X2".
  return (cell.Symbol == u'A' ? u"/LD " : u"/LDNOT ") + cell.IoText;
}

}  // namespace

// Columns are scanned left to right, so one pass moves each contact by a single cell; for L L A
// the pass gives L A L, and the next round gives A L L. A contact with a vertical link is never
// moved.
bool ShiftContactLeft(CellGrid& g) {
  bool changed = false;
  for (int c = 0; c <= 4; ++c) {
    for (int r = 0; r <= 6; ++r) {
      LadderCell& x = CellAt(g, r, c);
      LadderCell& y = CellAt(g, r, c + 1);
      if (!(x.Symbol == u'L' && x.RightLink == u'R' && IsContact(y.Symbol) && y.UpLink == kNone &&
            y.DownLink == kNone && y.LeftLink == u'L' && y.RightLink == u'R'))
        continue;
      // Only the symbol and text move; both cells keep their own links, and y becomes a bare line.
      x.Symbol = y.Symbol;
      x.IoText = std::move(y.IoText);
      y.Symbol = u'L';
      y.IoText.clear();
      changed = true;
    }
  }
  return changed;
}

// Rows are scanned bottom-up within each column; the empty X between the two vertical links takes
// Z's contact and right link, and Y takes a left link to meet it.
bool LiftBranchContact(CellGrid& g) {
  bool changed = false;
  for (int c = 0; c <= 5; ++c) {
    for (int r = 5; r >= 0; --r) {
      Window w = WindowAt(g, r, c);
      if (!(w.X.Symbol == u'S' && w.X.RightLink == kNone && w.Y.LeftLink == kNone &&
            IsContact(w.Z.Symbol) && w.Z.RightLink == u'R' && w.V.LeftLink == u'L' &&
            BothNodesLinkDown(w)))
        continue;
      w.X.Symbol = w.Z.Symbol;
      w.X.RightLink = u'R';
      w.X.IoText = std::move(w.Z.IoText);
      w.Y.LeftLink = u'L';
      w.Z.Symbol = u'S';
      w.Z.RightLink = kNone;
      w.Z.IoText.clear();
      w.V.LeftLink = kNone;
      // Z and V have just lost their horizontal links, so a vertical link left serving nothing is
      // removed.
      DropDeadLinks(w);
      changed = true;
    }
  }
  return changed;
}

// Columns are scanned right to left, so the link moved into column c can at once form the window
// at column c - 1 and slide further in the same pass.
bool ShiftLinkLeft(CellGrid& g) {
  bool changed = false;
  for (int c = 5; c >= 0; --c) {
    for (int r = 5; r >= 0; --r) {
      Window w = WindowAt(g, r, c);
      if (!(w.X.Symbol == u'L' && w.X.DownLink == kNone && w.X.RightLink == u'R' &&
            w.Y.DownLink == u'D' && w.Y.LeftLink == u'L' && w.Z.Symbol == u'L' &&
            w.Z.UpLink == kNone && w.Z.RightLink == u'R' && BranchEndsRisingAtV(w)))
        continue;
      w.X.DownLink = u'D';
      w.Y.DownLink = kNone;
      // Z keeps its left link and becomes the new rising end of the branch, while V is emptied.
      w.Z.Symbol = u'S';
      w.Z.UpLink = u'U';
      w.Z.RightLink = kNone;
      ClearLinks(w.V);
      changed = true;
    }
  }
  return changed;
}

// Net effect: Z's element moves up into the empty X, and the vertical link moves from column c + 1
// to column c, left of where Y now joins it.
bool LiftBranchElement(CellGrid& g) {
  bool changed = false;
  for (int c = 5; c >= 0; --c) {
    for (int r = 5; r >= 0; --r) {
      Window w = WindowAt(g, r, c);
      const bool xEmpty = w.X.Symbol == u'S' && w.X.UpLink == kNone && w.X.DownLink == kNone &&
                          w.X.LeftLink == kNone && w.X.RightLink == kNone;
      const bool zElement = IsContact(w.Z.Symbol) || w.Z.Symbol == u'L';
      if (!(xEmpty && w.Y.DownLink == u'D' && w.Y.LeftLink == kNone && zElement &&
            w.Z.UpLink == kNone && w.Z.RightLink == u'R' && BranchEndsRisingAtV(w)))
        continue;
      w.X.Symbol = w.Z.Symbol;
      w.X.UpLink = kNone;
      // X now carries the vertical link down to Z, which in turn becomes an empty node rising from
      // its left link.
      w.X.DownLink = u'D';
      w.X.LeftLink = kNone;
      w.X.RightLink = u'R';
      w.X.IoText = std::move(w.Z.IoText);
      w.Y.DownLink = kNone;
      w.Y.LeftLink = u'L';
      w.Z.Symbol = u'S';
      w.Z.UpLink = u'U';
      w.Z.RightLink = kNone;
      w.Z.IoText.clear();
      ClearLinks(w.V);
      changed = true;
    }
  }
  return changed;
}

// Changes what the grid means; X keeps its own symbol and its text absorbs Y's instructions.
bool MergeSeries(CellGrid& g) {
  bool changed = false;
  for (int c = 0; c <= 4; ++c) {
    for (int r = 0; r <= 6; ++r) {
      LadderCell& x = CellAt(g, r, c);
      LadderCell& y = CellAt(g, r, c + 1);
      if (!(IsContact(x.Symbol) && x.RightLink == u'R' && IsContact(y.Symbol) &&
            y.UpLink == kNone && y.DownLink == kNone && y.LeftLink == u'L' && y.RightLink == u'R'))
        continue;
      // For example, X "X1" and a 'B' contact Y "X2" give "X1/LDNOT X2/ANDSTACK"; Y is left as a
      // bare line for ShiftContactLeft to pass over.
      x.IoText += LoadOf(y) + u"/ANDSTACK";
      y.Symbol = u'L';
      y.IoText.clear();
      changed = true;
    }
  }
  return changed;
}

bool MergeParallel(CellGrid& g) {
  bool changed = false;
  for (int c = 0; c <= 5; ++c) {
    for (int r = 5; r >= 0; --r) {
      Window w = WindowAt(g, r, c);
      if (!(IsContact(w.X.Symbol) && w.X.RightLink == u'R' && w.Y.LeftLink == u'L' &&
            IsContact(w.Z.Symbol) && w.Z.RightLink == u'R' && w.V.LeftLink == u'L' &&
            BothNodesLinkDown(w)))
        continue;
      // For example, X "X1" and an 'A' contact Z "X3" give "X1/LD X3/ORSTACK"; Z is then emptied
      // and loses its link to V.
      w.X.IoText += LoadOf(w.Z) + u"/ORSTACK";
      w.Z.Symbol = u'S';
      w.Z.IoText.clear();
      w.Z.RightLink = kNone;
      w.V.LeftLink = kNone;
      DropDeadLinks(w);
      changed = true;
    }
  }
  return changed;
}

// Each round tries the rules in list order and stops at the first one that changes the grid. When
// a full round changes nothing, the phase has settled; running out of rounds answers false.
bool RunPhase(CellGrid& grid, const RewriteRule* rules, int ruleCount) {
  // Every rewrite moves an element left or up, moves a link left, or removes a
  // contact, so a phase settles after far fewer rounds than this.
  constexpr int kMaxRounds = 100000;
  for (int round = 0; round < kMaxRounds; ++round) {
    int i = 0;
    while (i < ruleCount && !rules[i](grid)) ++i;
    if (i == ruleCount) return true;
  }
  return false;
}

bool RunFirstPhase(CellGrid& grid) {
  // Holds only shaping rules, so it can be run on the buffer the editor keeps.
  static constexpr RewriteRule kRules[] = {ShiftContactLeft, LiftBranchContact, ShiftLinkLeft};
  return RunPhase(grid, kRules, static_cast<int>(std::size(kRules)));
}

bool RunSecondPhase(CellGrid& grid) {
  // Adds LiftBranchElement after the first phase's rules, so a contact is still preferred over a
  // general element.
  static constexpr RewriteRule kRules[] = {ShiftContactLeft, LiftBranchContact, LiftBranchElement,
                                           ShiftLinkLeft};
  return RunPhase(grid, kRules, static_cast<int>(std::size(kRules)));
}

bool RunThirdPhase(CellGrid& grid) {
  // The merges come last, so each round finishes the shaping before any contact is merged.
  static constexpr RewriteRule kRules[] = {ShiftContactLeft, LiftBranchContact, LiftBranchElement,
                                           ShiftLinkLeft,    MergeSeries,       MergeParallel};
  return RunPhase(grid, kRules, static_cast<int>(std::size(kRules)));
}

}  // namespace tavrin
