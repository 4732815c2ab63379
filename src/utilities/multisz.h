#pragma once
// Multi-string buffers: NUL-terminated strings closed by one more NUL. The registry,
// the profile stores and the file dialogs exchange lists of names in this layout.
// Bytes are UTF-8.

#include <QByteArray>
#include <QStringList>
#include <optional>

#include "utilities/value.h"

namespace utilities {

// The strings up to the first empty one (the closing NUL of a well-formed buffer, or an
// empty string inside it). A buffer without its closing NUL ends at its last byte.
QStringList MULTISZTOARRAY(const QByteArray& buffer);
// Each element's text form and a NUL, then one more NUL; none for an empty array.
// Empty elements are left out: one would end the list early for every reader.
std::optional<QByteArray> ARRAYTOMULTISZ(const ValueArray& array);

}  // namespace utilities
