/*
 * Looks up a window's numbered edit fields, which are held as dynamic properties named "OEDIT1" to
 * "OEDIT10".
 */
#include "canvas/fieldlookup.h"

#include <QByteArray>
#include <QObject>
#include <QVariant>

namespace canvas {

QObject* GETFIELDOBJ(const QObject* window, int n) {
  if (!window || n < 1 || n > 10) return nullptr;
  // A missing property or a value that is not an object gives null.
  return window->property(("OEDIT" + QByteArray::number(n)).constData()).value<QObject*>();
}

}  // namespace canvas
