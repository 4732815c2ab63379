#pragma once
// The queue of messages a source posts to the application while it is enabled
// (an image is ready, the user closed the source's dialog). The scanner's modal
// loop takes them and offers each to its source; window events stay with Qt.

#include <vector>

namespace twain {

struct MSG {
  const void* hwnd = nullptr;  // the source that posted it
  unsigned message = 0;
};

// Queues a message and wakes a waiting event loop.
void PostMessage(const void* hwnd, unsigned message);
// Takes the oldest message; FALSE when the queue is empty.
bool PeekMessage(MSG& msg);
// Puts messages nobody took back in front of the queue, in their order.
void ReturnMessages(const std::vector<MSG>& messages);
// Drops every message a source posted (it is closing).
void RemoveMessages(const void* hwnd);

}  // namespace twain
