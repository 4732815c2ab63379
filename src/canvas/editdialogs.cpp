#include "canvas/editdialogs.h"

#include "db/dbserver.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "gui/codepageentry.h"
#include "gui/dialogunits.h"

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
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return t;
}

QString toShown(const QString& stored) {
  QString t = stored;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

QPushButton* button(QDialog* d, const char* name, const QString& text) {
  auto* b = new QPushButton(text, d);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  return b;
}

void frame(QDialog* d, const gui::DialogUnits& du, int w, int h, const QString& title) {
  d->setWindowTitle(title);
  d->setFont(gui::DialogUnits::dialogFont());
  d->setFixedSize(du.x(w), du.y(h));
}

}  // namespace

EDITDESC1::EDITDESC1(QWidget* owner, const QString& text) : gui::DIALOGWINDOW(owner), CTEXT(text) {
  const gui::DialogUnits du;
  frame(this, du, 228, 132, QStringLiteral("Edit a rotatable text field"));
  setObjectName(QStringLiteral("EDITDESC1"));
  FIXEDTEXT1 = new QLabel(QStringLiteral("Enter text for rotatable text field."), this);
  FIXEDTEXT1->setObjectName(QStringLiteral("FIXEDTEXT1"));
  du.place(FIXEDTEXT1, 12, 8, 156, 12);
  PUSHBUTTON1 = button(this, "PUSHBUTTON1", QStringLiteral("&OK"));
  du.place(PUSHBUTTON1, 50, 107, 53, 13);
  PUSHBUTTON2 = button(this, "PUSHBUTTON2", QStringLiteral("&Cancel"));
  du.place(PUSHBUTTON2, 116, 107, 53, 13);
  MULTILINEEDIT1 = new QPlainTextEdit(this);
  MULTILINEEDIT1->setObjectName(QStringLiteral("MULTILINEEDIT1"));
  MULTILINEEDIT1->setTabChangesFocus(true);
  du.place(MULTILINEEDIT1, 14, 23, 200, 73);
  connect(PUSHBUTTON1, &QPushButton::clicked, this, [this] { BUTTONCLICK(PUSHBUTTON1); });
  connect(PUSHBUTTON2, &QPushButton::clicked, this, [this] { BUTTONCLICK(PUSHBUTTON2); });

  MULTILINEEDIT1->setPlainText(toShown(trimBlanks(CTEXT)));
  gui::keepToCodePage(MULTILINEEDIT1, QStringLiteral("Rotatable text"));
  MULTILINEEDIT1->setFocus();
}

void EDITDESC1::BUTTONCLICK(QPushButton* b) {
  if (b == PUSHBUTTON1) {
    CTEXT = trimBlanks(toStored(MULTILINEEDIT1->toPlainText()));
    done(1);
  } else if (b == PUSHBUTTON2) {
    done(0);
  }
}

SELECTMONTH::SELECTMONTH(QWidget* owner) : gui::DIALOGWINDOW(owner) {
  const gui::DialogUnits du;
  frame(this, du, 162, 161, QStringLiteral("Select Starting Month"));
  MONTHCALENDAR1 = new QCalendarWidget(this);
  MONTHCALENDAR1->setObjectName(QStringLiteral("MONTHCALENDAR1"));
  // No week numbers, as in a month control: the room lets every weekday's name show whole.
  MONTHCALENDAR1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  du.place(MONTHCALENDAR1, 18, 28, 127, 99);
  FIXEDTEXT1 = new QLabel(QStringLiteral("Click on month and year to change or just scroll ."), this);
  FIXEDTEXT1->setObjectName(QStringLiteral("FIXEDTEXT1"));
  du.place(FIXEDTEXT1, 5, 12, 153, 12);
  PUSHBUTTON1 = button(this, "PUSHBUTTON1", QStringLiteral("&OK"));
  du.place(PUSHBUTTON1, 59, 136, 53, 12);
  connect(PUSHBUTTON1, &QPushButton::clicked, this, [this] {
    // The month on view is the one chosen ("or just scroll"): a day clicked in another
    // month only counts while its month is the one shown.
    const QDate picked = MONTHCALENDAR1->selectedDate();
    const int year = MONTHCALENDAR1->yearShown(), month = MONTHCALENDAR1->monthShown();
    SDATE = picked.year() == year && picked.month() == month ? picked : QDate(year, month, 1);
    done(1);
  });
}

MARGINSET::MARGINSET(QWidget* owner) : gui::DIALOGWINDOW(owner) {
  const gui::DialogUnits du;
  frame(this, du, 234, 53, QStringLiteral("Set left margin guide"));
  SINGLELINEEDIT1 = new QLineEdit(this);
  SINGLELINEEDIT1->setObjectName(QStringLiteral("SINGLELINEEDIT1"));
  du.place(SINGLELINEEDIT1, 169, 11, 37, 12);
  FIXEDTEXT1 = new QLabel(QStringLiteral("Enter distance from left edge to place a line guide:"), this);
  du.place(FIXEDTEXT1, 8, 13, 161, 12);
  FIXEDTEXT2 = new QLabel(QStringLiteral("inches"), this);
  du.place(FIXEDTEXT2, 208, 13, 23, 11);
  PUSHBUTTON1 = button(this, "PUSHBUTTON1", QStringLiteral("&OK"));
  du.place(PUSHBUTTON1, 37, 34, 53, 12);
  PUSHBUTTON2 = button(this, "PUSHBUTTON2", QStringLiteral("&Cancel"));
  du.place(PUSHBUTTON2, 137, 34, 53, 12);
  connect(PUSHBUTTON1, &QPushButton::clicked, this, [this] {
    NMSET = leadingNumber(SINGLELINEEDIT1->text());
    done(1);
  });
  connect(PUSHBUTTON2, &QPushButton::clicked, this, [this] { done(0); });
}

double MARGINSET::leadingNumber(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
  const auto m = re.match(text);
  return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

DLGIHOLD::DLGIHOLD(QWidget* owner, int id, db::DBSERVER* server) : gui::DIALOGWINDOW(owner, Qt::Widget), server_(server) {
  setProperty("controlId", id);
  const gui::DialogUnits du;
  setFont(gui::DialogUnits::dialogFont());
  setWindowTitle(QStringLiteral("DataDialog Caption"));
  setFixedSize(du.x(265), du.y(45));
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("SINGLELINEEDIT1"));
  du.place(edit_, 13, 14, 239, 13);
}

QVariant DLGIHOLD::SINGLELINEEDIT1() const {
  return server_ ? server_->FIELDGET(QStringLiteral("SINGLELINEEDIT1")) : value_;
}

void DLGIHOLD::SINGLELINEEDIT1(const QVariant& value) {
  if (server_) server_->FIELDPUT(QStringLiteral("SINGLELINEEDIT1"), value);
  value_ = value;
  edit_->setText(value.toString());
}

}  // namespace canvas
