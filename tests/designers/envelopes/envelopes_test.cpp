// The envelope designer through the shell: the Selection item, the layout selection and
// the captions, and a canvas without guides in every mode.

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "envelopeshell.h"
#include "designers/common/rebuildcheck.h"

#include "shell/shellmenu.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace designers;

namespace {
class Envelopes : public EnvelopeShell {};
}  // namespace

TEST_F(Envelopes, TheMenuItemOpensTheEnvelopeSelectionAndTheCaptionsNameTheLayout) {
  ASSERT_NE(menuItem(), nullptr);
  EXPECT_TRUE(menuItem()->isEnabled());

  // Cancelled at the selection: no window, and the item stays enabled.
  choose("PUSHBUTTON4");
  menuItem()->trigger();
  settle();
  EXPECT_EQ(asker.asked.at(0).caption, "Select an Envelope");
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
  EXPECT_TRUE(menuItem()->isEnabled());

  // A new envelope: the form's canvas, the item disabled while the window is open.
  ENVELOPES* d = openNew();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->CFORMAT, "EN01");
  EXPECT_EQ(d->canvasWidget()->size(), QSize(950, 413));
  EXPECT_EQ(d->windowTitle(), "Envelope  -  ");
  EXPECT_FALSE(menuItem()->isEnabled());

  // Saved: the form's description joins the caption.
  d->ADDRTEXTFIELD();
  saveAs(QStringLiteral("Front"));
  ASSERT_TRUE(d->SAVE());
  EXPECT_EQ(asker.asked.back().caption, "Save this Envelope layout");
  EXPECT_EQ(d->windowTitle(), "Envelope Envelope #10  -  Front");
  EXPECT_FALSE(menuItem()->isEnabled());

  // Unsaved changes are asked about under the kind's title before the window closes.
  d->ADDRTEXTFIELD();
  asker.answer(gui::No);
  QString preselected;
  asker.answerDialog([&](QDialog& dlg) {
    auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(dlg);
    preselected = s.LISTBOX1->currentItem() ? s.LISTBOX1->currentItem()->text() : QString();
    s.findChild<QPushButton*>("PUSHBUTTON1")->click();
    return s.result();
  });
  const QPointer<ENVELOPES> closed(d);
  qobject_cast<QMdiSubWindow*>(d->parentWidget())->close();
  settle();
  EXPECT_TRUE(closed.isNull());
  const auto& asked = asker.asked;
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(asked[asked.size() - 2].caption, "Changes to Envelopes");
  // Closing reopened the selection on the layout last opened: loaded, the name alone.
  EXPECT_EQ(preselected.trimmed(), "Front");
  ENVELOPES* again = newest();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->windowTitle(), "Envelope  -  Front");
  EXPECT_FALSE(menuItem()->isEnabled());
  closeAndCancel(again);
  EXPECT_TRUE(shell->ACHILDWINDOWS().isEmpty());
  EXPECT_TRUE(menuItem()->isEnabled());

  // Another kind's form id opens the default envelope form.
  choose("PUSHBUTTON5");
  shell->openDesigner(QStringLiteral("ENVELOPES"), QStringLiteral("BK010"));
  ENVELOPES* other = newest();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->CFORMAT, "EN01");
}

TEST_F(Envelopes, TheCanvasPaintsNoEdgeBandInAnyMode) {
  ENVELOPES* d = openNew();
  ASSERT_NE(d, nullptr);
  // A quarter inch of this envelope is 25 pixels: look at the 40 along every edge.
  constexpr int kBand = 40;
  for (int mode : {Designer::SelectMode, Designer::TextMode, Designer::BackgroundMode, Designer::PreviewMode}) {
    if (mode == Designer::SelectMode) d->EDITLAYOUT();
    if (mode == Designer::TextMode) d->EDITFORM();
    if (mode == Designer::BackgroundMode) {
      asker.answer(gui::Yes);  // "Add a background image?": an empty picture behind everything
      d->EDITBACK();
    }
    if (mode == Designer::PreviewMode) d->FORMVIEW();
    ASSERT_EQ(d->NMODE, mode);
    const QImage canvas = d->canvasWidget()->grab().toImage();
    // The band would be a light grey between the white canvas and anything placed on it
    // (the empty background picture is a darker grey, its frame black).
    int other = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) {
        const bool edge = x < kBand || y < kBand || x >= canvas.width() - kBand || y >= canvas.height() - kBand;
        const QColor c = canvas.pixelColor(x, y);
        other += edge && c.value() >= 200 && c != QColor(Qt::white);
      }
    EXPECT_EQ(canvas.pixelColor(canvas.width() - 1, 0), QColor(Qt::white)) << "mode " << mode;
    EXPECT_EQ(other, 0) << "mode " << mode;
  }
}

// Every edit the object menus offer lives in the layout: no rebuild undoes one, and each
// save writes them all.
TEST_F(Envelopes, EveryObjectEditSurvivesEveryRebuildAndIsWhatASaveWrites) {
  QImage red(40, 40, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QString picture = dir.filePath("red.bmp");
  ASSERT_TRUE(red.save(picture, "BMP"));
  const rebuildcheck::Shell<ENVELOPES> kind{
      dir.filePath("layout.dbf"),
      [&]() -> ENVELOPES* {
        ENVELOPES* w = openNew();
        if (w) rebuildcheck::makeEveryObjectEdit(w, asker, picture);
        return w;
      },
      [this](const QString& n) { saveAs(n); },
      [](ENVELOPES* w) { closeWindow(w); settle(); },
      [this](const QString& name) {
        choose("PUSHBUTTON1", name, QStringLiteral("EN01"));
        menuItem()->trigger();
        return newest();
      }};
  // The block's typed text is among what every save wrote.
  EXPECT_TRUE(rebuildcheck::anyTextHolds(rebuildcheck::expectEveryRebuildKeepsTheEdits(kind), "Chapter one"));
}
