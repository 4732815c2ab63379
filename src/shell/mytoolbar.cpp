#include "shell/mytoolbar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "richedit/richedit20.h"
#include "shell/designerwindow.h"
#include "shell/fontbox.h"
#include "shell/shellmenu.h"
#include "shell/standardshellwindow.h"
#include "shell/toolbarart.h"

namespace shell {

namespace {
// The designer commands, in the order they are registered on every rebuilt main menu. None is a
// visible item: the tool bar's buttons run them.
struct DesignerCommand {
  int id;
  const char* name;
  const char* caption;
};
constexpr DesignerCommand kDesignerCommands[] = {
    {13114, "TEXTJUSTIFY", "&Justify"},       {13113, "TEXTRIGHT", "&Right"},
    {13112, "TEXTCENTER", "&Center"},         {13111, "TEXTLEFT", "&Left"},
    {13110, "SELECTFONT", "&Select Font"},    {13115, "SAVE", "&Save changes"},
    {13117, "PRINTIT", "&Print"},             {13123, "FORMVIEW", "&Preview as printed"},
    {13121, "EDITLAYOUT", "Edit &Layout"},    {13122, "EDITFORM", "Edit &Form"},
    {13124, "EDITBACK", "Edit &Background"},  {13130, "FONTBOLD", "&Bold"},
    {13131, "FONTITALIC", "&Italic"},         {13132, "FONTUNDERLINE", "&Underline"},
    {13133, "FONTCOLOR", "&Color"},
};

const QString kSub = QStringLiteral("SUBTOOLBAR");

const char* const kTip = "stnTip";
}  // namespace

const QList<std::pair<int, QKeySequence>>& MYTOOLBAR::buttonKeys() {
  // Save and print as elsewhere on the desktop, the four modes in the order their buttons stand.
  static const QList<std::pair<int, QKeySequence>> keys = {
      {13115, QKeySequence(Qt::CTRL | Qt::Key_S)}, {13117, QKeySequence(Qt::CTRL | Qt::Key_P)},
      {13121, QKeySequence(Qt::CTRL | Qt::Key_1)}, {13122, QKeySequence(Qt::CTRL | Qt::Key_2)},
      {13124, QKeySequence(Qt::CTRL | Qt::Key_3)}, {13123, QKeySequence(Qt::CTRL | Qt::Key_4)}};
  return keys;
}

ToolButton::ToolButton(int id, QWidget* parent) : QToolButton(parent), id_(id) {
  setCheckable(true);
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
}

MYTOOLBAR::MYTOOLBAR(STANDARDSHELLWINDOW* shell) : QToolBar(shell), shell_(shell) {
  setObjectName(QStringLiteral("ShellToolBar"));
  setMovable(false);
  setFloatable(false);
  setIconSize({16, 16});
  ADDSUBTOOLBARBAND(MAINTOOLBAR, -1, 0);
}

void MYTOOLBAR::FLAT(bool on) {
  flat_ = on;
  for (QToolBar* t : std::as_const(parts_))
    if (t)
      for (QToolButton* b : t->findChildren<QToolButton*>()) b->setAutoRaise(on);
}

bool MYTOOLBAR::APPENDSEPARATOR(const QString& toolBar) {
  QToolBar* t = part(toolBar);
  if (!t) return false;
  placeItem(t, -1, 0);
  return true;
}

bool MYTOOLBAR::APPENDITEM(int id, const QIcon& picture, const QString& tip, const QString& toolBar) {
  QToolBar* t = part(toolBar);
  if (!t) return false;
  placeItem(t, -1, id, picture, tip);
  return true;
}

void MYTOOLBAR::placeItem(QToolBar* t, int before, int id, const QIcon& picture, const QString& tip) {
  const QList<QAction*> actions = t->actions();
  QAction* next = before >= 0 && before < actions.size() ? actions.at(before) : nullptr;
  if (id == 0) {
    if (next) t->insertSeparator(next);
    else t->addSeparator();
    return;
  }
  auto* b = new ToolButton(id, t);
  b->setIcon(picture);
  QString shown = tip;
  for (const auto& [button, key] : buttonKeys())
    if (button == id) shown += QStringLiteral(" (%1)").arg(key.toString(QKeySequence::NativeText));
  b->setToolTip(shown);
  b->setProperty(kTip, tip);
  b->setAutoRaise(flat_);
  b->setObjectName(QStringLiteral("button%1").arg(id));
  // The command of the main menu's item with this id runs in the active designer. The lookup
  // happens at the press: the menu may have been rebuilt since the button was made.
  connect(b, &QToolButton::clicked, this, [this, id] {
    if (!shell_) return;
    if (STANDARDSHELLMENU* menu = shell_->MENU())
      if (QAction* a = menu->item(id)) a->trigger();
  });
  // The action carries the id too, so that whoever reads the tool bar's actions (the designers'
  // mode status text) finds the item and its state.
  QAction* action = next ? t->insertWidget(next, b) : t->addWidget(b);
  action->setProperty("stnMenuId", id);
  b->setProperty("stnAction", QVariant::fromValue<QObject*>(action));
}

QToolBar* MYTOOLBAR::makePart(const QString& name, QWidget* parent) {
  auto* t = new QToolBar(parent);
  t->setObjectName(name.toUpper());
  t->setMovable(false);
  t->setFloatable(false);
  t->setIconSize({16, 16});
  t->setToolButtonStyle(Qt::ToolButtonIconOnly);
  parts_.insert(name.toUpper(), t);
  return t;
}

void MYTOOLBAR::insertBand(const Band& band, int position) {
  auto* holder = new QWidget(this);
  holder->setObjectName(QStringLiteral("band_") + band.name);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(4, 0, 4, 0);
  row->setSpacing(4);
  if (!band.text.isEmpty()) row->addWidget(new QLabel(band.text, holder));
  row->addWidget(band.child);
  if (position < 0 || position >= bands_.size()) {
    bandActions_.append(addWidget(holder));
    bands_.append(band);
  } else {
    bandActions_.insert(position, insertWidget(bandActions_.at(position), holder));
    bands_.insert(position, band);
  }
}

bool MYTOOLBAR::ADDBAND(const QString& name, QWidget* control, int position, std::optional<int> minWidth,
                        std::optional<int> minHeight, const QString& text) {
  if (!control || name.isEmpty()) return false;
  if (minWidth && minHeight) control->setMinimumSize(*minWidth, *minHeight);
  insertBand({name.toUpper(), text, control}, position);
  return true;
}

bool MYTOOLBAR::ADDSUBTOOLBARBAND(const QString& name, int position, int width, std::optional<bool> flat) {
  if (name.isEmpty() || parts_.contains(name.toUpper())) return false;
  QToolBar* t = makePart(name, this);
  if (width > 0) t->setMinimumWidth(width);
  if (flat) t->setProperty("flat", *flat);
  insertBand({name.toUpper(), {}, t}, position);
  return true;
}

QList<QToolBar*> MYTOOLBAR::partsFor(const QString& toolBar) const {
  if (toolBar.isEmpty()) {
    QList<QToolBar*> all;
    for (const Band& b : bands_)
      if (QToolBar* t = part(b.name)) all.append(t);
    // Then the tool bars that stand in no band.
    for (QToolBar* t : std::as_const(parts_))
      if (t && !all.contains(t)) all.append(t);
    return all;
  }
  if (QToolBar* t = part(toolBar)) return {t};
  return {};
}

ToolButton* MYTOOLBAR::button(int id, const QString& toolBar) const {
  for (QToolBar* t : partsFor(toolBar))
    for (ToolButton* b : t->findChildren<ToolButton*>())
      if (b->commandId() == id) return b;
  return nullptr;
}

namespace {
// The button and its action in the tool bar are enabled together.
void enableButton(ToolButton* b, bool on) {
  if (auto* a = qobject_cast<QAction*>(b->property("stnAction").value<QObject*>())) a->setEnabled(on);
  b->setEnabled(on);
}
}  // namespace

void MYTOOLBAR::ENABLEITEM(int id, const QString& toolBar) {
  if (ToolButton* b = button(id, toolBar)) enableButton(b, true);
}
void MYTOOLBAR::DISABLEITEM(int id, const QString& toolBar) {
  if (ToolButton* b = button(id, toolBar)) enableButton(b, false);
}
bool MYTOOLBAR::ISENABLED(int id, const QString& toolBar) const {
  const ToolButton* b = button(id, toolBar);
  return b && b->isEnabled();
}
void MYTOOLBAR::CLICKITEM(int id, const QString& toolBar) {
  if (ToolButton* b = button(id, toolBar)) b->setChecked(true);
}
void MYTOOLBAR::UNCLICKITEM(int id, const QString& toolBar) {
  if (ToolButton* b = button(id, toolBar)) b->setChecked(false);
}
bool MYTOOLBAR::ISCLICKED(int id, const QString& toolBar) const {
  const ToolButton* b = button(id, toolBar);
  return b && b->isChecked();
}

QList<MYTOOLBAR::Item> MYTOOLBAR::items(const QString& toolBar) const {
  QList<Item> list;
  const QToolBar* t = part(toolBar);
  if (!t) return list;
  for (QAction* a : t->actions()) {
    if (a->isSeparator()) {
      list.append(Item{0, {}});
    } else if (auto* b = qobject_cast<ToolButton*>(t->widgetForAction(a))) {
      list.append(Item{b->commandId(), b->property(kTip).toString()});
    }
  }
  return list;
}

namespace {

// The keys go back from a font box to the designer it served, where the user works in it, once
// the list has closed and its window no longer holds the keyboard; not when another window, or
// another program, has taken them meanwhile.
void keysBackToDesigner(STANDARDSHELLWINDOW& shell) {
  // The list's own window may count as the active one while it closes, and a moment after.
  const auto ours = [&shell](const QWidget* w) { return w == &shell || (w && w->windowType() == Qt::Popup); };
  if (!ours(QApplication::activeWindow())) return;
  QMetaObject::invokeMethod(
      &shell,
      [&shell, ours, guard = QPointer<STANDARDSHELLWINDOW>(&shell), active = QPointer<QWidget>(shell.OACTIVE)] {
        auto* designer = qobject_cast<DesignerWindow*>(active.data());
        const QWidget* now = QApplication::activeWindow();
        if (!guard || !designer || (now && !ours(now))) return;
        shell.activateWindow();
        designer->takeKeys();
      },
      Qt::QueuedConnection);
}

}  // namespace

void MYTOOLBAR::boxNotify(QComboBox* sender, int code) {
  STANDARDSHELLWINDOW* s = shell_;
  if (!s || !sender) return;
  auto* face = s->O_FACECB.data();
  auto* size = s->O_SIZECB.data();
  const bool fromBox = sender == static_cast<QComboBox*>(face) || sender == static_cast<QComboBox*>(size);
  switch (code) {
    case CBN_DROPDOWN: {
      if (!fromBox) return;
      // By the box's right end, just below the tool bar.
      const QPoint right = sender->mapTo(s, QPoint(sender->width(), 0));
      const int below = mapTo(s, QPoint(0, height())).y();
      s->FONTSHOW(QPoint(right.x(), below), s->SFACE, s->NPTS);
      return;
    }
    case CBN_CLOSEUP:
      if (FONTSAMPLE* sample = s->OFONTSHOW.data()) {
        s->OFONTSHOW = nullptr;
        sample->hide();
        sample->deleteLater();
      }
      [[fallthrough]];
    case CBN_SELENDCANCEL:
      // Chosen from or not (Escape), the box has done its work.
      if (fromBox) keysBackToDesigner(*s);
      return;
    case CBN_SELENDOK: {
      s->NPTS = size ? sizeOfText(size->CURRENTITEM()) : 0;
      s->SFACE = face ? face->CURRENTITEM().trimmed() : QString();
      if (sender == static_cast<QComboBox*>(face)) s->CHECKFONT(1);
      else if (sender == static_cast<QComboBox*>(size)) s->CHECKFONT(2);
      keysBackToDesigner(*s);
      return;
    }
    default: return;
  }
}

// ---- the shell's side ----------------------------------------------------------------------

MYTOOLBAR* STANDARDSHELLWINDOW::shellToolBar() const { return ensureToolBar(); }
QToolBar* STANDARDSHELLWINDOW::TOOLBAR() const { return ensureToolBar(); }

MYTOOLBAR* STANDARDSHELLWINDOW::ensureToolBar() const {
  // Not while the window goes: the designers closing with it need no new bar.
  if (!toolBar_ && !destroying_) const_cast<STANDARDSHELLWINDOW*>(this)->buildToolBar();
  return qobject_cast<MYTOOLBAR*>(toolBar_);
}

void STANDARDSHELLWINDOW::registerDesignerCommands(STANDARDSHELLMENU* menu) {
  for (const DesignerCommand& c : kDesignerCommands) {
    auto* a = new QAction(QString::fromLatin1(c.caption), menu);
    menu->registerItem(a, c.id, QString::fromLatin1(c.name));
  }
}

void STANDARDSHELLWINDOW::buildToolBar() {
  auto* bar = new MYTOOLBAR(this);
  bar->APPENDSEPARATOR();
  bar->APPENDITEM(13115, stockPicture(4), QStringLiteral("Save Changes"));
  bar->APPENDITEM(13117, stockPicture(5), QStringLiteral("Print"));
  bar->APPENDSEPARATOR();
  bar->APPENDITEM(13121, stripIcon(4), QStringLiteral("Select object"));
  bar->APPENDITEM(13122, stripIcon(3), QStringLiteral("Edit Text"));
  bar->APPENDITEM(13124, stripIcon(8), QStringLiteral("Select background"));
  bar->APPENDITEM(13123, stripIcon(5), QStringLiteral("Preview"));
  bar->APPENDSEPARATOR();

  // The new tool bar takes the old one's place. The old one may be running the press that led
  // here (a save), so it goes once that handler has returned.
  if (toolBar_) {
    removeToolBar(toolBar_);
    toolBar_->hide();
    toolBar_->deleteLater();
  }
  toolBar_ = bar;
  addToolBar(Qt::TopToolBarArea, bar);

  auto* face = new CBSPECIAL(this, bar, 4711);
  O_FACECB = face;
  face->TOOLTIPTEXT(QStringLiteral("Font name"));
  canvas::FILLAFONTS();
  face->FILLUSING(canvas::installedFonts());
  auto* size = new CBSPECIALSIZE(this, bar, 4712);
  O_SIZECB = size;
  size->TOOLTIPTEXT(QStringLiteral("Font size"));
  size->FILLUSING(fontSizeTexts());
  bar->ADDBAND(QStringLiteral("FNAME"), face, -1, 156, 22, QStringLiteral("Font:"));
  bar->ADDBAND(QStringLiteral("FSIZE"), size, -1, 40, 22, QStringLiteral("size:"));

  bar->ADDSUBTOOLBARBAND(kSub, -1, 250, true);
  bar->APPENDSEPARATOR(kSub);
  bar->APPENDITEM(13133, stockPicture(85), QStringLiteral("Color"), kSub);
  bar->APPENDITEM(13130, stockPicture(8), QStringLiteral("Bold"), kSub);
  bar->APPENDITEM(13131, stockPicture(9), QStringLiteral("Italic"), kSub);
  bar->APPENDITEM(13132, stockPicture(10), QStringLiteral("Underline"), kSub);
  bar->APPENDSEPARATOR(kSub);
  bar->APPENDITEM(13111, stockPicture(21), QStringLiteral("Left Align Text"), kSub);
  bar->APPENDITEM(13112, stockPicture(22), QStringLiteral("Center Text"), kSub);
  bar->APPENDITEM(13113, stockPicture(23), QStringLiteral("Right Align Text"), kSub);
  bar->APPENDITEM(13114, stockPicture(24), QStringLiteral("Justify Text"), kSub);

  bar->FLAT(true);
  bar->hide();
}

void STANDARDSHELLWINDOW::CHECKFONT(int code) {
  auto* designer = qobject_cast<DesignerWindow*>(OACTIVE.data());
  if (!designer || !designer->answers(QStringLiteral("RTFSETFONT"))) return;
  auto* edit = qobject_cast<richedit::RICHEDIT20*>(designer->selectedControl());
  if (!edit) return;
  designer->RTFSETFONT(edit, code);
}

void STANDARDSHELLWINDOW::applyFontChange(richedit::RICHEDIT20& edit, int code) const {
  using namespace richedit;
  CHARFORMAT f;
  switch (code) {
    case 1: f.mask = CFM_FACE; f.face = SFACE.trimmed(); break;
    case 2: f.mask = CFM_SIZE; f.height = 20 * NPTS; break;
    case 3: f.mask = CFM_COLOR; f.colour = QColor(NRED & 255, NGREEN & 255, NBLUE & 255); break;
    case 4: f.mask = CFM_BOLD; f.effects = LBOLD ? CFE_BOLD : 0; break;
    case 5: f.mask = CFM_ITALIC; f.effects = LITALIC ? CFE_ITALIC : 0; break;
    case 6: f.mask = CFM_UNDERLINE; f.effects = LUNDERLINE ? CFE_UNDERLINE : 0; break;
    default: return;
  }
  // A size of nothing would make the text vanish; such a choice is no size.
  if (code == 2 && NPTS <= 0) return;
  edit.setCharFormat(f, SCF_SELECTION);
}

void STANDARDSHELLWINDOW::SETFONTINFO() {
  MYTOOLBAR* bar = shellToolBar();  // it holds the boxes
  // The size in full: the two-character field the boxes were designed for would cut 100 and more.
  if (O_SIZECB) O_SIZECB->CURRENTITEM(QString::number(NPTS));
  if (O_FACECB) O_FACECB->CURRENTITEM(fontListEntry(SFACE));
  if (!bar) return;
  const std::pair<int, bool> effects[] = {{13130, LBOLD}, {13131, LITALIC}, {13132, LUNDERLINE}};
  for (const auto& [id, on] : effects) {
    if (on) bar->CLICKITEM(id, kSub);
    else bar->UNCLICKITEM(id, kSub);
  }
}

void STANDARDSHELLWINDOW::SETALIGNMENT() {
  MYTOOLBAR* bar = shellToolBar();
  if (!bar) return;
  const std::pair<int, int> buttons[] = {{1, 13111}, {2, 13113}, {3, 13112}, {4, 13114}};
  for (const auto& [align, id] : buttons) {
    if (NALIGN == align) bar->CLICKITEM(id, kSub);
    else bar->UNCLICKITEM(id, kSub);
  }
}

void STANDARDSHELLWINDOW::FONTSHOW(const QPoint& point, const QString& face, int points) {
  if (!OFONTSHOW) OFONTSHOW = new FONTSAMPLE(this);
  OFONTSHOW->move(point);
  OFONTSHOW->FONTSET(face.trimmed(), points);
  OFONTSHOW->show();
  OFONTSHOW->raise();
}

}  // namespace shell
