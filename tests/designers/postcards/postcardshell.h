#pragma once
// A shell with the post card designer registered, in a data folder of its own: the forms
// table holds post card forms (letter sheets, two cards up on "PO01"), a bookmark form,
// an empty layouts table and the preferences.

#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

#include "designers/postcards/postcards.h"
#include "layouts/formats.h"
#include "designers/postcards/poprintdlg.h"
#include "shell/shellmenu.h"
#include "support/formstable.h"
#include "support/kindshell.h"

#include "support/qstringprint.h"

struct PostcardForm {
  QString FOID, FODE;
  double SUBH, SUBW, NSUB;
  std::vector<std::pair<double, double>> copies;
  int SWID, SHIG;
  int XDEV = 0, YDEV = 0;
};

inline const std::vector<PostcardForm>& postcardForms() {
  static const std::vector<PostcardForm> forms{
      // 5.5 x 4.25 inch cards at 100 canvas pixels an inch, adjusted 3/32 right and 1/16 down.
      {"PO01", "Post card 5.5 x 4.25", 4.25, 5.5, 2, {{0.5, 5.75}, {0.5, 1.25}}, 550, 425, 3, -2},
      {"PO02", "Post card with fold line", 4.25, 5.5, 2, {{0.5, 5.75}, {0.5, 1.25}}, 528, 401},
      // A form that does not say how many cards it holds, and one that says too many.
      {"PO03", "", 4, 6.25, 0, {{1, 1}, {1, 6}}, 600, 400},
      {"PO04", "Eleven", 4, 6.25, 11, {{1, 1}, {1, 6}}, 600, 400},
      {"BK01", "Bookmark", 6, 2, 4, {{0.5, 0.5}}, 200, 600},
  };
  return forms;
}

inline bool writePostcardForms(const QString& path) {
  std::vector<formstable::Form> rows;
  for (const PostcardForm& f : postcardForms())
    rows.push_back({.FOID = f.FOID, .FODE = f.FODE, .FORI = "P", .FSID = "S", .FHIG = 11, .FWID = 8.5,
                    .SUBH = f.SUBH, .SUBW = f.SUBW, .NSUB = f.NSUB, .SCAL = 1, .XDEV = f.XDEV, .YDEV = f.YDEV,
                    .SDEV = 0, .SHIG = f.SHIG, .SWID = f.SWID, .copies = f.copies});
  return formstable::write(path, rows);
}

class PostcardShell : public KindShell {
 protected:
  static constexpr int kPostcardsItem = 27631;

  void SetUp() override {
    useKind("POSTCARDS", designers::registerPostcards);
    startShell(writePostcardForms, QSize(1100, 900));
  }

  // The layout selection: what it showed, then form `form` with New, or Open on `layout`;
  // an empty form cancels it.
  struct Selection {
    QString title, form, layout;
  };
  void choose(const QString& form, const QString& layout = {}) {
    asker.answerDialog([this, form, layout](QDialog& q) {
      auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(q);
      shown = {s.windowTitle(), s.CFOR.trimmed(),
               s.LISTBOX1->currentItem() ? s.LISTBOX1->currentItem()->text().trimmed() : QString()};
      if (form.isEmpty()) {
        s.PUSHBUTTON4->click();
        return s.result();
      }
      for (int r = 0; r < s.LISTBOX2->count(); ++r)
        if (layoutdialogs::SELECTLAYOUT::valueOf(*s.LISTBOX2, r).trimmed() == form) s.LISTBOX2->setCurrentRow(r);
      if (!layout.isEmpty()) {
        const auto found = s.LISTBOX1->findItems(layout, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << layout.toStdString();
        if (!found.isEmpty()) s.LISTBOX1->setCurrentItem(found.first());
      }
      s.findChild<QPushButton*>(layout.isEmpty() ? "PUSHBUTTON5" : "PUSHBUTTON1")->click();
      return s.result();
    });
  }
  // Selection > Post Cards, then New (or Open `layout`) on `form`.
  designers::POSTCARDS* open(const QString& form = QStringLiteral("PO01"), const QString& layout = {}) {
    choose(form, layout);
    QAction* item = shell->MENU()->item(kPostcardsItem);
    if (!item || !item->isEnabled()) return nullptr;
    item->trigger();
    settle();
    return newest();
  }
  designers::POSTCARDS* newest() const { return newestOf<designers::POSTCARDS>(); }
  // "Print PostCards": "&Setup" chooses the PDF file (at `dpi`), then the quantity and "&Print".
  void answerPrint(const QString& pdf, const QString& quantity, int dpi = 0) {
    asker.answerDialog([this, pdf, quantity, dpi](QDialog& q) {
      auto& p = dynamic_cast<designers::POPRINTDLG&>(q);
      printTitle = p.windowTitle();
      proposed = p.SINGLELINEEDIT1->text().trimmed();
      asker.answerDialog([pdf, dpi](QDialog& setup) {
        auto& s = dynamic_cast<QPrintDialog&>(setup);
        s.printer()->setOutputFormat(QPrinter::PdfFormat);
        s.printer()->setOutputFileName(pdf);
        if (dpi > 0) s.printer()->setResolution(dpi);
        return 1;
      });
      p.PUSHBUTTON2->click();
      p.SINGLELINEEDIT1->setText(quantity);
      p.PUSHBUTTON1->click();
      if (p.result() != 1) p.PUSHBUTTON3->click();  // refused: give up
      return p.result();
    });
  }

  Selection shown;
  QString printTitle, proposed;
};
