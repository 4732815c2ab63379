/*
 * Holds one process-wide question handler and routes askUser through it.
 */
#include "utilities/question.h"

namespace utilities {

namespace {
QuestionHandler& handler() {
  // Created on first use, empty until a handler is set.
  static QuestionHandler h;
  return h;
}
}  // namespace

QuestionHandler setQuestionHandler(QuestionHandler h) {
  QuestionHandler old = std::move(handler());
  handler() = std::move(h);
  return old;
}

bool askUser(Question kind, const QString& caption, const QString& text, QObject* owner) {
  // With no handler, this returns FALSE and nothing is asked.
  return handler() && handler()(kind, caption, text, owner);
}

}  // namespace utilities
