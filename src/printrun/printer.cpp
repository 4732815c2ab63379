#include "printrun/printer.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace print {

PRINTER::PRINTER(const QString& jobName, PageDevice& device) : jobName_(jobName), device_(device) {}

PRINTER::~PRINTER() {
  if (painter_ && painter_->isActive()) painter_->end();
}

bool PRINTER::ISVALID() const { return device_.ISVALID(); }

QString PRINTER::outputError() const { return device_.jobError(); }

bool PRINTER::outputKeptEarlier() const { return device_.jobKeptEarlierFile(); }

draw::Dpi PRINTER::resolution() const { return device_.resolution(); }

namespace {
// The PDF writer compresses each finished page through two buffers of 16 MiB that it makes and
// frees again. Left to its defaults the allocator hands that memory back to the system after
// every page and faults it in afresh on the next, which took a fifth of a run of address
// labels. From the first print on, freed memory up to 64 MiB stays with the process and
// buffers that size come from the heap, so a run of pages reuses what the first page took.
void keepPageBuffers() {
#ifdef __GLIBC__
  static const bool kept = mallopt(M_MMAP_THRESHOLD, 32 << 20) && mallopt(M_TRIM_THRESHOLD, 64 << 20);
  Q_UNUSED(kept);
#endif
}

// Letting events in costs a pass of the platform's event loop: a run of thousands of quick
// copies spent more on those passes than on some of its drawing. A user cannot tell a
// Cancel taken within this time from one taken at once.
int eventIntervalMs = 15;

// The reference margin in device pixels, across and down.
QPoint referenceMargin(const draw::Dpi& dpi) {
  return {draw::Inches(PRINTER::kReferenceMargin).pixelsTruncated(dpi.x),
          draw::Inches(PRINTER::kReferenceMargin).pixelsTruncated(dpi.y)};
}
}  // namespace

QRect PRINTER::paperRect() const {
  const QRect paper = device_.paperPixels().toRect();
  const QPoint m = referenceMargin(resolution());
  return QRect(QPoint(-m.x(), -m.y()), paper.size());
}

int PRINTER::HORZRES() const { return paperRect().width() + 2 * paperRect().left(); }
int PRINTER::VERTRES() const { return paperRect().height() + 2 * paperRect().top(); }

bool PRINTER::NEWPAGE() {
  if (aborted_ || !painter_) return false;
  if (pageOpen_ && !device_.newPage()) return false;
  pageOpen_ = true;
  ++pages_;
  // The painter starts at the device's printable area; move it to the reference one.
  const QPointF own = device_.printablePixels().topLeft() - device_.paperPixels().topLeft();
  painter_->resetTransform();
  painter_->translate(QPointF(referenceMargin(resolution())) - own);
  return true;
}

void PRINTER::ABORT() { aborted_ = true; }

int PRINTER::eventInterval() { return eventIntervalMs; }
void PRINTER::setEventInterval(int milliseconds) { eventIntervalMs = std::max(0, milliseconds); }

void PRINTER::betweenCopies() {
  if (sinceEvents_.isValid() && sinceEvents_.elapsed() < eventIntervalMs) return;
  QCoreApplication::processEvents();
  sinceEvents_.start();
}

bool PRINTER::START() {
  aborted_ = false;
  pages_ = 0;
  pageOpen_ = false;
  // The first copy lets events in: the progress window shows and Cancel is taken from then on.
  sinceEvents_.invalidate();
  if (!ISVALID()) return false;
  // Copies the device cannot make are made here, by running the pages again.
  const int copies = repeats_ ? std::max(1, device_.COPIES()) : 1;
  const int repeats = device_.makesCopies() ? 1 : copies;
  device_.nameJob(jobName_, device_.makesCopies() ? copies : 1);

  keepPageBuffers();
  if (!device_.beginJob()) return false;
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&device_.pages())) {
    painter_.reset();
    device_.finishJob(false);
    return false;
  }
  for (int copy = 0; copy < repeats && !aborted_; ++copy) {
    for (int page = 1; !aborted_; ++page) {
      if (!NEWPAGE()) break;
      const bool more = PRINTEREXPOSE(page);
      betweenCopies();
      if (!more) break;
    }
  }
  const bool done = !aborted_;
  if (aborted_ && !device_.isPdf()) device_.abandonJob();
  if (painter_->isActive()) painter_->end();
  painter_.reset();
  // A run cancelled in a PDF file keeps the pages it made, as paper already printed would.
  const bool placed = device_.finishJob(true);
  return done && placed;
}

}  // namespace print
