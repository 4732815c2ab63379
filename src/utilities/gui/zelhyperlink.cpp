/*
 * Draws a label's caption as an underlined blue link and acts when the left button is released
 * over it. The constructor sets the look once. DRAW paints the caption and, when auto-size is on,
 * fits the widget to the text. The release handler either calls the owner's method named after the
 * label or hands a text to the desktop URL handler.
 */
#include "utilities/gui/zelhyperlink.h"

#include <QMouseEvent>
#include <QPainter>

#include "utilities/gui/urlhandler.h"
#include "utilities/ownercall.h"

namespace utilities {

ZELHYPERLINK::ZELHYPERLINK(QWidget* owner, const QString& name, QPoint origin, QSize size)
    : ZELCUSTOMTEXTCNTRL(owner, name, origin, size) {
  show();
  FONT(std::nullopt);
  QFont font = FONT();  // a copy: the owner's own font stays as it was
  font.setUnderline(true);
  SETFONT(font);
  TEXTCOLOR(QColor(0, 0, 255));
  setCursor(Qt::PointingHandCursor);
  update();
}

bool ZELHYPERLINK::TRANSPARENT(bool on) {
  transparent_ = on;
  UPDATE();
  return on;
}

void ZELHYPERLINK::DRAW(QPainter& dc) {
  if (font_) dc.setFont(*font_);
  const QString text = CAPTION();
  // The text is measured with the painter's font, so a font set through SETFONT decides the size;
  // a caption 40 pixels wide and 13 high resizes the widget to 40 by 13.
  if (autoSize_) {
    const QFontMetrics fm(dc.font());
    const QSize extent(fm.horizontalAdvance(text), fm.height());
    if (extent != size()) resize(extent);  // the top-left corner stays
  }
  const QBrush back = SETCOLORS_(dc);
  if (!transparent_) dc.fillRect(rect(), back);
  dc.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void ZELHYPERLINK::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return ZELCUSTOMTEXTCNTRL::mouseReleaseEvent(event);
  const QString name = objectName();
  if (action_.isEmpty()) {
    // When the owner handles the call, the handler returns here without opening anything and
    // without running the base handler. An unnamed label, or an owner without the method, opens
    // the caption instead.
    if (!name.isEmpty() && sendToOwner(OWNER(), name)) return;
    UrlHandler::current().open(CAPTION());
  } else {
    UrlHandler::current().open(action_);
  }
  ZELCUSTOMTEXTCNTRL::mouseReleaseEvent(event);
}

}  // namespace utilities
