#pragma once
// ZELTOOLSBAR1: the bitmap of 47 general tool-bar pictures, 16 x 16 each, side by side
// on a grey ground (752 x 16, 16 colours). The program draws them itself. Left to
// right: folders opening with an arrow turning either way, a door, scissors, two
// pages, a clipboard with a page, a new page with a spark, a page crossed out, a page
// with a pencil, a magnifier over a page, first, last, previous, next, a printer, a
// calculator, a page showing 1 and 2, a floppy disk, a tick, a cross, a question mark
// on a disc, windows side by side, cascaded, one above the other, a tree of boxes, a
// table grid, a page of text, zoom in, zoom out, a blank page, a waste bin, a stack of
// blocks, a torch, pages with an arrow, a page plus a page, a film strip, a window with
// a dark screen, a second tree, a book, a page with a question mark, a pencil, an X,
// arrows left, right, down and up, and a hammer with a wrench.

#include <QImage>

#include "gui/bitmap.h"

namespace utilities {

class ZELTOOLSBAR1 : public gui::BITMAP {
 public:
  static constexpr int PICTURES = 47;
  static constexpr int SIDE = 16;
  // The strip as the load options and size make it (0: its own width or height).
  explicit ZELTOOLSBAR1(unsigned loadOption = gui::LR_DEFAULTCOLOR, int width = 0, int height = 0);
  // The strip as drawn, in its 16 colours.
  static QImage strip();
};

}  // namespace utilities
