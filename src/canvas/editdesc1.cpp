/*
 * A modal dialog for editing a rotatable text field. The constructor lays out a label, OK and
 * Cancel buttons and a multi-line edit, then shows the stored text with its line ends converted
 * for the edit. BUTTONCLICK writes the edited text back to CTEXT only on OK. Stored text separates
 * lines with CR LF; the edit uses LF.
 */
#include "canvas/editdesc1.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include "gui/codepageentry.h"
#include "gui/dialogunits.h"
#include "canvas/editdialogs.h"

namespace canvas {

namespace {

QString trimBlanks(const QString& s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s.at(a) == QLatin1Char(' ')) ++a;
  while (b > a && s.at(b - 1) == QLatin1Char(' ')) --b;
  return s.mid(a, b - a);
}

// The edit control separates lines with CR LF, as stored texts do.
QString toStored(const QString& shown) {
  QString t = shown;
  // CR LF pairs are collapsed first so the next step does not double them: "a\r\nb\nc" becomes
  // "a\r\nb\r\nc".
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return t;
}

QString toShown(const QString& stored) {
  QString t = stored;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  // Lone CRs become line breaks too, so "a\rb" shows on two lines.
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

}  // namespace

EDITDESC1::EDITDESC1(QWidget* owner, const QString& text) : gui::DIALOGWINDOW(owner), CTEXT(text) {
  const gui::DialogUnits du;
  frameEditDialog(this, du, 228, 132, QStringLiteral("Edit a rotatable text field"));
  setObjectName(QStringLiteral("EDITDESC1"));
  FIXEDTEXT1 = new QLabel(QStringLiteral("Enter text for rotatable text field."), this);
  FIXEDTEXT1->setObjectName(QStringLiteral("FIXEDTEXT1"));
  du.place(FIXEDTEXT1, 12, 8, 156, 12);
  PUSHBUTTON1 = editDialogButton(this, "PUSHBUTTON1", QStringLiteral("&OK"));
  du.place(PUSHBUTTON1, 50, 107, 53, 13);
  PUSHBUTTON2 = editDialogButton(this, "PUSHBUTTON2", QStringLiteral("&Cancel"));
  du.place(PUSHBUTTON2, 116, 107, 53, 13);
  MULTILINEEDIT1 = new QPlainTextEdit(this);
  MULTILINEEDIT1->setObjectName(QStringLiteral("MULTILINEEDIT1"));
  MULTILINEEDIT1->setTabChangesFocus(true);
  du.place(MULTILINEEDIT1, 14, 23, 200, 73);
  connect(PUSHBUTTON1, &QPushButton::clicked, this, [this] { BUTTONCLICK(PUSHBUTTON1); });
  connect(PUSHBUTTON2, &QPushButton::clicked, this, [this] { BUTTONCLICK(PUSHBUTTON2); });

  // Blanks are trimmed from the stored text before its line ends are converted.
  MULTILINEEDIT1->setPlainText(toShown(trimBlanks(CTEXT)));
  gui::keepToCodePage(MULTILINEEDIT1, QStringLiteral("Rotatable text"));
  MULTILINEEDIT1->setFocus();
}

void EDITDESC1::BUTTONCLICK(QPushButton* b) {
  if (b == PUSHBUTTON1) {
    // The text is converted first and then trimmed of spaces only, so a trailing line end stays: "
    // hi\n" is stored as "hi\r\n".
    CTEXT = trimBlanks(toStored(MULTILINEEDIT1->toPlainText()));
    done(1);
  } else if (b == PUSHBUTTON2) {
    // Result 1 is OK and 0 is Cancel; Cancel leaves CTEXT as it was given.
    done(0);
  }
}

}  // namespace canvas
