/*
 * Implements the image object around one image library handle. Loads go through load_, which frees
 * the old picture, builds a handle from a factory lambda and notifies the owner. Edits go through
 * edit_, which may first swap in a 32-bit copy, then runs the library operation and notifies.
 * DESTROY is the single release path: it returns a lent page to its document and frees the handle.
 * Window drawing members wrap their painter variants through onWindow, and queries read the handle
 * directly.
 */
#include "imaging/zelpaintlib.h"

#include "imaging/fitwindow.h"

#include <QPainter>
#include <QWidget>

namespace imaging {
namespace {

// Window members draw through a painter on the window, which is active only
// while the window paints itself.
template <class F>
void onWindow(QWidget* window, F&& draw) {
  // Outside a paint event the painter is never opened, so the draw callback is skipped rather than
  // called with an inactive painter.
  if (!window || !window->testAttribute(Qt::WA_WState_InPaintEvent)) return;
  QPainter painter(window);
  if (painter.isActive()) draw(painter);
}

}  // namespace

ZELPAINTLIB::ZELPAINTLIB(ZelPaintLibOwner* owner, PageLender* document) : OOWNER_(owner), OMULTIPAGE_(document) {}

ZELPAINTLIB::ZELPAINTLIB(const QString& fileName, ZelPaintLibOwner* owner, PageLender* document) : OOWNER_(owner) {
  // The document is set only after loading, so the owner's CREATEFROMFILE callback sees
  // OMULTIPAGE() as null.
  CREATEFROMFILE(fileName);
  OMULTIPAGE_ = document;
}

ZELPAINTLIB::ZELPAINTLIB(imagelib::Handle handle, ZelPaintLibOwner* owner, PageLender* document) : OOWNER_(owner) {
  // An invalid handle is stored as 0, which leaves the object empty and suppresses the INITPTR
  // notice.
  PDIBOBJECT_ = imagelib::isValid(handle) ? handle : 0;
  if (PDIBOBJECT_) NOTIFYOWNER_(QStringLiteral("INITPTR"));
  OMULTIPAGE_ = document;
}

ZELPAINTLIB::~ZELPAINTLIB() {
  // Set before DESTROY, so its "DESTROY" notice is not sent to the owner.
  LNONOTIFY_ = true;
  DESTROY();
}

void ZELPAINTLIB::NOTIFYOWNER_(const QString& event) {
  if (OOWNER_ && !LNONOTIFY_) OOWNER_->ONZELPAINTLIB(*this, event);
}

void ZELPAINTLIB::DESTROY() {
  // An empty object neither returns a page nor sends "DESTROY", so calling this twice notifies
  // only once.
  if (!ISVALID()) return;
  if (PageLender* document = OMULTIPAGE_) {
    // The page goes back marked unchanged, and the link is cleared so that a later load or edit
    // cannot return it a second time.
    document->UNLOCKPAGE(this, false);
    OMULTIPAGE_ = nullptr;
  }
  imagelib::deleteImage(PDIBOBJECT_);
  PDIBOBJECT_ = 0;
  NOTIFYOWNER_(QStringLiteral("DESTROY"));
}

// ---- load members

bool ZELPAINTLIB::load_(const QString& event, const std::function<imagelib::Handle()>& make) {
  // With a previous picture, the owner first hears "DESTROY" and then the load event. The load
  // event is sent even when make returns 0, and the return value reports the outcome.
  DESTROY();
  PDIBOBJECT_ = make();
  NOTIFYOWNER_(event);
  return ISVALID();
}

bool ZELPAINTLIB::CREATEFROMFILE(const QString& fileName) {
  QString name = fileName;
  while (name.endsWith(' ')) name.chop(1);
  return load_(QStringLiteral("CREATEFROMFILE"), [&]() -> imagelib::Handle {
    if (name.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)) return 0;
    return imagelib::createFromFile(name);
  });
}

bool ZELPAINTLIB::CREATEFROMPTR(const void* data, quint32 length) {
  // The bytes are copied; null data gives an empty array whatever the length.
  const QByteArray bytes = data ? QByteArray(static_cast<const char*>(data), qsizetype(length)) : QByteArray();
  return load_(QStringLiteral("CREATEFROMPTR"), [&] { return imagelib::createFromMemory(bytes); });
}

bool ZELPAINTLIB::CREATEFROMHBITMAP(const QImage& bitmap) {
  return load_(QStringLiteral("CREATEFROMHBITMAP"), [&] { return imagelib::createFromImage(bitmap); });
}

bool ZELPAINTLIB::CREATEFROMHDIB(const QByteArray& dib) {
  return load_(QStringLiteral("CREATEFROMHDIB"), [&] { return imagelib::createFromPackedDib(dib); });
}

bool ZELPAINTLIB::CREATEFROMRESOURCENAME(const QString& name) {
  return load_(QStringLiteral("CREATEFROMRESOURCENAME"), [&] { return DIBCREATEFROMRESOURCE(name); });
}

bool ZELPAINTLIB::CREATEFROMRESOURCEID(quint32 id) {
  return load_(QStringLiteral("CREATEFROMRESOURCEID"), [&] { return DIBCREATEFROMRESOURCE(id); });
}

bool ZELPAINTLIB::CREATEFROMSCREEN(int left, int top, int right, int bottom) {
  return load_(QStringLiteral("CREATEFROMSCREEN"), [&] {
    const QPixmap shot = DIBCOPYSCREENTOBITMAP(left, top, right, bottom);
    // A null grab (no primary screen, or an area cut to nothing) becomes handle 0, so the object
    // ends up empty.
    return shot.isNull() ? imagelib::Handle(0) : imagelib::createFromImage(shot.toImage());
  });
}

bool ZELPAINTLIB::CREATE(int width, int height, quint16 bitsPerPixel, bool) {
  return load_(QStringLiteral("CREATE"), [&] { return imagelib::create(width, height, bitsPerPixel); });
}

const QByteArray& ZELPAINTLIB::ASSTRING(const QByteArray& bytes) {
  // Kept in a member so the returned reference stays valid after the call, as long as the object
  // lives and until the next call.
  lastString_ = bytes;
  CREATEFROMPTR(bytes.constData(), quint32(bytes.size()));
  return lastString_;
}

// ---- edits

bool ZELPAINTLIB::edit_(const QString& event, bool to32, const std::function<bool(imagelib::Handle)>& op) {
  if (!ISVALID()) return false;
  // A 24-bit picture, for example, is replaced by a 32-bit copy; one already at 32 bits is edited
  // in place.
  if (to32 && BITPERPIXEL() != 32) {
    // The old picture goes only once its copy exists, so a failed copy loses nothing.
    const imagelib::Handle copy = imagelib::createCopy(PDIBOBJECT_, 32);
    if (copy == 0) return false;
    // Notices are muted only around this DESTROY, so the owner gets no "DESTROY" for the swap,
    // just the edit event below. DESTROY also returns a lent page and drops the document link, so
    // after the swap the object no longer refers to its document.
    LNONOTIFY_ = true;
    DESTROY();
    LNONOTIFY_ = false;
    PDIBOBJECT_ = copy;
  }
  const bool ok = op(PDIBOBJECT_);
  // Sent whether or not the operation succeeded; the return value carries the result.
  NOTIFYOWNER_(event);
  return ok;
}

bool ZELPAINTLIB::GRAYSCALE() { return edit_(QStringLiteral("MAKEGRAYSCALE"), true, imagelib::grayscale); }
bool ZELPAINTLIB::INVERT() { return edit_(QStringLiteral("INVERT"), true, imagelib::invert); }
bool ZELPAINTLIB::RESIZEBILINEAR(int width, int height) {
  return edit_(QStringLiteral("RESIZEBILINEAR"), true,
               [&](imagelib::Handle h) { return imagelib::resizeBilinear(h, width, height); });
}
bool ZELPAINTLIB::RESIZEBOX(int width, int height, double filter) {
  return edit_(QStringLiteral("RESIZEBOX"), true,
               [&](imagelib::Handle h) { return imagelib::resizeBox(h, width, height, filter); });
}
bool ZELPAINTLIB::RESIZEGAUSSIAN(int width, int height, double filter) {
  return edit_(QStringLiteral("RESIZEGAUSSIAN"), true,
               [&](imagelib::Handle h) { return imagelib::resizeGaussian(h, width, height, filter); });
}
bool ZELPAINTLIB::RESIZEHAMMING(int width, int height, double filter) {
  return edit_(QStringLiteral("RESIZEHAMMING"), true,
               [&](imagelib::Handle h) { return imagelib::resizeHamming(h, width, height, filter); });
}
bool ZELPAINTLIB::ROTATE(double radians, quint32 colour) {
  return edit_(QStringLiteral("ROTATE"), true, [&](imagelib::Handle h) { return imagelib::rotate(h, radians, colour); });
}
bool ZELPAINTLIB::ROTATEDEG(double degrees, quint32 colour) {
  return edit_(QStringLiteral("ROTATE"), true,
               [&](imagelib::Handle h) { return imagelib::rotateDeg(h, degrees, colour); });
}
bool ZELPAINTLIB::CHANGECONTRAST(double factor, uchar pivot) {
  return edit_(QStringLiteral("CONTRAST"), true,
               [&](imagelib::Handle h) { return imagelib::contrast(h, factor, pivot); });
}
bool ZELPAINTLIB::CHANGELIGHTNESS(int amount) {
  return edit_(QStringLiteral("LIGHTNESS"), true, [&](imagelib::Handle h) { return imagelib::lightness(h, amount); });
}
bool ZELPAINTLIB::CHANGEINTENSITY(double factor, uchar offset, double gamma) {
  return edit_(QStringLiteral("INTENSITY"), true,
               [&](imagelib::Handle h) { return imagelib::intensity(h, factor, offset, gamma); });
}
bool ZELPAINTLIB::CROP(int left, int top, int right, int bottom) {
  return edit_(QStringLiteral("CROP"), false,
               [&](imagelib::Handle h) { return imagelib::crop(h, left, top, right, bottom); });
}
bool ZELPAINTLIB::FROMCLIPBOARD(quint32 format) {
  return edit_(QStringLiteral("FROMCLIPBOARD"), false,
               [&](imagelib::Handle h) { return imagelib::fromClipboard(h, format); });
}

// ---- settings

bool ZELPAINTLIB::USEGDI() const { return imagelib::useGdi(PDIBOBJECT_); }

bool ZELPAINTLIB::USEGDI(bool on) {
  // An empty object returns FALSE without notifying; otherwise "USEGDI" is sent even if the
  // library refuses.
  if (!ISVALID()) return false;
  const bool ok = imagelib::setUseGdi(PDIBOBJECT_, on);
  NOTIFYOWNER_(QStringLiteral("USEGDI"));
  return ok;
}

bool ZELPAINTLIB::ISTRANSPARENT() const { return imagelib::isTransparent(PDIBOBJECT_); }
bool ZELPAINTLIB::ISTRANSPARENT(bool on) {
  // The library's outcome is not checked; the caller gets back the value it asked for.
  imagelib::setTransparent(PDIBOBJECT_, on);
  return on;
}
bool ZELPAINTLIB::HASBACKGROUNDCOLOR() const { return imagelib::hasBackgroundColor(PDIBOBJECT_); }
bool ZELPAINTLIB::GETBACKGROUNDCOLOR(uchar* bgr0) const { return imagelib::getBackgroundColor(PDIBOBJECT_, bgr0); }
bool ZELPAINTLIB::SETBACKGROUNDCOLOR(const uchar* bgr0) { return imagelib::setBackgroundColor(PDIBOBJECT_, bgr0); }

bool ZELPAINTLIB::PASTESUBIMAGE(const ZELPAINTLIB* source, int x, int y) {
  if (!ISVALID()) return false;
  // A null source is passed on as handle 0.
  return imagelib::pasteSub(PDIBOBJECT_, source ? source->PDIBOBJECT_ : 0, x, y, 256);
}

void ZELPAINTLIB::COMPOSITE(bool keepAlpha, const uchar* bgr, const ZELPAINTLIB* background) {
  if (ISVALID()) imagelib::composite(PDIBOBJECT_, keepAlpha, bgr, background ? background->PDIBOBJECT_ : 0);
}

// ---- drawing

void ZELPAINTLIB::SHOW(QWidget* window) {
  // Each window member checks validity before opening a painter, then delegates to its painter
  // counterpart, which checks again.
  if (ISVALID()) onWindow(window, [&](QPainter& p) { SHOWDC(p); });
}
void ZELPAINTLIB::SHOWDC(QPainter& dc) {
  if (ISVALID()) imagelib::show(PDIBOBJECT_, dc);
}
void ZELPAINTLIB::SHOWEX(QWidget* window, int x, int y) {
  if (ISVALID()) onWindow(window, [&](QPainter& p) { SHOWEXDC(p, x, y); });
}
void ZELPAINTLIB::SHOWEXDC(QPainter& dc, int x, int y) {
  if (ISVALID()) imagelib::show(PDIBOBJECT_, dc, x, y);
}
void ZELPAINTLIB::STRETCH(QWidget* window, quint32 x, quint32 y, double zoom) {
  if (ISVALID()) onWindow(window, [&](QPainter& p) { STRETCHDC(p, x, y, zoom); });
}
void ZELPAINTLIB::STRETCHDC(QPainter& dc, quint32 x, quint32 y, double zoom) {
  // The unsigned offsets are cast to int for the library call.
  if (ISVALID()) imagelib::stretch(PDIBOBJECT_, dc, int(x), int(y), zoom);
}
void ZELPAINTLIB::STRETCHEX(QWidget* window, const QRect* target, const QRect* source) {
  if (ISVALID()) onWindow(window, [&](QPainter& p) { STRETCHEXDC(p, target, source); });
}
void ZELPAINTLIB::STRETCHEXDC(QPainter& dc, const QRect* target, const QRect* source) {
  // Nothing is drawn without a target. A missing source becomes a null QRect, and no flag, colour
  // or background is passed.
  if (ISVALID() && target)
    imagelib::stretchExDrawBackground(PDIBOBJECT_, dc, *target, source ? *source : QRect(), false, nullptr, 0);
}
void ZELPAINTLIB::STRETCHDRAW(QWidget* window, int x, int y, int width, int height) {
  if (ISVALID()) onWindow(window, [&](QPainter& p) { STRETCHDRAWDC(p, x, y, width, height); });
}
void ZELPAINTLIB::STRETCHDRAWDC(QPainter& dc, int x, int y, int width, int height) {
  if (ISVALID()) imagelib::stretchDraw(PDIBOBJECT_, dc, x, y, width, height);
}
void ZELPAINTLIB::STRETCHEXDRAWDCBACKGROUND(QPainter& dc, const QRect* target, const QRect* source, bool flag,
                                            const uchar* bgr, const ZELPAINTLIB* background) {
  if (!ISVALID() || !target) return;
  // Same library call as STRETCHEXDC, with the flag, colour and background image supplied; a null
  // background becomes handle 0.
  imagelib::stretchExDrawBackground(PDIBOBJECT_, dc, *target, source ? *source : QRect(), flag, bgr,
                                    background ? background->PDIBOBJECT_ : 0);
}
void ZELPAINTLIB::SHOWFITTOWINDOW(QWidget* window) {
  if (ISVALID()) DIBSHOWFITTOWINDOW(PDIBOBJECT_, window);
}
void ZELPAINTLIB::SHOWFITTOWINDOWINDC(QWidget* window, QPainter& dc) {
  if (ISVALID()) DIBSHOWFITTOWINDOWINDC(PDIBOBJECT_, window, dc);
}
void ZELPAINTLIB::TOCLIPBOARD() {
  if (ISVALID()) imagelib::toClipboard(PDIBOBJECT_);
}
bool ZELPAINTLIB::SAVEAS(const QString& fileName) { return ISVALID() && imagelib::saveAs(PDIBOBJECT_, fileName); }
// The codes 2, 13 and 18 are the ones formatCode gives for JPG, PNG and TIF.
bool ZELPAINTLIB::SAVEASJPEG(const QString& fileName) { return ISVALID() && imagelib::save(PDIBOBJECT_, fileName, 2); }
bool ZELPAINTLIB::SAVEASPNG(const QString& fileName) { return ISVALID() && imagelib::save(PDIBOBJECT_, fileName, 13); }
bool ZELPAINTLIB::SAVEASTIFF(const QString& fileName) { return ISVALID() && imagelib::save(PDIBOBJECT_, fileName, 18); }

// ---- queries

int ZELPAINTLIB::WIDTH() const { return imagelib::width(PDIBOBJECT_); }
int ZELPAINTLIB::HEIGHT() const { return imagelib::height(PDIBOBJECT_); }
quint16 ZELPAINTLIB::BITPERPIXEL() const { return quint16(imagelib::bitCount(PDIBOBJECT_)); }
const uchar* ZELPAINTLIB::INFOHEADER() const { return imagelib::info(PDIBOBJECT_); }
const uchar* ZELPAINTLIB::BITMAPBITS() const { return imagelib::bits(PDIBOBJECT_); }
QImage ZELPAINTLIB::HANDLE() const { return imagelib::image(PDIBOBJECT_); }

int ZELPAINTLIB::EXIFTAGCOUNT() const { return imagelib::exifCount(PDIBOBJECT_, NEXIFMODEL_); }
QString ZELPAINTLIB::EXIFGETTAG(const QString& name) const {
  // Each EXIF query counts the tags first and returns an empty string when there are none, using
  // the model in NEXIFMODEL_ (default -1).
  return EXIFTAGCOUNT() > 0 ? imagelib::exifTagCommon(PDIBOBJECT_, name, NEXIFMODEL_) : QString();
}
QString ZELPAINTLIB::EXIFGETTAGSHORTNAME(quint32 tag) const {
  return EXIFTAGCOUNT() > 0 ? imagelib::exifTagShortName(PDIBOBJECT_, tag, NEXIFMODEL_) : QString();
}
QString ZELPAINTLIB::EXIFGETTAGDESCRIPTION(quint32 tag) const {
  return EXIFTAGCOUNT() > 0 ? imagelib::exifTagDescription(PDIBOBJECT_, tag, NEXIFMODEL_) : QString();
}
QString ZELPAINTLIB::EXIFGETTAGVALUE(quint32 tag) const {
  return EXIFTAGCOUNT() > 0 ? imagelib::exifTagValue(PDIBOBJECT_, tag, NEXIFMODEL_) : QString();
}

int ZELPAINTLIB::formatCode(const QString& format) {
  static const std::pair<const char*, int> table[] = {
      {"BMP", 0},  {"ICO", 1},  {"JPG", 2},  {"JPEG", 2}, {"PCX", 10}, {"PNG", 13},
      {"TIF", 18}, {"TIFF", 18}, {"GIF", 25}, {"J2K", 30}, {"JP2", 30}};
  // A case-sensitive prefix match in table order: "TIFF" hits "TIF" first (both give 18), "PNG8"
  // gives 13, and "XYZ" gives 0, the same code as BMP. ASSTRINGFILEFORMAT stores names in upper
  // case, so "png" set through it still matches.
  for (const auto& [name, code] : table)
    if (format.startsWith(QLatin1String(name))) return code;
  return 0;
}

QByteArray ZELPAINTLIB::ASSTRING() const {
  if (!ISVALID()) return {};
  // An empty object yields an empty array without calling the encoder.
  return imagelib::encode(PDIBOBJECT_, formatCode(CFILEFORMAT_));
}

std::unique_ptr<ZELPAINTLIB> ZELPAINTLIB::COPY(int bitsPerPixel) const {
  if (!ISVALID()) return nullptr;
  // The handle constructor stores an invalid copy as 0, so a failed copy gives an empty object
  // rather than a null pointer. The new object has no owner and no document.
  return std::make_unique<ZELPAINTLIB>(imagelib::createCopy(PDIBOBJECT_, bitsPerPixel));
}

}  // namespace imaging
