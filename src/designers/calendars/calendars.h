#pragma once
// CALENDARS: the wallet calendar designer. The designer window with the calendar's
// words, one calendar object beside the texts and pictures (added to every new layout,
// hidden and shown again from the canvas menu), a light band marking the edge of the
// copy on the canvas, and its own print dialog and printer.

#include <QSize>

#include "designers/common/designer.h"

class QPainter;

namespace designers {

class CalendarObject;

class CALENDARS : public Designer {
  Q_OBJECT
 public:
  CALENDARS(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter);

  // The calendar of a new layout: 266 x 315 from January of this year, in the first
  // free slot, against the top of the canvas unless a press chose its place.
  void ADDCALENDARFIELD();
  // "&Hide calendar": hides the layout's first calendar, or shows it again.
  void CALENDARHIDE();
  // The first calendar of the layout, shown or hidden, and its slot (0 for none).
  CalendarObject* GETFIRSTCALENDAROBJECT_(int* slot = nullptr) const;

  QString helpChapter() const override { return QStringLiteral("Designing a wallet calendar"); }
  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

  std::optional<printing::PrintRequest> printDialog(printing::PrintOwner& owner,
                                                    print::PRINTINGDEVICE& device) override;

  // The width of the edge band in canvas pixels (a quarter inch of the copy), 0 for none.
  int bandWidth() const;

 protected:
  QString canvasMenuClass() const override { return QStringLiteral("DCMENU"); }
  void prepareCanvasMenu(canvas::ContextMenu& menu) override;
  bool canvasPaintable() const override { return copyWidth() != 0; }
  void paintGuide(QPainter& dc) override;
};

// Makes the calendar designer known to the shell (its Selection item enables).
void registerCalendars();

// The picture beside the Selection menu.
void drawCalendarsPreview(QPainter& p, QSize size);

}  // namespace designers
