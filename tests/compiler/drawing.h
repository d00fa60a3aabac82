#pragma once
// Test helper: draws circuits in an EditBuffer with the same cell patterns as the
// editor's symbol commands, so tests read like the user's drawing steps.

#include <string>

#include "model/edit_buffer.h"

namespace tavrin::testing_drawing {

class Drawing {
 public:
  Drawing() {
    ClearEditBuf(buffer);
    SetLeftBus(buffer);
  }

  // A or B contact at (r, c), c < 6.
  Drawing& Contact(int r, int c, char16_t symbol, std::u16string io) {
    LadderCell& x = buffer.At(r, c);
    x.Symbol = symbol;
    x.RightLink = u'R';
    x.IoText = std::move(io);
    buffer.At(r, c + 1).LeftLink = u'L';
    return *this;
  }
  Drawing& A(int r, int c, std::u16string io) { return Contact(r, c, u'A', std::move(io)); }
  Drawing& B(int r, int c, std::u16string io) { return Contact(r, c, u'B', std::move(io)); }

  // An OR contact: the contact plus links from both its nodes to the row above.
  Drawing& OrContact(int r, int c, char16_t symbol, std::u16string io) {
    Contact(r, c, symbol, std::move(io));
    buffer.At(r, c).UpLink = u'U';
    buffer.At(r, c + 1).UpLink = u'U';
    buffer.At(r - 1, c).DownLink = u'D';
    buffer.At(r - 1, c + 1).DownLink = u'D';
    return *this;
  }
  Drawing& OrA(int r, int c, std::u16string io) { return OrContact(r, c, u'A', std::move(io)); }
  Drawing& OrB(int r, int c, std::u16string io) { return OrContact(r, c, u'B', std::move(io)); }

  // The horizontal line run from (r, c): stops at a cell that is not an empty blank.
  Drawing& Line(int r, int c) {
    while (c < 6) {
      ShortLine(r, c);
      ++c;
      const LadderCell& next = buffer.At(r, c);
      if (!(next.Symbol == u'S' && next.UpLink == u'N' && next.DownLink == u'N')) break;
    }
    return *this;
  }
  Drawing& ShortLine(int r, int c) {
    LadderCell& x = buffer.At(r, c);
    x.Symbol = u'L';
    x.RightLink = u'R';
    x.IoText.clear();
    buffer.At(r, c + 1).LeftLink = u'L';
    return *this;
  }
  // A vertical link from node (r, c) down to node (r + 1, c).
  Drawing& LeftDown(int r, int c) {
    buffer.At(r, c).DownLink = u'D';
    buffer.At(r + 1, c).UpLink = u'U';
    return *this;
  }
  Drawing& RightUp(int r, int c) { return LeftDown(r - 1, c + 1); }
  Drawing& Coil(int r, std::u16string text) {
    LadderCell& x = buffer.At(r, 6);
    x.Symbol = u'C';
    x.RightLink = u'R';
    x.IoText = std::move(text);
    return *this;
  }
  Drawing& ClearCell(int r, int c) {
    LadderCell& x = buffer.At(r, c);
    x.Symbol = u'S';
    x.RightLink = u'N';
    x.IoText.clear();
    if (c != 6) buffer.At(r, c + 1).LeftLink = u'N';
    return *this;
  }

  EditBuffer buffer;
};

}  // namespace tavrin::testing_drawing
