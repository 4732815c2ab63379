#pragma once
// The end of the process while a thread of its own is still inside a library it cannot stop (a
// scanner backend looking for devices, or one left reading a stalled page): the exit handlers of
// the libraries would pull their state from under that thread, which then crashes the process
// as it ends. Such a process ends without them.

namespace gui {

// Counted from before a thread goes into such a library until it has left it and is done.
void enterForeignCode();
void leaveForeignCode();
// How many threads are inside now.
int threadsInForeignCode();

// What a main returns: `code` where no thread is inside; otherwise the standard streams are
// flushed and the process ends with `code` at once, without the exit handlers.
int endOfProcess(int code);

}  // namespace gui
