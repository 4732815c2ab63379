/*
 * Glue for the designer windows, keeping no state between calls. It reads the status text from
 * whichever mode button is disabled. It asks the save questions through gui::messageBox and turns
 * the answers into small codes. It prompts for a picture file through gui::asker, passes a paper
 * size on to the print module, and finds numbered edit fields through dynamic properties.
 */
#include "canvas/designerutils.h"

#include <QAction>
#include <QPageSize>
#include <QPrinter>
#include <QToolBar>

#include "gui/ask.h"
#include "print/printingdevice.h"

namespace canvas {

QString WINSTATUS(const QToolBar* toolBar) {
  if (!toolBar) return QStringLiteral(" ");
  // The order of this list decides the winner, not the order of the tool bar: with both the
  // preview and select buttons disabled, the preview text is returned.
  static const std::pair<int, const char*> order[] = {
      {PreviewModeButton, "PREVIEW MODE - Click '?' for options"},
      {TextModeButton, "TEXT MODE - Click '?' for options"},
      {SelectModeButton, "SELECT MODE - Click '?' for options"},
      {BackgroundModeButton, "BACKGROUND MODE - Click '?' for options"},
  };
  const QList<QAction*> actions = toolBar->actions();
  for (const auto& [id, text] : order)
    for (const QAction* a : actions)
      if (a->property("stnMenuId").toInt() == id && !a->isEnabled()) return QString::fromLatin1(text);
  return QString();
}

int SAVER(QWidget* owner, const QString& title) {
  QString caption = title;
  while (caption.endsWith(QLatin1Char(' '))) caption.chop(1);
  // A title of only blanks, such as "   ", is chopped to empty and so falls back to the stock
  // caption.
  if (caption.isEmpty()) caption = QStringLiteral("Changes have been made.");
  const int answer = gui::messageBox(owner, caption, QStringLiteral("Save those changes?"), gui::Icon::Question,
                                     gui::Buttons::YesNoCancel);
  if (answer == gui::Yes) return 1;
  if (answer == gui::No) return 2;
  // Cancel and any other answer, such as closing the box, give 3.
  return 3;
}

bool SAVEIT(QWidget* owner) {
  return gui::messageBox(owner, QStringLiteral("Changes have been made."), QStringLiteral("Save those changes?"),
                         gui::Icon::Question, gui::Buttons::YesNo) == gui::Yes;
}

QString GETIMAGEFILE(QWidget* owner) {
  gui::FileQuestion q;
  q.owner = owner;
  q.filter = QStringLiteral(
      "All Pictures (*.bmp *.jpg *.pcx *.tif);;All files (*.*);;BMP - OS/2 or Windows Bitmap (*.bmp);;"
      "JPG - JPEG - JFIF Compliant (*.jpg);;PCX - Zsoft Paintbrush (*.pcx);;TIF - Tagged Image File Format (*.tif)");
  return gui::asker().file(q).path;
}

void SETPAPERSIZE(print::PRINTINGDEVICE& device, int length, int width) { print::setPaperSize(device, length, width); }

}  // namespace canvas

namespace canvas {
QObject* GETFIELDOBJ(const QObject* window, int n) {
  if (!window || n < 1 || n > 10) return nullptr;
  // The property name is "OEDIT" plus the number, so n = 3 reads "OEDIT3"; a missing property
  // gives an invalid QVariant, whose value<QObject*>() is null.
  return window->property(("OEDIT" + QByteArray::number(n)).constData()).value<QObject*>();
}
}  // namespace canvas
