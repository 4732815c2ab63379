/*
 * Keeps the single registered sink, which is null until set and after withdrawal.
 */
#include "canvas/textformatsink.h"

namespace canvas {

namespace {
TextFormatSink* g_sink = nullptr;
}

void setTextFormatSink(TextFormatSink* sink) { g_sink = sink; }
TextFormatSink* textFormatSink() { return g_sink; }

}  // namespace canvas
