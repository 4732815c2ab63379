#pragma once
// Drives the address book's modal dialogs through the question seam: each scripted reply
// gets the dialog as shown, as its own class.

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "gui/ask.h"

namespace addresstest {

// A reply that shows the dialog, checks it is a T, runs `act` on it and answers the
// result the dialog ended with (0 while it is still open).
template <class T>
std::function<int(QDialog&)> acting(std::function<void(T&)> act) {
  return [act](QDialog& d) {
    auto* dialog = qobject_cast<T*>(&d);
    EXPECT_NE(dialog, nullptr) << "a " << d.metaObject()->className() << " was shown";
    if (!dialog) return 0;
    d.setResult(0);
    d.show();
    QApplication::processEvents();
    act(*dialog);
    QApplication::processEvents();
    const int result = d.isVisible() ? 0 : d.result();
    d.hide();
    return result;
  };
}

inline void click(QPushButton* button) {
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
  QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace addresstest
