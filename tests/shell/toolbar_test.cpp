// The shell's tool bar: its buttons and bands, the commands its buttons run, the text format it
// mirrors, the font boxes and their sample, and its rebuild from inside its own button.

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <algorithm>
#include <gtest/gtest.h>

#include "canvas/multirich.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "richedit/richedit20.h"
#include "shell/designerwindow.h"
#include "shell/fontbox.h"
#include "shell/myoldtoolbar.h"
#include "shell/mytoolbar.h"
#include "shell/shellapp.h"
#include "shell/shellmenu.h"
#include "shell/standardshellwindow.h"
#include "shell/toolbarart.h"
#include "support/testutil.h"

using namespace shell;

namespace {

// A bookmark designer with one rich-text block; it answers the tool bar's commands.
class TextDesigner : public DesignerWindow {
 public:
  TextDesigner(STANDARDSHELLWINDOW* owner, const QString& parameter) : DesignerWindow(owner, "BOOKMARKS", parameter) {
    resize(300, 200);
    block = new canvas::MULTIRICH(this, 4001, QPoint(10, 10), QSize(200, 100));
    picture = new QLabel(this);
    CFORMAT = "BK01";
    layoutChosen();
    finishOpening("Party");
  }
  canvas::MULTIRICH* block = nullptr;
  QLabel* picture = nullptr;
  QPointer<QWidget> OSELEDIT;
  QWidget* selectedControl() const override { return OSELEDIT.data(); }
  QStringList ran;                  // commands run, in order
  QList<int> fontCodes;             // RTFSETFONT codes
  bool boldWasPressed = false;      // the Bold button's state when FONTBOLD began
  bool answersRtf = true;

  bool answers(const QString& name) const override {
    const QString n = name.toUpper();
    if (n == "RTFSETFONT") return answersRtf;
    return QStringList{"PRINTIT", "SAVE", "FONTBOLD", "EDITFORM"}.contains(n);
  }
  bool perform(const QString& name) override {
    const QString n = name.toUpper();
    if (!answers(n)) return false;
    ran << n;
    MYTOOLBAR* bar = owner()->shellToolBar();
    if (n == "FONTBOLD") {
      // If pressed then release, else press.
      boldWasPressed = bar->ISCLICKED(13130, "SUBTOOLBAR");
      if (boldWasPressed) bar->UNCLICKITEM(13130, "SUBTOOLBAR");
      else bar->CLICKITEM(13130, "SUBTOOLBAR");
    } else if (n == "SAVE") {
      owner()->GETLAST5();
      owner()->shellToolBar()->show();
    }
    return true;
  }
  void RTFSETFONT(QWidget* control, int code) override {
    fontCodes << code;
    DesignerWindow::RTFSETFONT(control, code);
  }
};

class ToolBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files::setDataFolder(dir.path() + "/");
    registerDesigner("BOOKMARKS", [this](STANDARDSHELLWINDOW* o, const QString& p) {
      designer = new TextDesigner(o, p);
      return designer.data();
    });
    shell = new STANDARDSHELLWINDOW(&app);
    shell->resize(900, 600);
    shell->show();
  }
  void TearDown() override {
    delete shell;
    registerDesigner("BOOKMARKS", {});
  }
  MYTOOLBAR* bar() const { return shell->shellToolBar(); }
  TextDesigner* open() {
    shell->openByCommand("OPENBOOKMARKS");
    shell->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(designer->parentWidget()));
    shell->OACTIVE = designer.data();
    return designer;
  }
  void press(int id) { QTest::mouseClick(bar()->button(id), Qt::LeftButton); }
  QList<int> pressed() const {
    QList<int> ids;
    for (const auto& item : bar()->items("SUBTOOLBAR"))
      if (item.id && bar()->ISCLICKED(item.id)) ids << item.id;
    return ids;
  }
  QTemporaryDir dir;
  APP app;
  STANDARDSHELLWINDOW* shell = nullptr;
  QPointer<TextDesigner> designer;
};

using Items = QList<MYTOOLBAR::Item>;

TEST_F(ToolBarTest, HasTheButtonsBandsAndBoxesInOrderHiddenUntilADesignerShowsIt) {
  ASSERT_NE(bar(), nullptr);
  EXPECT_FALSE(bar()->isVisible());
  EXPECT_EQ(bar()->items(), Items({{0, ""},
                                   {13115, "Save Changes"},
                                   {13117, "Print"},
                                   {0, ""},
                                   {13121, "Select object"},
                                   {13122, "Edit Text"},
                                   {13124, "Select background"},
                                   {13123, "Preview"},
                                   {0, ""}}));
  EXPECT_EQ(bar()->items("SUBTOOLBAR"), Items({{0, ""},
                                               {13133, "Color"},
                                               {13130, "Bold"},
                                               {13131, "Italic"},
                                               {13132, "Underline"},
                                               {0, ""},
                                               {13111, "Left Align Text"},
                                               {13112, "Center Text"},
                                               {13113, "Right Align Text"},
                                               {13114, "Justify Text"}}));
  QStringList bands;
  for (const auto& b : bar()->bands()) bands << b.name + ':' + b.text;
  EXPECT_EQ(bands, QStringList({"MAINTOOLBAR:", "FNAME:Font:", "FSIZE:size:", "SUBTOOLBAR:"}));
  EXPECT_EQ(bar()->bands()[1].child, shell->O_FACECB.data());
  EXPECT_EQ(bar()->bands()[2].child, shell->O_SIZECB.data());
  EXPECT_GE(shell->O_FACECB->minimumWidth(), 156);
  EXPECT_GE(bar()->part("SUBTOOLBAR")->minimumWidth(), 250);

  // The boxes: ids, tips and lists; no current item.
  EXPECT_EQ(shell->O_FACECB->controlId(), 4711);
  EXPECT_EQ(shell->O_SIZECB->controlId(), 4712);
  EXPECT_EQ(shell->O_FACECB->toolTip(), "Font name");
  EXPECT_EQ(shell->O_SIZECB->toolTip(), "Font size");
  QStringList sizes;
  for (int i = 0; i < shell->O_SIZECB->count(); ++i) sizes << shell->O_SIZECB->itemText(i);
  EXPECT_EQ(sizes.join(' '), "5 6 7 8 9 10 11 12 13 14 15 16 17 18 20 22 24 26 28 30 32 36 40 48 60 72");
  ASSERT_GT(shell->O_FACECB->count(), 0);
  EXPECT_GE(shell->O_FACECB->findText(fontListEntry("Liberation Sans")), 0);
  for (int i = 0; i < shell->O_FACECB->count(); ++i) {
    EXPECT_EQ(shell->O_FACECB->itemText(i).size(), 40);
    if (i) { EXPECT_LE(shell->O_FACECB->itemText(i - 1).toUpper(), shell->O_FACECB->itemText(i).toUpper()); }
  }
  EXPECT_EQ(shell->O_SIZECB->CURRENTITEM(), "");
  EXPECT_TRUE(pressed().isEmpty());

  // A designer shows it; closing the last one hides it again.
  open();
  EXPECT_TRUE(bar()->isVisible());
  delete designer->parentWidget();
  EXPECT_FALSE(bar()->isVisible());
}

TEST_F(ToolBarTest, IsMadeOnlyWhenFirstNeededAndThenShowsTheFormatAlreadyMirrored) {
  // Starting, and rebuilding the menu, make no tool bar: only a designer needs one.
  EXPECT_TRUE(shell->findChildren<MYTOOLBAR*>().isEmpty());
  shell->GETLAST5();
  EXPECT_TRUE(shell->findChildren<MYTOOLBAR*>().isEmpty());
  EXPECT_EQ(shell->O_FACECB, nullptr);
  // A format mirrored before there is a bar shows in the boxes of the bar it makes.
  shell->NPTS = 12;
  shell->SFACE = "Arial";
  shell->LBOLD = true;
  shell->SETFONTINFO();
  ASSERT_EQ(shell->findChildren<MYTOOLBAR*>().size(), 1);
  EXPECT_EQ(shell->O_SIZECB->CURRENTITEM(), "12");
  EXPECT_EQ(shell->O_FACECB->CURRENTITEM(), fontListEntry("Arial"));
  EXPECT_EQ(pressed(), QList<int>({13130}));
  EXPECT_FALSE(bar()->isVisible());
  // That bar is the one a designer shows.
  MYTOOLBAR* made = bar();
  open();
  EXPECT_EQ(bar(), made);
  EXPECT_TRUE(made->isVisible());
}

TEST_F(ToolBarTest, ButtonsRunTheActiveDesignersCommandsAndChangeStateOnlyThroughThem) {
  TextDesigner* d = open();
  press(13117);
  press(13122);
  EXPECT_EQ(d->ran, QStringList({"PRINTIT", "EDITFORM"}));
  // A mode button is not left pressed by the click itself.
  EXPECT_FALSE(bar()->ISCLICKED(13122));

  press(13130);
  EXPECT_FALSE(d->boldWasPressed) << "the click must not toggle before the command runs";
  EXPECT_TRUE(bar()->ISCLICKED(13130, "SUBTOOLBAR"));
  press(13130);
  EXPECT_TRUE(d->boldWasPressed);
  EXPECT_FALSE(bar()->ISCLICKED(13130, "SUBTOOLBAR"));

  // Enabling and disabling by id; ids without a button change nothing and do not fail.
  bar()->DISABLEITEM(13121);
  EXPECT_FALSE(bar()->ISENABLED(13121));
  bar()->ENABLEITEM(13121);
  EXPECT_TRUE(bar()->ISENABLED(13121));
  for (int id : {13110, 13119, 13125}) {
    bar()->DISABLEITEM(id);
    bar()->CLICKITEM(id);
    EXPECT_FALSE(bar()->ISENABLED(id));
  }
  // The designer command ids are on the menu, under their methods, with no visible item.
  EXPECT_EQ(STANDARDSHELLMENU::nameOf(shell->MENU()->item(13110)), "SELECTFONT");
  EXPECT_EQ(shell->MENU()->item(13123)->text(), "&Preview as printed");
  EXPECT_TRUE(shell->MENU()->item(13115)->associatedObjects().isEmpty());
}

TEST_F(ToolBarTest, ASaveOnTheToolBarRebuildsItFromInsideItsOwnButton) {
  TextDesigner* d = open();
  bar()->CLICKITEM(13112, "SUBTOOLBAR");
  bar()->DISABLEITEM(13121);
  QPointer<MYTOOLBAR> old = bar();
  press(13115);
  EXPECT_EQ(d->ran, QStringList({"SAVE"}));
  ASSERT_FALSE(old.isNull());
  EXPECT_NE(bar(), old.data());
  EXPECT_FALSE(old->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old.isNull());
  // Shown again by the designer, with nothing pressed or disabled by the rebuild.
  EXPECT_TRUE(bar()->isVisible());
  EXPECT_TRUE(pressed().isEmpty());
  EXPECT_TRUE(bar()->ISENABLED(13121));
  press(13117);
  EXPECT_EQ(d->ran.last(), "PRINTIT");
}

TEST_F(ToolBarTest, MirrorsTheCaretsFormat) {
  TextDesigner* d = open();
  d->block->setPlainText("Centred line");
  d->block->selectAll();
  richedit::CHARFORMAT f;
  f.mask = richedit::CFM_FACE | richedit::CFM_SIZE;
  f.face = "Arial";
  f.height = 240;
  d->block->setCharFormat(f, richedit::SCF_SELECTION);
  d->block->setALIGNMENT(richedit::PFA_CENTER);
  QTextCursor caret = d->block->textCursor();
  caret.setPosition(4);
  d->block->setTextCursor(caret);

  d->block->FORMATNOTIFY();
  EXPECT_EQ(shell->O_SIZECB->CURRENTITEM(), "12");
  EXPECT_EQ(shell->O_SIZECB->currentIndex(), shell->O_SIZECB->findText("12"));
  EXPECT_EQ(shell->O_FACECB->CURRENTITEM(), fontListEntry("Arial"));
  // Shown as a listed face, though here it is drawn by a stand-in.
  EXPECT_EQ(shell->O_FACECB->currentIndex(), shell->O_FACECB->findText(fontListEntry("Arial")));
  EXPECT_GE(shell->O_FACECB->currentIndex(), 0);
  EXPECT_EQ(pressed(), QList<int>({13112}));

  // Bold, italic and underline follow their flags; alignments 1 to 4 each press one button.
  shell->LBOLD = true;
  shell->LUNDERLINE = true;
  shell->SETFONTINFO();
  EXPECT_EQ(pressed(), QList<int>({13130, 13132, 13112}));
  const std::pair<int, QList<int>> alignments[] = {{1, {13111}}, {2, {13113}}, {3, {13112}}, {4, {13114}}, {0, {}}};
  shell->LBOLD = shell->LUNDERLINE = false;
  shell->SETFONTINFO();
  for (const auto& [align, ids] : alignments) {
    shell->NALIGN = align;
    shell->SETALIGNMENT();
    EXPECT_EQ(pressed(), ids) << align;
  }

  // Sizes of 100 points and more are shown in full; a face not installed is shown as it is.
  shell->NPTS = 144;
  shell->SFACE = " No Such Face ";
  shell->SETFONTINFO();
  EXPECT_EQ(shell->O_SIZECB->CURRENTITEM(), "144");
  EXPECT_EQ(shell->O_FACECB->CURRENTITEM(), fontListEntry("No Such Face"));

  // The format lives in the shell: a rebuild keeps it, and shows it again on request.
  shell->GETLAST5();
  shell->SETFONTINFO();
  EXPECT_EQ(shell->O_SIZECB->CURRENTITEM(), "144");
}

TEST_F(ToolBarTest, AClickInABlocksBoldTextShowsItsFormatInTheShell) {
  TextDesigner* d = open();
  d->block->setPlainText("small Large");
  QTextCursor c(d->block->document());
  c.setPosition(6);
  c.setPosition(11, QTextCursor::KeepAnchor);
  d->block->setTextCursor(c);
  richedit::CHARFORMAT f;
  f.mask = richedit::CFM_SIZE | richedit::CFM_BOLD;
  f.height = 280;
  f.effects = richedit::CFE_BOLD;
  d->block->setCharFormat(f, richedit::SCF_SELECTION);
  c.setPosition(8);
  QTest::mouseClick(d->block->viewport(), Qt::LeftButton, {}, d->block->viewportCursorRect(c).center());
  EXPECT_EQ(shell->NPTS, 14);
  EXPECT_TRUE(shell->LBOLD);
  EXPECT_EQ(shell->NALIGN, 1);
  EXPECT_EQ(shell->O_SIZECB->CURRENTITEM(), "14");
  EXPECT_EQ(pressed(), QList<int>({13130, 13111}));
}

TEST_F(ToolBarTest, ChoosingASizeChangesTheSelectedTextOnce) {
  TextDesigner* d = open();
  d->block->setPlainText("Hello world");
  QTextCursor c = d->block->textCursor();
  c.setPosition(0);
  c.setPosition(5, QTextCursor::KeepAnchor);
  d->block->setTextCursor(c);
  d->OSELEDIT = d->block;
  shell->SFACE = "Arial";
  shell->O_FACECB->CURRENTITEM(fontListEntry("Arial"));
  // The user works in the shell's window: the keys come back there.
  shell->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(shell));

  CBSPECIALSIZE* box = shell->O_SIZECB;
  box->showPopup();
  QAbstractItemView* list = box->view();
  const QModelIndex fourteen = box->model()->index(box->findText("14"), 0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(fourteen).center());
  QCoreApplication::processEvents();

  EXPECT_EQ(d->fontCodes, QList<int>({2}));
  EXPECT_EQ(shell->NPTS, 14);
  EXPECT_EQ(shell->SFACE, "Arial");
  EXPECT_EQ(d->block->charFormat(richedit::SCF_SELECTION).height, 280);
  c.setPosition(7);
  d->block->setTextCursor(c);
  EXPECT_NE(d->block->charFormat(richedit::SCF_SELECTION).height, 280) << "only the selection changes";

  EXPECT_TRUE(d->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == d)
      << "the focus goes back to the designer";

  // A face choice sends code 1.
  shell->O_FACECB->setCurrentIndex(shell->O_FACECB->findText(fontListEntry("Liberation Serif")));
  emit shell->O_FACECB->activated(shell->O_FACECB->currentIndex());
  EXPECT_EQ(d->fontCodes, QList<int>({2, 1}));
  EXPECT_EQ(shell->SFACE, "Liberation Serif");

  // Nothing is applied with a picture selected, without a designer that answers, or with none.
  d->OSELEDIT = d->picture;
  shell->CHECKFONT(2);
  d->OSELEDIT = d->block;
  d->answersRtf = false;
  shell->CHECKFONT(2);
  d->answersRtf = true;
  shell->OACTIVE = nullptr;
  shell->CHECKFONT(2);
  EXPECT_EQ(d->fontCodes, QList<int>({2, 1}));
}

TEST_F(ToolBarTest, TheSampleFollowsAnOpenListAndGoesWhenItCloses) {
  open();
  shell->SFACE = "Liberation Sans";
  shell->NPTS = 10;
  CBSPECIAL* face = shell->O_FACECB;
  for (int round = 0; round < 2; ++round) {
    face->showPopup();
    ASSERT_TRUE(shell->OFONTSHOW) << round;
    FONTSAMPLE* sample = shell->OFONTSHOW;
    EXPECT_TRUE(sample->isVisible());
    EXPECT_EQ(sample->sample()->toPlainText(), "AaBbCc...");
    EXPECT_EQ(sample->sample()->charFormat(richedit::SCF_ALL).face, "Liberation Sans");
    EXPECT_EQ(sample->sample()->charFormat(richedit::SCF_ALL).height, 200);
    // By the box's right end, below the tool bar.
    const QPoint right = face->mapTo(shell, QPoint(face->width(), 0));
    EXPECT_EQ(sample->pos().x(), right.x());
    EXPECT_EQ(sample->pos().y(), bar()->mapTo(shell, QPoint(0, bar()->height())).y());

    // Moving the highlight shows that face at the current size.
    const int serif = face->findText(fontListEntry("Liberation Serif"));
    emit face->highlighted(serif);
    EXPECT_EQ(sample->sample()->charFormat(richedit::SCF_ALL).face, "Liberation Serif");
    face->hidePopup();
    EXPECT_FALSE(shell->OFONTSHOW);
  }
  // The size box samples the current face at the highlighted size; 0 means 12.
  CBSPECIALSIZE* size = shell->O_SIZECB;
  size->showPopup();
  emit size->highlighted(size->findText("36"));
  EXPECT_EQ(shell->OFONTSHOW->sample()->charFormat(richedit::SCF_ALL).height, 720);
  EXPECT_EQ(shell->OFONTSHOW->sample()->charFormat(richedit::SCF_ALL).face, "Liberation Sans");
  size->hidePopup();
  shell->FONTSHOW({0, 0}, "Liberation Sans", 0);
  EXPECT_EQ(shell->OFONTSHOW->sample()->charFormat(richedit::SCF_ALL).height, 240);
  EXPECT_EQ(sizeOfText("abc"), 0);
  EXPECT_EQ(sizeOfText(" 14 "), 14);
}

TEST_F(ToolBarTest, TheFaceBoxShowsTheNameFromItsStartAndItsListShowsEveryNameWhole) {
  open();
  CBSPECIAL* face = shell->O_FACECB;
  face->setEnabled(true);
  QLineEdit* edit = face->lineEdit();
  // What the user sees: ink from the edit's left margin as far as the name (or the edit) goes;
  // an edit scrolled to the blanks behind the name shows none, or only the name's end.
  const auto expectShown = [&](const QString& name, const char* how) {
    QCoreApplication::processEvents();
    const auto [first, last] = testutil::inkColumns(face->grab(edit->geometry()).toImage());
    ASSERT_GE(first, 0) << how << " " << name.toStdString() << ": the box looks empty";
    EXPECT_LE(first, 8) << how;
    const int want = std::min(edit->fontMetrics().horizontalAdvance(name), edit->width() - first - 2);
    EXPECT_GE(last - first + 1, want - 4) << how << " " << name.toStdString();
  };
  for (const char* name : {"Courier New", "Liberation Sans", "Liberation Sans"}) {
    shell->SFACE = name;
    shell->SETFONTINFO();
    expectShown(name, "mirrored");
  }
  face->showPopup();
  QAbstractItemView* list = face->view();
  const QModelIndex serif = face->model()->index(face->findText(fontListEntry("Liberation Serif")), 0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(serif).center());
  expectShown("Liberation Serif", "picked");

  // The list's longest name is drawn whole, however many blanks follow it.
  face->showPopup();
  int longest = 0;
  for (int i = 1; i < face->count(); ++i)
    if (list->fontMetrics().horizontalAdvance(face->itemText(i).trimmed()) >
        list->fontMetrics().horizontalAdvance(face->itemText(longest).trimmed()))
      longest = i;
  ASSERT_NE(longest, face->currentIndex());  // a highlighted row is light on dark
  const QModelIndex row = face->model()->index(longest, 0);
  list->scrollTo(row);
  const auto [first, last] = testutil::inkColumns(list->viewport()->grab(list->visualRect(row)).toImage());
  EXPECT_GE(last - first + 1, list->fontMetrics().horizontalAdvance(face->itemText(longest).trimmed()) - 3)
      << face->itemText(longest).trimmed().toStdString();
  face->hidePopup();
}

TEST_F(ToolBarTest, EachFontChangeAppliesItsOnePropertyToTheSelection) {
  TextDesigner* d = open();
  d->block->setPlainText("Hello world");
  const QString before = d->block->VALUE();
  QTextCursor c = d->block->textCursor();
  c.setPosition(6);
  c.setPosition(11, QTextCursor::KeepAnchor);
  d->block->setTextCursor(c);
  shell->SFACE = " Liberation Mono ";
  shell->NPTS = 30;
  shell->NRED = 10;
  shell->NGREEN = 20;
  shell->NBLUE = 30;
  shell->LBOLD = shell->LITALIC = shell->LUNDERLINE = true;
  const auto format = [&] { return d->block->charFormat(richedit::SCF_SELECTION); };
  d->RTFSETFONT(d->block, 1);
  EXPECT_EQ(format().face, "Liberation Mono");
  EXPECT_NE(format().height, 600);
  EXPECT_EQ(d->block->CTEXT, before);
  d->RTFSETFONT(d->block, 2);
  EXPECT_EQ(format().height, 600);
  EXPECT_EQ(format().effects & richedit::CFE_BOLD, 0u);
  d->RTFSETFONT(d->block, 3);
  EXPECT_EQ(format().colour, QColor(10, 20, 30));
  const std::pair<int, unsigned> effects[] = {{4, richedit::CFE_BOLD}, {5, richedit::CFE_ITALIC}, {6, richedit::CFE_UNDERLINE}};
  for (const auto& [code, bit] : effects) {
    d->RTFSETFONT(d->block, code);
    EXPECT_NE(format().effects & bit, 0u) << code;
  }
  shell->LITALIC = false;
  d->RTFSETFONT(d->block, 5);
  EXPECT_EQ(format().effects & richedit::CFE_ITALIC, 0u);
  EXPECT_NE(format().effects & richedit::CFE_BOLD, 0u);
  // The rest of the text is untouched; a picture is no text to format.
  c.setPosition(1);
  d->block->setTextCursor(c);
  EXPECT_NE(format().face, "Liberation Mono");
  d->RTFSETFONT(d->picture, 2);
}

TEST(ToolBarBands, BandsGoWhereTheyAreToldAndTakeAMinimumOnlyWithBothMeasures) {
  MYTOOLBAR bar(nullptr);
  auto* a = new QLabel("a");
  auto* b = new QLabel("b");
  auto* c = new QLabel("c");
  EXPECT_TRUE(bar.ADDBAND("A", a, -1, 80, 20, "First:"));
  EXPECT_TRUE(bar.ADDBAND("B", b, 0, 80));
  EXPECT_TRUE(bar.ADDBAND("C", c, 99));
  EXPECT_TRUE(bar.ADDSUBTOOLBARBAND("EXTRA"));
  EXPECT_FALSE(bar.ADDSUBTOOLBARBAND("EXTRA")) << "one tool bar of a name";
  EXPECT_FALSE(bar.ADDBAND("D", nullptr));
  QStringList names;
  for (const auto& band : bar.bands()) names << band.name;
  EXPECT_EQ(names, QStringList({"B", "MAINTOOLBAR", "A", "C", "EXTRA"}));
  EXPECT_EQ(a->minimumSize(), QSize(80, 20));
  EXPECT_EQ(b->minimumSize(), QSize(0, 0));
  EXPECT_EQ(bar.part("EXTRA")->minimumWidth(), 100);
  EXPECT_FALSE(bar.APPENDITEM(1, {}, "x", "NOSUCH"));
  EXPECT_TRUE(bar.APPENDITEM(7, stockPicture(4), "Seven", "EXTRA"));
  EXPECT_EQ(bar.button(7, "EXTRA"), bar.button(7));
  EXPECT_EQ(bar.button(7, MYTOOLBAR::MAINTOOLBAR), nullptr);
}

namespace {
// Reaches the older tool bar's sub-tool-bar maker, which nothing in the program calls.
class OldToolBar : public MYOLDTOOLBAR {
 public:
  OldToolBar() : MYOLDTOOLBAR(nullptr) {}
  using MYOLDTOOLBAR::CREATESUBTOOLBAR_;
};

QList<int> ids(const MYTOOLBAR& bar, const QString& toolBar = MYTOOLBAR::MAINTOOLBAR) {
  QList<int> list;
  for (const auto& item : bar.items(toolBar)) list << item.id;
  return list;
}
}  // namespace

TEST(OldToolBar, InsertionsMadeBeforeCreationAppearInTheirOrderWhenItIsCreated) {
  OldToolBar bar;
  EXPECT_TRUE(bar.INSERTITEM(4, 13121));
  EXPECT_TRUE(bar.INSERTITEM(3, 13122));
  EXPECT_TRUE(bar.INSERTITEM(0, 0));
  EXPECT_TRUE(bar.INSERTITEM(5, 13123, 1));  // before the first item, as things stand then
  EXPECT_TRUE(bar.INSERTITEM(8, 13124, -1, 0));  // a disabled button
  EXPECT_TRUE(ids(bar).isEmpty()) << "nothing is made before creation";

  QWidget* made = bar.CREATE();
  EXPECT_EQ(made, &bar);
  EXPECT_EQ(bar.width(), MYOLDTOOLBAR::kWidth);
  EXPECT_EQ(ids(bar), QList<int>({13123, 13121, 13122, 0, 13124}));
  EXPECT_TRUE(bar.ISENABLED(13121));
  EXPECT_FALSE(bar.ISENABLED(13124));
  EXPECT_FALSE(bar.button(13122)->icon().isNull());
  // Nothing is replayed twice.
  EXPECT_EQ(bar.CREATE(), &bar);
  EXPECT_EQ(ids(bar).size(), 5);

  // After creation an insertion is made at once, before its 1-based place; a checked state
  // shows pressed; a style of separator makes one whatever the button number.
  EXPECT_TRUE(bar.INSERTITEM(6, 13125, 3, MYOLDTOOLBAR::TBSTATE_ENABLED | MYOLDTOOLBAR::TBSTATE_CHECKED));
  EXPECT_TRUE(bar.INSERTITEM(7, 13126, 99, -1, MYOLDTOOLBAR::TBSTYLE_SEP));
  EXPECT_EQ(ids(bar), QList<int>({13123, 13121, 13125, 13122, 0, 13124, 0}));
  EXPECT_TRUE(bar.ISCLICKED(13125));
  EXPECT_FALSE(bar.INSERTITEM(4, 1, -1, -1, -1, "NOSUCH"));
}

TEST(OldToolBar, ItsSubToolBarTakesInsertionsByNameAndReplacesOneOfTheSameName) {
  OldToolBar bar;
  QWidget holder;
  EXPECT_TRUE(bar.INSERTITEM(4, 13121, -1, -1, -1, "EXTRA"));  // waits: the name may exist by then
  QToolBar* first = bar.CREATESUBTOOLBAR_("EXTRA", &holder, 1001, 0x800);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parentWidget(), &holder);
  EXPECT_EQ(first->iconSize(), bar.part(MYTOOLBAR::MAINTOOLBAR)->iconSize());
  bar.CREATE();
  EXPECT_EQ(ids(bar, "EXTRA"), QList<int>({13121}));
  EXPECT_EQ(bar.button(13121), bar.button(13121, "EXTRA")) << "found among all parts";
  QToolBar* second = bar.CREATESUBTOOLBAR_("extra", &holder, 1002, 0);
  EXPECT_EQ(bar.part("EXTRA"), second);
  EXPECT_TRUE(ids(bar, "EXTRA").isEmpty());
  EXPECT_TRUE(bar.bands().size() == 1) << "only the main tool bar stands in a band";
}

TEST(ToolBarArt, EveryPictureIsDrawnAndTellsItselfApart) {
  const QImage strip = CPBITMAP();
  EXPECT_EQ(strip.size(), QSize(128, 16));
  EXPECT_EQ(strip.depth(), 8);
  QList<QImage> seen;
  for (int n = 1; n <= 8; ++n) {
    const QImage p = stripPicture(n).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(p.size(), QSize(16, 16));
    bool drawn = false;
    for (int y = 0; y < 16 && !drawn; ++y)
      for (int x = 0; x < 16 && !drawn; ++x) drawn = p.pixel(x, y) != p.pixel(0, 0);
    EXPECT_TRUE(drawn) << n;
    EXPECT_FALSE(seen.contains(p)) << n;
    seen << p;
  }
  // The strip's ground is see-through on the buttons, the picture is not.
  const QImage arrow = stripIcon(4).pixmap(16, 16).toImage();
  EXPECT_EQ(qAlpha(arrow.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(arrow.pixel(4, 2)), 255);
  EXPECT_TRUE(stripPicture(0).isNull());
  EXPECT_TRUE(stripPicture(9).isNull());
  QList<QImage> stock;
  for (int n : {4, 5, 8, 9, 10, 21, 22, 23, 24, 85}) {
    const QIcon icon = stockPicture(n);
    ASSERT_FALSE(icon.isNull()) << n;
    const QImage img = icon.pixmap(16, 16).toImage();
    EXPECT_FALSE(stock.contains(img)) << n;
    stock << img;
  }
  EXPECT_TRUE(stockPicture(7).isNull());
}

}  // namespace
