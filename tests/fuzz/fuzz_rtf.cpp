// libFuzzer entry for the RTF reader: any bytes must read without a crash or
// a hang, and what is read must write out and read back to the same bytes.
#include "richtext/rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "fuzz_rtf";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QTextDocument doc;
  richedit::readRtf(input, &doc);
  const QByteArray once = richedit::writeRtf(doc);
  QTextDocument again;
  richedit::readRtf(once, &again);
  if (richedit::writeRtf(again) != once) std::abort();
  return 0;
}
