/*
 * Draws a layout's used slots onto a painter by looking up a draw function per kind letter.
 * standardDraws gives the texts, pictures and rich texts every kind shares; a static registry,
 * keyed by the upper-cased kind name, holds each kind's own draw makers. objectDraws starts from
 * the standard set and overlays the kind's makers, each built for one LayoutDrawing, so a kind
 * must register before its draws are asked for. renderLayout walks drawingOrder and hands each
 * slot with no draw function to drawObject.
 */
#include "render/layoutrender.h"

#include <QPainter>

#include "render/canvasframe.h"
#include "render/textfonts.h"
#include "render/turnedtext.h"
#include "render/picturedraw.h"
#include "render/richblocks.h"

namespace designers {

QRect slotBox(const layouts::Descriptor& d, int canvasHeight) {
  return canvas::CanvasFrame(canvasHeight).toWidget(d.x(), d.y(), d.w(), d.h());
}

// Used slots of an unknown kind go after paintOrder's slots, so they are drawn last and lie on
// top.
std::vector<int> drawingOrder(const layouts::LayoutSlots& layout) {
  std::vector<int> order = layout.paintOrder();
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (!layout[n].isFree() && !layout[n].descriptor.hasKnownKind()) order.push_back(n);
  return order;
}

void renderLayout(QPainter& dc, const layouts::LayoutSlots& layout, const ObjectDraws& draws, int canvasHeight,
                  const CopyContext& copy, const std::function<bool(int)>& include,
                  const std::function<void(int)>& drawObject) {
  for (int n : drawingOrder(layout)) {
    const layouts::Slot& slot = layout[n];
    // An empty include function takes every slot.
    if (copy.leaveOut.contains(slot.descriptor.kindLetter()) || (include && !include(n))) continue;
    const auto draw = draws.find(slot.descriptor.kindLetter());
    // A letter whose draw function is empty counts as having none and falls back to drawObject.
    if (draw != draws.end() && draw->second)
      draw->second(dc, slot, slotBox(slot.descriptor, canvasHeight), copy);
    else if (drawObject)
      drawObject(n);
  }
}

ObjectDraws standardDraws() {
  return {{'D', drawTurnedTextSlot}, {'I', drawPictureSlot}, {'R', drawRichBlockSlot}};
}

namespace {
std::map<QString, std::map<char, DrawMaker>>& registry() {
  // As a function-local static it exists from its first call, whatever order registrations run in.
  static std::map<QString, std::map<char, DrawMaker>> kinds;
  return kinds;
}
}  // namespace

DrawMaker layoutFree(ObjectDraw draw) {
  return [draw = std::move(draw)](const LayoutDrawing&) { return draw; };
}

void registerKindDraws(const QString& kind, std::map<char, DrawMaker> draws) {
  // Registering a kind again replaces its whole letter map; upper-casing makes "abc" and "ABC" one
  // kind.
  registry()[kind.toUpper()] = std::move(draws);
}

QList<char> ownDrawLetters(const QString& kind) {
  QList<char> letters;
  if (const auto own = registry().find(kind.toUpper()); own != registry().end())
    for (const auto& [letter, make] : own->second)
      if (make) letters.append(letter);
  return letters;
}

ObjectDraws objectDraws(const QString& kind, const LayoutDrawing& layout) {
  ObjectDraws draws = standardDraws();
  const auto own = registry().find(kind.toUpper());
  if (own == registry().end()) {
    // Every designer and every saved layout draws under a registered kind's name; another
    // name is a kind whose own objects would vanish from screen and paper.
    Q_ASSERT_X(false, "objectDraws", "a kind that never registered");
    qCritical("objectDraws: no kind \"%s\" is registered; only the texts and pictures every kind holds are drawn",
              qPrintable(kind));
    return draws;
  }
  for (const auto& [letter, make] : own->second)
    if (make) draws[letter] = make(layout);
  return draws;
}

void drawTurnedTextSlot(QPainter& dc, const layouts::Slot& slot, const QRect& box, const CopyContext&) {
  const layouts::Descriptor& d = slot.descriptor;
  canvas::TurnedTextStyle style;
  const layouts::FontSpec font = d.font();
  // A field given no font shows the texts' default one, as its canvas object does.
  style.font = font.bytes().trimmed().isEmpty() ? layouts::FontSpec::emptyTextDefault() : font;
  // Byte 73 'R' turns right and any other value turns left; byte 72 'R' or 'L' aligns that way,
  // and any other value, a blank for one, centres.
  style.rotation = d.at(73) == 'R' ? QLatin1Char('R') : QLatin1Char('L');
  const char a = d.at(72);
  style.alignment = a == 'R' || a == 'L' ? QLatin1Char(a) : QLatin1Char('C');
  // Inside the field's one-pixel border.
  canvas::drawTurnedText(dc, box.adjusted(1, 1, -1, -1), style, slot.text, canvas::TextInsets{2, 2, 2},
                         canvas::logicalDpiY(dc.device()));
}

}  // namespace designers
