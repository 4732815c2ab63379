// A kind defined here, not in the program, proves what a kind can add to the designer
// window through its hooks alone: an object kind of its own, its canvas menu items, its
// print dialog, its N-up rule and a text of its own in every printed copy.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

#include "designers/bookmarks/bookmarks.h"
#include "support/kindshell.h"

#include "canvas/contextmenu.h"
#include "designers/common/designer.h"
#include "printrun/designerprinter.h"
#include "designers/common/canvasmouse.h"
#include "designers/common/kindregistration.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "print/printingdevice.h"
#include "printrun/printowner.h"
#include "shell/kindpreview.h"
#include "shell/mytoolbar.h"
#include "shell/recentslot.h"
#include "shell/stationerykind.h"
#include "support/pdfwords.h"

using namespace designers;
using layouts::Descriptor;

namespace {

constexpr char kStamp = 'Q';
constexpr int kOwnMenuItem = 24586;
constexpr double kPt = 72.0;

// The kind's own object: a stamp that shows only in Select Mode, opens the kind's own menu
// and prints the number of its copy, with the copy's address name in a merge.
class StampObject : public SlotControl {
 public:
  using SlotControl::SlotControl;
  void takeText(const QString& text) override { text_ = text; }
  Presence presenceIn(int mode, const Descriptor&) const override { return {mode == SelectMode, false}; }
  QString menuClass() const override { return QStringLiteral("SMENU"); }
  void render(QPainter& dc, const Descriptor&, const CopyContext& copy) const override {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(20);
    dc.setFont(f);
    const QString merged = copy.record ? QLatin1Char('-') + copy.record->value(QStringLiteral("NAME")) : QString();
    dc.drawText(control()->geometry(), Qt::AlignCenter, copy.onScreen() ? text_ : copy.number + merged);
  }

 private:
  QString text_;
};

// Three copies a sheet, one below the other: 3 x 1 inches at 1 inch from the left, every
// 2.5 inches down.
class StampPrinter : public DesignerPrinter {
 public:
  using DesignerPrinter::DesignerPrinter;
  static QRectF slotInches(int k) { return QRectF(1.0, 1.0 + 2.5 * k, 3.0, 1.0); }

 protected:
  std::vector<QRect> SLOTS() override {
    const draw::Dpi dpi = resolution();
    std::vector<QRect> rects;
    for (int k = 0; k < 3; ++k) {
      const QRectF r = slotInches(k);
      rects.emplace_back(int(r.x() * dpi.x), int(r.y() * dpi.y), int(r.width() * dpi.x), int(r.height() * dpi.y));
    }
    return rects;
  }
};

// Its forms are the bookmark forms of the test's forms table, which it prints by no rule of its own.
constexpr KindWords kStampWords = kindWords({.designerClass = u"STAMPS",
                                             .kindCode = u"BK",
                                             .defaultFormat = u"BK01",
                                             .windowCaption = u"Stamps",
                                             .captionWord = u"Stamp",
                                             .selectTitle = u"Select a stamp",
                                             .saveTitle = u"Save this Stamp layout",
                                             .changesTitle = u"Changes to Stamps"});

class STAMPS : public Designer {
 public:
  // A window of other words than its kind's is a fault some tests make on purpose.
  STAMPS(shell::STANDARDSHELLWINDOW* owner, const QString& parameter, const KindWords& words = kStampWords)
      : Designer(owner, parameter, words) {
    registerObjectKind(kStamp, [](Designer& d, const Descriptor& desc, int) -> std::unique_ptr<SlotControl> {
      auto* label = new QLabel(QStringLiteral("stamp"), d.canvasWidget());
      label->setObjectName(QStringLiteral("stamp"));
      d.frame().place(label, desc.x(), desc.y(), desc.w(), desc.h());
      label->hide();
      return std::make_unique<StampObject>(label, d.NTOPY());
    });
    open();
  }
  static Descriptor stamp(int x, int y) {
    Descriptor d;
    d.setGeometry(x, y, 200, 60);
    d.set(80, kStamp);
    return d;
  }

  QList<int> canvasMenuItems() const override { return {kOwnMenuItem}; }
  // No dialog: the count and the PDF file are the test's.
  std::optional<printing::PrintRequest> printDialog(printing::PrintOwner& owner,
                                                    print::PRINTINGDEVICE& device) override {
    ++dialogs;
    proposed = owner.NCARDS;
    device.setPdfFile(pdf);
    printing::PrintRequest r;
    r.NCARDS = copies;
    return r;
  }
  std::unique_ptr<printing::NupPrinter> makePrinter(print::PageDevice& device, const PrintSetup& setup) override {
    jobName = setup.jobName;
    return std::make_unique<StampPrinter>(device, setup, copyRecorder());
  }
  // Each copy carries its own number, and the first ones an address each.
  struct Numbered : CopySource {
    Numbered(int n, const merge::MergeSource* addresses) : n(n), addresses(addresses) {}
    int count() const override { return n; }
    bool prepare(CopyContext& copy) override {
      copy.number = QStringLiteral("N%1").arg(copy.copy);
      if (addresses && copy.copy < addresses->count()) copy.record = &addresses->record(copy.copy);
      return true;
    }
    int n;
    const merge::MergeSource* addresses;
  };
  std::unique_ptr<CopySource> copySource(const printing::PrintRequest& request) override {
    return std::make_unique<Numbered>(request.NCARDS, addresses);
  }

  QString pdf;
  int copies = 0;
  int dialogs = 0;
  int proposed = 0;
  QString jobName;
  const merge::MergeSource* addresses = nullptr;
};

class TestKind : public KindShell {
 protected:
  void SetUp() override {
    useKind("BOOKMARKS", designers::registerBookmarks);
    useKind("STAMPS", [] {
      registerKind({.factory = factoryOf<STAMPS>(), .print = {.words = kStampWords, .forms = QStringList{}}});
      // The kind's own canvas menu item, and another kind's beside it.
      using Entry = canvas::ContextMenu::Entry;
      canvas::ContextMenu::addMenu({.className = "SMENU",
                                    .resource = "SMenu",
                                    .caption = "Stamp",
                                    .name = "_STAMP",
                                    .id = kOwnMenuItem + 10,
                                    .entries = {Entry::item(kOwnMenuItem + 11, "&Delete stamp", "DELETEOBJECT")}});
      canvas::ContextMenu::addEntries("DAMENU", {{Entry::Item, kOwnMenuItem, "Add &stamp", "ADDSTAMP", {}}});
      canvas::ContextMenu::addEntries("DAMENU", {{Entry::Item, kOwnMenuItem + 1, "Add &seal", "ADDSEAL", {}}});
    });
    startShell(narrowBookmarkForm, QSize(1000, 800));
  }
  void TearDown() override {
    KindShell::TearDown();
    for (int id : {kOwnMenuItem, kOwnMenuItem + 1}) canvas::ContextMenu::removeEntries("DAMENU", id);
  }
  // Opens the kind on BK01, pressing `button` in the layout selection (New, or Open with
  // `layout` selected).
  STAMPS* open(const char* button = "PUSHBUTTON5", const QString& layout = {}) {
    asker.answerDialog([button, layout](QDialog& dlg) {
      auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(dlg);
      if (!layout.isEmpty()) {
        const auto found = s.LISTBOX1->findItems(layout, Qt::MatchExactly);
        if (!found.isEmpty()) s.LISTBOX1->setCurrentItem(found.first());
      }
      s.findChild<QPushButton*>(button)->click();
      return s.result();
    });
    shell->openDesigner(QStringLiteral("STAMPS"), QStringLiteral("BK01"));
    const auto& list = shell->ACHILDWINDOWS();
    return list.isEmpty() ? nullptr : dynamic_cast<STAMPS*>(list.last());
  }
  static QWidget* stampOf(STAMPS* d, int slot) {
    QWidget* c = d->slotControl(slot);
    return c && c->objectName() == QLatin1String("stamp") ? c : nullptr;
  }
  void press(STAMPS* d, QPoint canvasPoint, Qt::MouseButton b) {
    QTest::mousePress(d->canvasWidget(), b, {}, d->frame().toWidget(canvasPoint));
    QTest::mouseRelease(d->canvasWidget(), b, {}, d->frame().toWidget(canvasPoint));
  }
};

}  // namespace

TEST_F(TestKind, ItsObjectIsBuiltRebuiltSavedAndLoadedAndShowsOnlyInItsModes) {
  STAMPS* d = open();
  ASSERT_NE(d, nullptr);
  d->OADPOINT = QPoint(10, 10);
  ASSERT_TRUE(d->ADDIMAGE());
  ASSERT_NE(d->ADDOBJECT(STAMPS::stamp(300, 100), QStringLiteral("kept")), nullptr);
  ASSERT_NE(stampOf(d, 2), nullptr);

  // Deleting the picture before it rebuilds every object: the stamp comes back in slot 1.
  d->OSELEDIT = d->slotControl(1);
  d->DELETEOBJECT();
  ASSERT_NE(stampOf(d, 1), nullptr);
  EXPECT_EQ(d->DOC.ALAYOUT[1].descriptor.kindLetter(), kStamp);
  EXPECT_EQ(d->DOC.ALAYOUT[1].text, QStringLiteral("kept"));

  // Shown in Select Mode only.
  struct Case {
    const char* command;
    bool shown;
  };
  for (const Case c : {Case{"EDITFORM", false}, Case{"FORMVIEW", false}, Case{"EDITLAYOUT", true}}) {
    d->perform(QString::fromLatin1(c.command));
    EXPECT_EQ(stampOf(d, 1)->isVisible(), c.shown) << c.command;
  }

  // Its menu, and the kind's own canvas menu item.
  press(d, {400, 130}, Qt::LeftButton);
  ASSERT_EQ(d->OSELEDIT, stampOf(d, 1));
  QTest::mousePress(d->canvasWidget(), Qt::RightButton, {}, d->frame().toWidget(QPoint(400, 130)));
  ASSERT_NE(d->mouseEditing()->menu(), nullptr);
  EXPECT_EQ(d->mouseEditing()->menu()->className(), "SMENU");
  d->mouseEditing()->menu()->close();
  QTest::mousePress(d->canvasWidget(), Qt::LeftButton, {}, d->frame().toWidget(QPoint(50, 20)));
  QTest::mousePress(d->canvasWidget(), Qt::RightButton, {}, d->frame().toWidget(QPoint(50, 20)));
  canvas::ContextMenu* menu = d->mouseEditing()->menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className(), "DAMENU");
  EXPECT_TRUE(menu->isItemEnabled(kOwnMenuItem));
  EXPECT_FALSE(menu->isItemEnabled(kOwnMenuItem + 1));
  menu->close();

  // Saved and opened again in a new window: the stamp and its text are back.
  asker.answerDialog([](QDialog& dlg) {
    auto& s = dynamic_cast<layoutdialogs::SAVELAYOUT&>(dlg);
    s.SINGLELINEEDIT1->setText(QStringLiteral("Party"));
    s.PUSHBUTTON1->click();
    return s.result();
  });
  ASSERT_TRUE(d->SAVE());
  QPointer<STAMPS> first = d;
  qobject_cast<QMdiSubWindow*>(d->parentWidget())->close();
  settle();
  ASSERT_TRUE(first.isNull());
  STAMPS* again = open("PUSHBUTTON1", QStringLiteral("Party"));
  ASSERT_NE(again, nullptr);
  ASSERT_NE(stampOf(again, 1), nullptr);
  EXPECT_EQ(again->DOC.ALAYOUT[1].text, QStringLiteral("kept"));
  EXPECT_EQ(again->frame().toCanvas(stampOf(again, 1)->geometry()), QRect(300, 100, 200, 60));
  EXPECT_EQ(again->NMODE, Designer::PreviewMode);
  EXPECT_FALSE(stampOf(again, 1)->isVisible());
}

TEST_F(TestKind, SevenCopiesCarryTheirNumbersAndAddressesAtTheKindsSlots) {
  STAMPS* d = open();
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->ADDOBJECT(STAMPS::stamp(200, 70), QStringLiteral("kept")), nullptr);
  d->pdf = dir.filePath("stamps.pdf");
  d->copies = 7;
  // The first two copies are merged with an address each.
  const merge::MemoryMergeSource addresses({merge::MergeRecord{{{"NAME", "Ann"}, {"CITY", "Oslo"}}}, merge::MergeRecord{{{"NAME", "Bo"}}}});
  d->addresses = &addresses;
  d->PRINTIT();
  EXPECT_EQ(d->dialogs, 1);
  EXPECT_EQ(d->proposed, 4);  // one sheet's worth of the form
  EXPECT_EQ(d->jobName, "Stamps");
  EXPECT_EQ(d->NCARDS, 7);
  EXPECT_EQ(d->NMODE, Designer::PreviewMode);

  const auto pages = testutil::pdfWords(d->pdf);
  ASSERT_EQ(pages.size(), 3u);
  for (int copy = 0; copy < 7; ++copy) {
    const auto& page = pages.at(size_t(copy / 3));
    const QString word = QStringLiteral("N%1").arg(copy) + (copy == 0 ? "-Ann" : copy == 1 ? "-Bo" : "");
    const auto found = std::find_if(page.words.begin(), page.words.end(), [&](const auto& w) { return w.text == word; });
    ASSERT_NE(found, page.words.end()) << word.toStdString();
    // The canvas fills the slot: the stamp's centre (300, 100 from the top of 200) sits
    // at the slot's middle.
    // The printable area begins a quarter inch inside the paper.
    const QRectF slot = StampPrinter::slotInches(copy % 3).translated(0.25, 0.25);
    const QPointF centre((found->xMin + found->xMax) / 2 / kPt, (found->yMin + found->yMax) / 2 / kPt);
    EXPECT_NEAR(centre.x(), slot.x() + slot.width() * 0.5, 0.1) << word.toStdString();
    EXPECT_NEAR(centre.y(), slot.y() + slot.height() * 0.5, 0.1) << word.toStdString();
  }
  size_t words = 0;
  for (const auto& p : pages) words += p.words.size();
  EXPECT_EQ(words, 7u);  // the screen's text printed nowhere
}

TEST_F(TestKind, AWindowOfOtherWordsThanItsKindsSaysSoAndDoesNotOpen) {
  // Words of its own beside its kind's: another caption word, or another class name, under
  // which it would find neither its print rule nor its draw functions.
  constexpr KindWords otherCaption = kindWords({.designerClass = u"STAMPS",
                                                .kindCode = u"BK",
                                                .defaultFormat = u"BK01",
                                                .windowCaption = u"Stamps",
                                                .captionWord = u"Seal"});
  constexpr KindWords otherClass = kindWords({.designerClass = u"STAMP",
                                              .kindCode = u"BK",
                                              .defaultFormat = u"BK01",
                                              .windowCaption = u"Stamps",
                                              .captionWord = u"Stamp"});
  for (const KindWords* words : {&otherCaption, &otherClass}) {
    const QString name = words->designerClass.toString();
    SCOPED_TRACE(name.toStdString() + " " + words->captionWord.toString().toStdString());
    registerKind({.factory = [words](shell::STANDARDSHELLWINDOW* owner, const QString& p) -> shell::DesignerWindow* {
                    return new STAMPS(owner, p, *words);
                  },
                  .print = {.words = kStampWords, .forms = QStringList{}}});
    asker.asked.clear();
    shell->openDesigner(QStringLiteral("STAMPS"), QStringLiteral("BK01"));
    settle();
    EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
    // Said before any layout selection, and nothing else.
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].kind, "message");
    EXPECT_EQ(asker.asked[0].caption, "Designer not registered");
    EXPECT_TRUE(asker.asked[0].text.contains(name + " designer")) << asker.asked[0].text.toStdString();
  }
  // Under its kind's own words it opens.
  registerKind({.factory = factoryOf<STAMPS>(), .print = {.words = kStampWords, .forms = QStringList{}}});
  ASSERT_NE(open(), nullptr);
}

TEST(KindRegistration, OneCallGivesTheShellTheKindsRowsAndEveryPrintOfItsFormsItsRule) {
  const auto art = [](QPainter& p, QSize s) { p.fillRect(QRect(QPoint(8, 8), s - QSize(16, 16)), Qt::red); };
  registerKind({.factory = factoryOf<STAMPS>(),
                .rows = {{.row = 10,
                          .menuId = 27690,
                          .caption = "S&tamps",
                          .openCommand = "OPENSTAMPS",
                          .kindCode = "SX",
                          .formatPrefix = "SX",
                          .defaultParameter = "SX010",
                          .recentWord = "Stamp",
                          .preview = "ID_STAMPS",
                          .previewSize = {60, 40},
                          .previewArt = art},
                         {.openCommand = "OPENWAX"},
                         {.openCommand = "OPENSEALS", .kindCode = "SY", .formatPrefix = "SY"}},
                .print = {.words = kStampWords, .forms = QStringList{"SX", "SY"}, .rule = {.jobName = "Stamps"}}});

  const shell::StationeryKind* stamps = shell::kindByOpenCommand("openstamps");
  ASSERT_NE(stamps, nullptr);
  EXPECT_EQ(stamps->designerClass, "STAMPS");
  EXPECT_EQ(shell::kindByMenuId(27690), stamps);
  EXPECT_TRUE(shell::hasDesigner("STAMPS"));
  // A row that names no code of its own takes the kind's words.
  const shell::StationeryKind* wax = shell::kindByOpenCommand("OPENWAX");
  ASSERT_NE(wax, nullptr);
  EXPECT_EQ(QStringList({wax->designerClass, wax->kindCode, wax->formatPrefix, wax->defaultParameter}),
            QStringList({"STAMPS", "BK", "BK", "BK010"}));
  // A row no item opens comes after every menu row, and no recent selection opens it.
  EXPECT_EQ(&shell::kinds().last(), shell::kindByOpenCommand("OPENSEALS"));
  EXPECT_EQ(shell::recentCaption({"SX01", "Post office   "}), "Stamp - Post office");
  EXPECT_EQ(shell::recentDesignerClass("SX01"), "STAMPS");
  EXPECT_EQ(shell::recentDesignerClass("SY01"), "");
  for (const char* form : {"SX01", "SY02"}) {
    const PrintRule* rule = printRuleOf(form);
    ASSERT_NE(rule, nullptr) << form;
    EXPECT_EQ(rule->kind, "STAMPS") << form;
    EXPECT_EQ(rule->jobName, "Stamps") << form;
  }
  // The kind's drawing over the ground every preview shares.
  const QImage picture = shell::previewPicture("ID_STAMPS").toImage();
  ASSERT_EQ(picture.size(), QSize(60, 40));
  EXPECT_EQ(QColor(picture.pixel(30, 20)), QColor(Qt::red));
  EXPECT_NE(QColor(picture.pixel(3, 20)), QColor(Qt::red));

  // A second registration of the class takes the place of the first; an empty one withdraws it.
  registerKind({.rows = {{.openCommand = "OPENSEALS", .kindCode = "SY"}},
                .print = {.words = kStampWords, .forms = QStringList{}}});
  EXPECT_EQ(shell::kindByOpenCommand("OPENSTAMPS"), nullptr);
  EXPECT_EQ(shell::kindByMenuId(27690), nullptr);
  ASSERT_NE(shell::kindByOpenCommand("OPENSEALS"), nullptr);
  EXPECT_FALSE(shell::hasDesigner("STAMPS"));
  registerKind({.print = {.words = kStampWords}});
  EXPECT_EQ(shell::kindByOpenCommand("OPENSEALS"), nullptr);
  EXPECT_EQ(registeredWords("STAMPS"), nullptr);
}

// Words that do not fit together do not compile as a kind's words (kindWords refuses them).
constexpr KindWords kWaferWords = kindWords({.designerClass = u"WAFERS",
                                             .kindCode = u"SW",
                                             .defaultFormat = u"SW01",
                                             .windowCaption = u"Wafers",
                                             .captionWord = u"Wafer"});
constexpr KindWords wafers(QStringView designerClass, QStringView defaultFormat) {
  return {.designerClass = designerClass, .kindCode = u"SW", .defaultFormat = defaultFormat, .captionWord = u"Wafer"};
}
static_assert(wordsFit(kWaferWords) && wordsFit(wafers(u"WAFERS", u"SW01")));
// A class name in small letters, a default form of another kind, no class name.
static_assert(!wordsFit(wafers(u"Wafers", u"SW01")));
static_assert(!wordsFit(wafers(u"WAFERS", u"BK01")));
static_assert(!wordsFit(wafers({}, u"SW01")));

TEST(KindRegistration, TheKindsWordsNameItsRowsRuleAndDrawsAndARuleOfAnotherNameIsRefused) {
  const auto stamp = [](QPainter&, const layouts::Slot&, const QRect&, const CopyContext&) {};
  registerKind({.factory = factoryOf<STAMPS>(),
                .rows = {{.openCommand = "OPENWAFERS"}},
                .print = {.words = kWaferWords,
                          .rule = {.jobName = "Wafers"},
                          .draws = {{kStamp, layoutFree(stamp)}}}});
  const shell::StationeryKind* wafers = shell::kindByOpenCommand("OPENWAFERS");
  ASSERT_NE(wafers, nullptr);
  EXPECT_EQ(wafers->designerClass, "WAFERS");
  EXPECT_TRUE(shell::hasDesigner("WAFERS"));
  // Its rule serves the forms of its kind code, under its class, as its draw functions are.
  ASSERT_NE(printRuleOf("SW01"), nullptr);
  EXPECT_EQ(printRuleOf("SW01")->kind, "WAFERS");
  EXPECT_EQ(ownDrawLetters("WAFERS"), QList<char>{kStamp});
  ASSERT_NE(registeredWords("WAFERS"), nullptr);
  EXPECT_TRUE(*registeredWords("WAFERS") == kWaferWords);

  // A print whose rule names another kind than its words is refused, and serves no form.
  EXPECT_THROW(registerKindPrint({.words = kWaferWords, .forms = QStringList{"SV"}, .rule = {.kind = "STAMPS"}}),
               std::invalid_argument);
  EXPECT_EQ(printRuleOf("SV01"), nullptr);

  registerKind({.print = {.words = kWaferWords}});
  EXPECT_EQ(shell::kindByOpenCommand("OPENWAFERS"), nullptr);
  EXPECT_FALSE(shell::hasDesigner("WAFERS"));

  // Named nowhere, it is refused before the shell lists a row it could not open.
  EXPECT_THROW(registerKind({.factory = factoryOf<STAMPS>(), .rows = {{.openCommand = "OPENWAFERS"}}}),
               std::invalid_argument);
  EXPECT_EQ(shell::kindByOpenCommand("OPENWAFERS"), nullptr);

#ifdef QT_NO_DEBUG
  // Drawing under a name no kind registered says so on the error output (a debug build stops).
  static QStringList criticals;
  criticals.clear();
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&,
                                                               const QString& text) {
    if (type == QtCriticalMsg) criticals << text;
  });
  const ObjectDraws draws = objectDraws("WAFER", LayoutDrawing{});
  qInstallMessageHandler(previous);
  ASSERT_EQ(criticals.size(), 1);
  EXPECT_TRUE(criticals[0].contains("\"WAFER\"")) << criticals[0].toStdString();
  EXPECT_EQ(draws.size(), standardDraws().size());
#endif
}
