#pragma once
// The choice of the default source, asked through gui::asker().dialog().

#include <QStringList>

#include "gui/dialogwindow.h"

class QListWidget;

namespace twain {

class SourceSelectDialog : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  // `names` are the sources' names, `labels` what the list shows for each.
  SourceSelectDialog(QWidget* parent, const QStringList& names, const QStringList& labels, const QString& current);
  // The chosen source's name; empty when none is chosen.
  QString chosen() const;

 private:
  QStringList names_;
  QListWidget* list_ = nullptr;
};

}  // namespace twain
