#pragma once
// The questions code below the windows puts to the user: a warning or an error to be told,
// or Retry and Cancel. The window layer answers them through the program's question seam
// (gui/ask.h), which installs itself here; without it nothing is shown and neither Retry nor
// Yes is ever chosen.

#include <QString>
#include <functional>

class QObject;

namespace utilities {

enum class Question { Warning, Error, RetryCancel, WarningYesNo };

// TRUE when the user chose Retry (or Yes).
using QuestionHandler =
    std::function<bool(Question kind, const QString& caption, const QString& text, QObject* owner)>;

// Installs `handler` and returns the one it replaces.
QuestionHandler setQuestionHandler(QuestionHandler handler);

// Asks through the installed handler; `owner` is the window the question belongs to, if any.
bool askUser(Question kind, const QString& caption, const QString& text, QObject* owner = nullptr);

}  // namespace utilities
