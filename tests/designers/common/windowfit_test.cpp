// Every designer and every window as a user meets them in a shell of 1024 x 768: the title bar
// shows the whole caption, the calendar stays on its card, and each window opens centred on
// the shell.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "everykindshell.h"
#include "designers/common/designer.h"
#include "calendar/calendar1.h"
#include "draw/recording.h"
#include "programparts.h"
#include "shell/standardshellwindow.h"
#include "support/testutil.h"
#include "support/qstringprint.h"

using namespace designers;

namespace {

class WindowFit : public EveryKindShell {
 protected:
  void SetUp() override {
    useInstalledDataAndEveryKind();
    registerProgramParts();
    shell = new shell::STANDARDSHELLWINDOW(&app);
    shell->resize(1024, 740);
    shell->show();
    settle();
  }

  Designer* openNew(const char* designer, const char* form) {
    choose("PUSHBUTTON5", {}, QString::fromLatin1(form));
    shell->openDesigner(QString::fromLatin1(designer), QString::fromLatin1(form) + QLatin1Char('0'));
    settle();
    auto* d = newestOf<Designer>();
    return d && d->CFORMAT.trimmed() == QLatin1String(form) ? d : nullptr;
  }

  // The child window's title bar paints `d`'s whole caption: the bar's label holds ink as wide
  // as the caption in the bar's face, which an elided caption never is; and the window lies
  // inside the shell.
  static void expectWholeCaption(Designer* d, const char* when) {
    auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget());
    ASSERT_NE(sub, nullptr);
    const QString caption = d->windowTitle();
    SCOPED_TRACE(when + (": " + caption.toStdString()));
    EXPECT_EQ(sub->windowTitle(), caption);
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = sub->windowFlags();
    bar.text = caption;
    bar.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub));
    const QRect label = sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, sub);
    const auto [first, last] = testutil::inkColumns(sub->grab(label).toImage());
    QFont face = QApplication::font("QMdiSubWindowTitleBar");
    const int plain = QFontMetrics(face).horizontalAdvance(caption);
    face.setBold(true);
    const int bold = QFontMetrics(face).horizontalAdvance(caption);
    EXPECT_GE(last - first + 1, std::min(plain, bold) - 3) << "label " << label.width();
    const QRect area = sub->mdiArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(sub->geometry())) << sub->geometry().width() << " in " << area.width();
  }
};

TEST_F(WindowFit, EveryDesignerShowsItsWholeCaptionNewAndSaved) {
  const std::pair<const char*, const char*> kinds[] = {
      {"BOOKMARKS", "BK01"}, {"CALENDARS", "CA01"}, {"CALENDARS", "CA02"}, {"POSTCARDS", "PO01"},
      {"ENVELOPES", "EN01"}, {"LABELS", "LA01"},    {"HANGERS", "HA01"},   {"CARDS", "BC01"},
      {"BINGO", "BI01"},     {"TICKETS", "T001"},   {"TICKETS", "T881"}};
  const QString name = QStringLiteral("Summer fair 2026 #1");
  for (const auto& [designer, form] : kinds) {
    SCOPED_TRACE(form);
    Designer* d = openNew(designer, form);
    ASSERT_NE(d, nullptr);
    expectWholeCaption(d, "new");
    saveAs(name);
    d->perform(QStringLiteral("SAVE"));
    settle();
    EXPECT_TRUE(d->windowTitle().endsWith(name));
    expectWholeCaption(d, "saved");
    closeUnsaved(d);
  }
}

TEST_F(WindowFit, TheWalletCalendarIsDrawnInsideItsCardInEveryMode) {
  for (const char* form : {"CA01", "CA02"}) {
    SCOPED_TRACE(form);
    Designer* d = openNew("CALENDARS", form);
    ASSERT_NE(d, nullptr);
    QWidget* canvas = d->canvasWidget();
    auto* calendar = canvas->findChild<calendar::CALENDAR1*>();
    ASSERT_NE(calendar, nullptr);
    const QRect box = calendar->geometry();
    EXPECT_TRUE(canvas->rect().contains(box)) << box.width() << "x" << box.height();
    const auto darkBelowTheBox = [&](const QImage& image) {
      int below = 0;
      for (int y = box.bottom() + 1; y < std::min(image.height(), box.bottom() + 12); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
          if (qGray(image.pixel(x, y)) < 100) ++below;
      return below;
    };
    // The paper: the layout's one drawing at the canvas's scale.
    QImage paper(canvas->size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
      QPainter p(&paper);
      d->METAGET()->play(p, QRectF(0, 0, d->NENDX(), d->NTOPY()));
    }
    ASSERT_GT(darkBelowTheBox(paper), 0) << "the foot of the calendar's body prints below its box";
    // The picture as each mode paints it: the calendar's window cuts it at its box; Preview
    // shows it as the paper prints it, its foot included.
    for (const char* mode : {"EDITLAYOUT", "EDITFORM", "FORMVIEW"}) {
      ASSERT_TRUE(d->perform(QString::fromLatin1(mode)));
      settle();
      const bool preview = QLatin1String(mode) == QLatin1String("FORMVIEW");
      EXPECT_EQ(darkBelowTheBox(canvas->grab().toImage()), preview ? darkBelowTheBox(paper) : 0) << mode;
    }
    closeUnsaved(d);
  }
}

// A window opened by the program, with where it stood once shown.
struct Opened {
  const char* what;
  std::function<void(WindowFit&)> open;
};

TEST_F(WindowFit, EveryWindowOpensCentredOnTheShell) {
  // A small shell off the screen's middle, so that a window centred on the screen is caught.
  shell->setGeometry(40, 30, 700, 540);
  settle();
  const QPoint middle = shell->frameGeometry().center();
  QStringList seen;
  const auto measure = [&](QDialog& q) {
    q.show();
    QApplication::processEvents();
    const QPoint off = q.frameGeometry().center() - middle;
    EXPECT_LE(off.manhattanLength(), 3) << q.windowTitle().toStdString() << " off by " << off.x() << "," << off.y();
    seen << q.windowTitle();
    // No text of these windows holds a double blank.
    for (const QLabel* label : q.findChildren<QLabel*>())
      EXPECT_FALSE(label->text().contains("  ")) << label->text().toStdString();
    q.reject();
    return 0;
  };
  // The layout selection of a bingo card, then its save, from inside the designer.
  asker.answerDialog(measure);
  shell->openDesigner(QStringLiteral("BINGO"), QStringLiteral("BI010"));
  settle();
  EXPECT_EQ(seen.value(0), "Select a bingo card");
  choose("PUSHBUTTON5", {}, QStringLiteral("BI01"));
  shell->openDesigner(QStringLiteral("BINGO"), QStringLiteral("BI010"));
  settle();
  auto* bingo = newestOf<Designer>();
  ASSERT_NE(bingo, nullptr);
  asker.answerDialog(measure);
  bingo->perform(QStringLiteral("SAVE"));
  EXPECT_EQ(seen.value(1), "Save this Bingo layout");
  closeUnsaved(bingo);
  // The backup's question and the About box, asked by the shell.
  asker.answerDialog(measure);
  shell->perform(QStringLiteral("SAVEDATAFILES"));
  asker.answerDialog(measure);
  shell->perform(QStringLiteral("HELPABOUT"));
  EXPECT_EQ(seen.mid(2), QStringList({"Backup data files", "About Stationcraft"}));

  // The modeless ones: the Graphics Manager and the Calendar Reference.
  for (const char* command : {"OPENIMAGES", "OPENREFCAL"}) {
    const QWidgetList before = QApplication::topLevelWidgets();
    ASSERT_TRUE(shell->perform(QString::fromLatin1(command))) << command;
    settle();
    QWidget* opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!before.contains(w) && w->isVisible() && qobject_cast<QDialog*>(w)) opened = w;
    ASSERT_NE(opened, nullptr) << command;
    const QPoint off = opened->frameGeometry().center() - middle;
    EXPECT_LE(off.manhattanLength(), 3) << command << " off by " << off.x() << "," << off.y();
    opened->close();
    settle();
  }
}

}  // namespace
