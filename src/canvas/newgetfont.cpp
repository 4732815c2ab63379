/*
 * Builds the Font Selection dialog and keeps its face, style and size lists, their edit boxes, the
 * effect boxes and the sample in step with the public values. The caller's values reach the
 * controls through SETVALUES. The user's picks come back through LISTBOXSELECT, BUTTONCLICK and
 * EDITFOCUSCHANGE, which write the values, set the changed flags and reformat the sample with
 * SETSAMPLE. The flags quiet_, pressing_ and moved_ tie the list signals to the mouse: a press
 * holds a pick back until the click or the release, and a move the dialog makes itself is no pick.
 */
#include "canvas/newgetfont.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "canvas/fonts.h"
#include "canvas/fontsample.h"
#include "gui/ask.h"
#include "gui/dialogunits.h"
#include "richedit/richedit20.h"

namespace canvas {

namespace {

QPushButton* pushButton(QDialog* d, const char* name, const QString& text) {
  auto* b = new QPushButton(text, d);
  b->setObjectName(QLatin1String(name));
  // With auto-default off, no button becomes the default when it takes the focus, so Enter typed
  // in a box does not press one.
  b->setAutoDefault(false);
  return b;
}

QListWidget* listBox(QDialog* d, const char* name) {
  auto* l = new QListWidget(d);
  l->setObjectName(QLatin1String(name));
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  return l;
}

QLineEdit* editBox(QDialog* d, const char* name) {
  auto* e = new QLineEdit(d);
  e->setObjectName(QLatin1String(name));
  return e;
}

QLabel* label(QDialog* d, const char* name, const QString& text) {
  auto* l = new QLabel(text, d);
  l->setObjectName(QLatin1String(name));
  return l;
}

// The row of the first item whose text is `text`, or -1.
int exactRow(const QListWidget* list, const QString& text) {
  // The match is whole and letter case counts, so "arial" does not find "Arial".
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text() == text) return i;
  return -1;
}

// The list-box search without a whole-entry match: the first item that begins with
// `text`, letter case ignored; -1 for none (and for no text).
int prefixRow(const QListWidget* list, const QString& text) {
  // An empty text must not search, because startsWith with an empty string matches every item and
  // would pick the first row.
  if (text.isEmpty()) return -1;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().startsWith(text, Qt::CaseInsensitive)) return i;
  return -1;
}

QString currentTrimmed(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  // With no current item the text is empty.
  return item ? item->text().trimmed() : QString();
}

}  // namespace

const QStringList& NEWGETFONT::styleNames() {
  // The order is the Style order less one: row r holds style r + 1, so SETVALUES puts Bold (3) on
  // row 2 and LISTBOX3 relies on it.
  static const QStringList names{"Regular", "Italic", "Bold", "Bold Italic"};
  return names;
}

NEWGETFONT::NEWGETFONT(QWidget* owner) : gui::DIALOGWINDOW(owner) {
  setObjectName(QStringLiteral("NewGetFont"));
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  setFont(gui::DialogUnits::dialogFont());
  setWindowTitle(QStringLiteral("Font Selection"));
  setFixedSize(du.size(281, 209));

  LISTBOX1 = listBox(this, "LISTBOX1");
  du.place(LISTBOX1, 12, 26, 120, 148);
  LISTBOX1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FIXEDTEXT1 = label(this, "FIXEDTEXT1", QStringLiteral("Face:"));
  du.place(FIXEDTEXT1, 12, 3, 24, 11);
  PUSHBUTTON1 = pushButton(this, "PUSHBUTTON1", QStringLiteral("Color"));
  du.place(PUSHBUTTON1, 216, 99, 53, 12);
  LISTBOX2 = listBox(this, "LISTBOX2");
  du.place(LISTBOX2, 224, 26, 32, 60);
  FIXEDTEXT3 = label(this, "FIXEDTEXT3", QStringLiteral("Size:"));
  du.place(FIXEDTEXT3, 224, 3, 20, 11);

  QFont boxFont(QStringLiteral("Microsoft Sans Serif"), 8);
  // Each check box shows its own effect in its caption; the second family serves where the first
  // is not installed.
  boxFont.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans")});
  CHECKBOX1 = new QCheckBox(QStringLiteral("Underlined"), this);
  CHECKBOX1->setObjectName(QStringLiteral("CHECKBOX1"));
  QFont underlined = boxFont;
  underlined.setUnderline(true);
  CHECKBOX1->setFont(underlined);
  du.place(CHECKBOX1, 148, 97, 54, 11);
  CHECKBOX2 = new QCheckBox(QStringLiteral("Strikeout"), this);
  CHECKBOX2->setObjectName(QStringLiteral("CHECKBOX2"));
  QFont struck = boxFont;
  struck.setStrikeOut(true);
  CHECKBOX2->setFont(struck);
  du.place(CHECKBOX2, 148, 109, 56, 11);

  LISTBOX3 = listBox(this, "LISTBOX3");
  du.place(LISTBOX3, 148, 26, 60, 60);
  FIXEDTEXT4 = label(this, "FIXEDTEXT4", QStringLiteral("Style:"));
  du.place(FIXEDTEXT4, 148, 3, 23, 11);
  SINGLELINEEDIT1 = editBox(this, "SINGLELINEEDIT1");
  du.place(SINGLELINEEDIT1, 12, 14, 120, 12);
  SINGLELINEEDIT2 = editBox(this, "SINGLELINEEDIT2");
  du.place(SINGLELINEEDIT2, 224, 14, 30, 12);
  SINGLELINEEDIT3 = editBox(this, "SINGLELINEEDIT3");
  SINGLELINEEDIT3->setReadOnly(true);
  // The style box is only a display: the style changes through LISTBOX3 alone.
  SINGLELINEEDIT3->setFocusPolicy(Qt::NoFocus);
  {
    // Its own ground, the face colour of the dialog's buttons, tells it is only shown.
    QPalette pal = SINGLELINEEDIT3->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    SINGLELINEEDIT3->setPalette(pal);
  }
  du.place(SINGLELINEEDIT3, 148, 14, 60, 12);
  PUSHBUTTON2 = pushButton(this, "PUSHBUTTON2", QStringLiteral("&OK"));
  du.place(PUSHBUTTON2, 62, 186, 53, 12);
  PUSHBUTTON3 = pushButton(this, "PUSHBUTTON3", QStringLiteral("&Cancel"));
  du.place(PUSHBUTTON3, 165, 186, 53, 12);
  RICHEDIT1 = new richedit::RICHEDIT20(this, 114);
  RICHEDIT1->setObjectName(QStringLiteral("RICHEDIT1"));
  RICHEDIT1->SETEXSTYLE(richedit::WS_EX_CLIENTEDGE, true);
  RICHEDIT1->URLSET(false);
  du.place(RICHEDIT1, 139, 124, 130, 50);

  for (QListWidget* list : {LISTBOX1, LISTBOX2, LISTBOX3}) {
    // The viewport gets the list's mouse presses, so filtering it tells when a button is down on a
    // list.
    list->viewport()->installEventFilter(this);
    // A click decides on release (choosing the current item again counts too); the
    // keyboard moves the current item.
    connect(list, &QListWidget::itemClicked, this, [this, list] {
      // A click settles whatever the press moved, so the queued release check in eventFilter finds
      // nothing to pick a second time.
      moved_ = nullptr;
      LISTBOXSELECT(list);
    });
    connect(list, &QListWidget::currentRowChanged, this, [this, list] {
      // Rows set by the dialog itself (POSTINIT, quietly) are not the user's picks and set no
      // changed flag.
      if (quiet_) return;
      // While the button is down the current row follows the dragged mouse, so only the list is
      // noted and the pick waits for the click or the release.
      if (pressing_) moved_ = list;
      else LISTBOXSELECT(list);
    });
  }
  for (QLineEdit* edit : {SINGLELINEEDIT1, SINGLELINEEDIT2}) {
    edit->installEventFilter(this);
    // textEdited comes from typing only, not from setText, so SETVALUES writing the boxes starts
    // no search.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { EDITCHANGE(edit); });
  }
  for (QWidget* b : std::initializer_list<QWidget*>{PUSHBUTTON1, PUSHBUTTON2, PUSHBUTTON3}) {
    connect(static_cast<QPushButton*>(b), &QPushButton::clicked, this, [this, b] { BUTTONCLICK(b); });
  }
  for (QCheckBox* box : {CHECKBOX1, CHECKBOX2}) {
    // clicked comes only from the user, not from setChecked, so SETVALUES ticking the boxes sets
    // no changed flag.
    connect(box, &QCheckBox::clicked, this, [this, box] { BUTTONCLICK(box); });
  }

  tabOrder({"SINGLELINEEDIT1", "LISTBOX1", "LISTBOX3", "SINGLELINEEDIT2", "LISTBOX2", "CHECKBOX1", "CHECKBOX2", "PUSHBUTTON1", "RICHEDIT1", "PUSHBUTTON2", "PUSHBUTTON3"});
  POSTINIT();
}

NEWGETFONT::~NEWGETFONT() {
  // The boxes lose the focus as the dialog goes: that is no leaving of a box by the user.
  for (QLineEdit* edit : {SINGLELINEEDIT1, SINGLELINEEDIT2}) edit->removeEventFilter(this);
  for (QListWidget* list : {LISTBOX1, LISTBOX2, LISTBOX3}) list->viewport()->removeEventFilter(this);
}

void NEWGETFONT::POSTINIT() {
  // Filling the lists may move their current rows; quiet_ keeps that from counting as a pick.
  quiet_ = true;
  FILLAFONTS();
  LISTBOX1->addItems(installedFonts());
  LISTBOX2->addItems(fontSizeTexts());
  LISTBOX3->addItems(styleNames());
  quiet_ = false;
  // The sample text gets its format only when SETVALUES or a pick calls SETSAMPLE.
  RICHEDIT1->setPlainText(QStringLiteral("AaBbCcDd..."));
}

void NEWGETFONT::quietly(QListWidget* list, int row) {
  quiet_ = true;
  // A row of -1 leaves the list with no current item.
  list->setCurrentRow(row);
  quiet_ = false;
}

void NEWGETFONT::SETVALUES() {
  // A face that is not in the list leaves the row as it is, and the box then shows the current
  // item's text rather than CFACE.
  const int face = exactRow(LISTBOX1, fontListEntry(CFACE));
  if (face >= 0) quietly(LISTBOX1, face);
  if (LISTBOX1->currentItem()) SINGLELINEEDIT1->setText(currentTrimmed(LISTBOX1));

  // Styles 1 to 4 go to rows 0 to 3; any other NSTYLE, such as the default 0, leaves the list
  // where it is.
  if (NSTYLE >= Regular && NSTYLE <= BoldItalic) quietly(LISTBOX3, NSTYLE - 1);
  if (LISTBOX3->currentItem()) SINGLELINEEDIT3->setText(currentTrimmed(LISTBOX3));

  const QString size = QString::number(NSIZE);
  // The size box always shows NSIZE, but the list marks a row only when it reads exactly the same:
  // NSIZE 11 with no "11" row clears the current item.
  quietly(LISTBOX2, exactRow(LISTBOX2, size));
  SINGLELINEEDIT2->setText(size);

  CHECKBOX1->setChecked(LULIN);
  CHECKBOX2->setChecked(LSTKO);
  SETSAMPLE();
}

void NEWGETFONT::SETSAMPLE() {
  // Selecting everything makes the read below and the write at the end cover the whole sample.
  RICHEDIT1->selectAll();
  richedit::CHARFORMAT f = RICHEDIT1->charFormat(richedit::SCF_SELECTION);
  // With the full mask every field set here applies; effects restarts from zero, so no effect is
  // kept from the old format.
  f.mask = richedit::CFM_ALL;
  // The height is 20 times the point size: 12 points give 240.
  f.height = 20 * NSIZE;
  f.effects = 0;
  // BoldItalic (4) sets both bits; Regular (1) or an NSTYLE outside 1 to 4 sets neither.
  if (NSTYLE == Bold || NSTYLE == BoldItalic) f.effects |= richedit::CFE_BOLD;
  if (NSTYLE == Italic || NSTYLE == BoldItalic) f.effects |= richedit::CFE_ITALIC;
  if (LSTKO) f.effects |= richedit::CFE_STRIKEOUT;
  if (LULIN) f.effects |= richedit::CFE_UNDERLINE;
  // Masking keeps each channel in 0 to 255 by its low byte, so 300 becomes 44.
  f.colour = QColor(NRED & 255, NGREEN & 255, NBLUE & 255);
  f.charSet = 1;
  f.face = CFACE;
  RICHEDIT1->setCharFormat(f, richedit::SCF_SELECTION | richedit::SCF_WORD);
}

void NEWGETFONT::LISTBOXSELECT(QListWidget* list) {
  const QString text = currentTrimmed(list);
  if (list == LISTBOX1) {
    SINGLELINEEDIT1->setText(text);
    CFACE = text;
    LCFACE = true;
  } else if (list == LISTBOX3) {
    SINGLELINEEDIT3->setText(text);
    // Any other text, also an empty one, counts as Regular.
    NSTYLE = text == QLatin1String("Bold Italic") ? BoldItalic
             : text == QLatin1String("Italic")    ? Italic
             : text == QLatin1String("Bold")      ? Bold
                                                  : Regular;
    LCSTYLE = true;
  } else if (list == LISTBOX2) {
    SINGLELINEEDIT2->setText(text);
    NSIZE = sizeOfText(text);
    LCSIZE = true;
  } else {
    // A list that is not one of the three changes nothing and leaves the sample alone.
    return;
  }
  SETSAMPLE();
}

void NEWGETFONT::BUTTONCLICK(QWidget* button) {
  if (button == PUSHBUTTON1) {
    // The current colour is the one the question starts from.
    QColor colour(NRED & 255, NGREEN & 255, NBLUE & 255);
    // When the question returns false or gives an invalid colour, the values and LCCOLOR stay as
    // they were.
    if (gui::asker().colour(this, colour) && colour.isValid()) {
      // toRgb turns a colour held in another colour spec into its red, green and blue parts.
      const QColor rgb = colour.toRgb();
      NRED = rgb.red();
      NGREEN = rgb.green();
      NBLUE = rgb.blue();
      LCCOLOR = true;
      SETSAMPLE();
    }
  } else if (button == PUSHBUTTON2) {
    // 1 is the result the caller takes as OK; Cancel gives 0.
    done(1);
  } else if (button == PUSHBUTTON3) {
    done(0);
  } else if (button == CHECKBOX1) {
    LULIN = CHECKBOX1->isChecked();
    LCULIN = true;
    SETSAMPLE();
  } else if (button == CHECKBOX2) {
    LSTKO = CHECKBOX2->isChecked();
    LCSTKO = true;
    SETSAMPLE();
  }
}

void NEWGETFONT::EDITCHANGE(QLineEdit* edit) {
  // Only the face and size boxes have a list to follow.
  QListWidget* list = edit == SINGLELINEEDIT1 ? LISTBOX1 : edit == SINGLELINEEDIT2 ? LISTBOX2 : nullptr;
  if (!list) return;
  // Only the list moves, and quietly: CFACE and NSIZE take the text only when the box loses the
  // focus.
  const int row = prefixRow(list, edit->text().trimmed());
  if (row >= 0) quietly(list, row);
}

void NEWGETFONT::EDITFOCUSCHANGE(QLineEdit* edit) {
  if (edit == SINGLELINEEDIT1) {
    // Text that names no listed face still becomes CFACE. SETVALUES then redraws every control
    // from the values, and unlike a list pick it sets no changed flag.
    CFACE = SINGLELINEEDIT1->text().trimmed();
    SETVALUES();
  } else if (edit == SINGLELINEEDIT2) {
    NSIZE = sizeOfText(SINGLELINEEDIT2->text());
    SETVALUES();
  }
}

bool NEWGETFONT::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A quick second press arrives as a double click, and it too holds the pick back until the
    // button is released.
    case QEvent::MouseButtonDblClick: pressing_ = true; break;
    case QEvent::MouseButtonRelease:
      pressing_ = false;
      // A press dragged to another item ends without a click: the item it ends on is chosen.
      QMetaObject::invokeMethod(
          this,
          [this] {
            // The call is queued, so it runs after the view has handled the release and sent any
            // itemClicked, which clears moved_. Only a release with no click still finds moved_
            // set.
            if (QListWidget* list = moved_) {
              moved_ = nullptr;
              LISTBOXSELECT(list);
            }
          },
          Qt::QueuedConnection);
      break;
    case QEvent::FocusOut:
      // Only the face and size boxes take their value on leaving. The list viewports are watched
      // only for the mouse.
      if (watched == SINGLELINEEDIT1 || watched == SINGLELINEEDIT2) EDITFOCUSCHANGE(static_cast<QLineEdit*>(watched));
      break;
    default: break;
  }
  // No event is taken away: each one goes on to its widget.
  return QDialog::eventFilter(watched, event);
}

}  // namespace canvas
