#pragma once
// HelpWindow: the manual, shown inside the program.
//
// The manual is a PDF whose outline lists its headings. The window shows the pages with the
// outline beside them (a click opens that section, its heading at the top of the view), finds
// and marks words, zooms, goes to a page and prints. It opens at a section named by its
// headings, so help never depends on a desktop PDF viewer that may be missing or may ignore
// where it was asked to open. Escape closes it.

#include <QMainWindow>
#include <QModelIndex>
#include <QRectF>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPdfDocument;
class QSpinBox;
class QTreeView;

namespace gui {

class HelpPages;

class HelpWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* owner = nullptr);
  ~HelpWindow() override;

  // The program's one manual window, made on first use (nullptr before, with `make` false).
  static HelpWindow* instance(bool make = true);

  // Loads the manual `file`; false, with the window unchanged, when it cannot be read.
  bool load(const QString& file);
  const QString& file() const { return file_; }

  // Shows the section under the headings `path` ("Designing a bookmark", "Select Mode"):
  // each heading is looked for below the one before it, letters and digits compared, case
  // ignored. A heading not found leaves the deepest one that was; with none found the manual
  // opens at its start. True when every heading was found.
  bool showSection(const QStringList& path);

  // The page at the top of the view (0-based), and the headings of the outline entry last
  // opened, from the manual's title down to it (empty after a find, a page asked for, or at
  // the start).
  int currentPage() const;
  QStringList currentPath() const;

  // Finds and marks the next match of `text` in reading order (`backward`: the one before):
  // next to the match marked last while any of it shows, else from the start (backward: the
  // end) of the page at the view's top; past the manual's end round to its start, and back.
  // False when the manual does not hold it.
  bool find(const QString& text, bool backward = false);
  // Asks for a printer and prints the whole manual; false when cancelled or failed.
  bool print();

  QTreeView* outline() const { return outline_; }
  QLineEdit* findBox() const { return findBox_; }
  QSpinBox* pageBox() const { return pageBox_; }
  QComboBox* zoomBox() const { return zoomBox_; }
  // The manual read; null when the pages' module could not be loaded.
  QPdfDocument* document() const;

 private:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

  QModelIndex findHeading(const QModelIndex& parent, const QString& key) const;
  void openEntry(const QModelIndex& entry);
  void goTo(int page, const QPointF& location);
  // One zoom level up (+1) or down (-1) from the zoom shown.
  void stepZoom(int direction);
  void showPageNumber();
  void fitOutline();

  QString file_;
  HelpPages* pages_ = nullptr;  // a child of this window
  QTreeView* outline_ = nullptr;
  QLineEdit* findBox_ = nullptr;
  QSpinBox* pageBox_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QStringList section_;
  struct Found {
    int page = -1;
    int at = -1;
    QString text;
    QRectF box;  // points; empty where the match's place on its page is not known
  } found_;
  bool placed_ = false;
};

}  // namespace gui
