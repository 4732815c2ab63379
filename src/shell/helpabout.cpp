/*
 * Builds the fixed-size About dialog from dialog units: a logo, an OK button that accepts, and six
 * text labels, then fills the version label from the running program file's product version. The
 * constructor places every control and ends with POSTINIT, so the version label is replaced before
 * the dialog is ever shown. The shell window's HELPABOUTDIALOG creates the dialog on the stack and
 * runs it through gui::asker, so it is destroyed when that call returns.
 */
#include "shell/helpabout.h"

#include <QLabel>
#include <QPushButton>

#include "gui/ask.h"
#include "gui/dialogunits.h"
#include "shell/fileversion.h"
#include "shell/splashscreen.h"
#include "shell/standardshellwindow.h"

namespace shell {

namespace {
// Makes a label through gui::control at a dialog-unit rectangle and always centres it vertically,
// whatever horizontal alignment the caller passes.
QLabel* text(QWidget* parent, const char* name, const QString& s, Qt::Alignment align, const gui::DialogUnits& du,
             int x, int y, int w, int h) {
  auto* l = gui::control<QLabel>(parent, name, s, du, x, y, w, h);
  l->setAlignment(align | Qt::AlignVCenter);
  return l;
}
}  // namespace

HELPABOUT::HELPABOUT(QWidget* owner) : gui::DIALOGWINDOW(owner) {
  setObjectName(QStringLiteral("HELPABOUT"));
  const gui::DialogUnits du;
  setFont(du.font());
  // The window cannot be resized; its size is given in dialog units like each control's place.
  setFixedSize(du.x(261), du.y(111));
  setWindowTitle(QStringLiteral("About Stationcraft"));

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("icon105"));
  du.place(icon, 17, 12, 21, 20);
  // The logo is drawn at the label's placed size, so du.place must come before this line.
  icon->setPixmap(SCLOGO().pixmap(icon->size()));
  icon->setScaledContents(true);

  PUSHBUTTON1 = new QPushButton(QStringLiteral("OK"), this);
  PUSHBUTTON1->setObjectName(QStringLiteral("PUSHBUTTON1"));
  // As the default button, Enter accepts the dialog just as a click does.
  PUSHBUTTON1->setDefault(true);
  du.place(PUSHBUTTON1, 200, 88, 53, 15);
  connect(PUSHBUTTON1, &QPushButton::clicked, this, &QDialog::accept);

  FIXEDTEXT1 = text(this, "FIXEDTEXT1", QStringLiteral("Stationcraft\u2122"), Qt::AlignHCenter, du, 45, 14, 181, 11);
  FIXEDTEXT2 = text(this, "FIXEDTEXT2", QStringLiteral("Desktop Publishing"), Qt::AlignHCenter, du, 54, 50, 166, 12);
  FIXEDTEXT3 = text(this, "FIXEDTEXT3", QStringLiteral("Stationcraft, 2026"), Qt::AlignHCenter, du, 34, 64, 213, 12);
  FIXEDTEXT4 = text(this, "FIXEDTEXT4", QStringLiteral("(Version )"), Qt::AlignHCenter, du, 70, 38, 132, 11);
  // Only the version line gets its own palette, with dark blue text.
  QPalette pal = FIXEDTEXT4->palette();
  pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
  FIXEDTEXT4->setPalette(pal);
  FIXEDTEXT5 = text(this, "FIXEDTEXT5", QStringLiteral("Web: stationcraft.example"), Qt::AlignLeft, du, 70, 75, 129, 12);
  FIXEDTEXT7 = text(this, "FIXEDTEXT7", QStringLiteral("(Linux on X11 and Wayland)"), Qt::AlignHCenter, du, 57, 27, 155, 11);

  POSTINIT();
}

void HELPABOUT::POSTINIT() {
  FIXEDTEXT4->setText(versionLine(READFILEVERSION(programFile())));
}

QString HELPABOUT::versionLine(const utilities::ZELFILEVERSION& version) {
  // For product version "2.1" this gives "(Version 2.1)"; an empty version leaves "(Version )".
  return QStringLiteral("(Version ") + version.PRODUCTVERSION + QStringLiteral(")");
}

void STANDARDSHELLWINDOW::HELPABOUTDIALOG() {
  // A stack object: the dialog lives only until the asker's dialog call returns.
  HELPABOUT about(this);
  gui::asker().dialog(about);
}

}  // namespace shell
