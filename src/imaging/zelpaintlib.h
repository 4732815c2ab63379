#pragma once
// ZELPAINTLIB: the image object. It holds one picture of the image library by
// its handle, loads, edits, draws, saves and queries it, and tells its owner of
// every change of the picture through ONZELPAINTLIB.
//
// Every member but the constructors, the load members, ISVALID, EXIFMODEL and
// ASSTRINGFILEFORMAT does nothing on an empty object and returns 0, FALSE,
// null, "" or none.

#include "imagelib/imagelib.h"
#include "imaging/pagelender.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QWidget;

namespace imaging {

class ZELPAINTLIB;

// An owner that answers ONZELPAINTLIB; an owner without it is passed as none.
class ZelPaintLibOwner {
 public:
  virtual ~ZelPaintLibOwner() = default;
  // `event`: "INITPTR", "CREATEFROMFILE", "CREATEFROMPTR", "CREATEFROMHBITMAP", "CREATEFROMHDIB",
  // "CREATEFROMRESOURCENAME", "CREATEFROMRESOURCEID", "CREATEFROMSCREEN", "CREATE", "DESTROY",
  // "MAKEGRAYSCALE", "INVERT", "RESIZEBILINEAR", "RESIZEBOX", "RESIZEGAUSSIAN", "RESIZEHAMMING",
  // "ROTATE", "CONTRAST", "LIGHTNESS", "INTENSITY", "CROP", "FROMCLIPBOARD", "USEGDI".
  virtual void ONZELPAINTLIB(ZELPAINTLIB& image, const QString& event) = 0;
};

class ZELPAINTLIB {
 public:
  // The empty object.
  explicit ZELPAINTLIB(ZelPaintLibOwner* owner = nullptr, PageLender* document = nullptr);
  // Loads the file with CREATEFROMFILE (the owner is told).
  explicit ZELPAINTLIB(const QString& fileName, ZelPaintLibOwner* owner = nullptr, PageLender* document = nullptr);
  // Takes the handle itself, without a copy, and tells the owner "INITPTR".
  explicit ZELPAINTLIB(imagelib::Handle handle, ZelPaintLibOwner* owner = nullptr, PageLender* document = nullptr);
  // Frees the picture (a lent page goes back to its document first). Nobody is
  // told: an owner that is itself being destroyed must not be called.
  ~ZELPAINTLIB();
  ZELPAINTLIB(const ZELPAINTLIB&) = delete;
  ZELPAINTLIB& operator=(const ZELPAINTLIB&) = delete;

  imagelib::Handle PDIBOBJECT() const { return PDIBOBJECT_; }
  ZelPaintLibOwner* OOWNER() const { return OOWNER_; }
  PageLender* OMULTIPAGE() const { return OMULTIPAGE_; }
  // Forgets the document that lent this page (it took the page back, or it is closing).
  void DETACHMULTIPAGE() { OMULTIPAGE_ = nullptr; }

  // ---- load members: free the old picture, load, tell the owner, return ISVALID
  // Trailing blanks are dropped; the name is otherwise used as given. A name
  // ending in ".ico" (any letter case) loads nothing.
  bool CREATEFROMFILE(const QString& fileName);
  bool CREATEFROMPTR(const void* data, quint32 length);
  bool CREATEFROMHBITMAP(const QImage& bitmap);
  bool CREATEFROMHDIB(const QByteArray& dib);  // a packed DIB
  bool CREATEFROMRESOURCENAME(const QString& name);
  bool CREATEFROMRESOURCEID(quint32 id);
  bool CREATEFROMSCREEN(int left, int top, int right, int bottom);
  bool CREATE(int width, int height, quint16 bitsPerPixel, bool flag = false);
  const QByteArray& ASSTRING(const QByteArray& bytes);  // loads encoded bytes; returns them

  // ---- edits: all but CROP and FROMCLIPBOARD first turn the picture into a 32-bit
  // copy. If that copy cannot be made, the picture stays as it was, nobody is
  // told and the call returns FALSE.
  bool GRAYSCALE();
  bool INVERT();
  bool RESIZEBILINEAR(int width, int height);
  bool RESIZEBOX(int width, int height, double filter);
  bool RESIZEGAUSSIAN(int width, int height, double filter);
  bool RESIZEHAMMING(int width, int height, double filter);
  bool ROTATE(double radians, quint32 colour);
  bool ROTATEDEG(double degrees, quint32 colour);  // clockwise on the screen; tells "ROTATE"
  bool CHANGECONTRAST(double factor, uchar pivot);
  bool CHANGELIGHTNESS(int amount);
  bool CHANGEINTENSITY(double factor, uchar offset, double gamma);
  bool CROP(int left, int top, int right, int bottom);
  bool FROMCLIPBOARD(quint32 format);

  // ---- settings
  bool USEGDI() const;
  bool USEGDI(bool on);  // tells "USEGDI"
  bool ISTRANSPARENT() const;
  bool ISTRANSPARENT(bool on);  // returns `on`, also on an empty object
  bool HASBACKGROUNDCOLOR() const;
  bool GETBACKGROUNDCOLOR(uchar* bgr0) const;  // writes blue, green, red, reserved
  bool SETBACKGROUNDCOLOR(const uchar* bgr0);
  bool PASTESUBIMAGE(const ZELPAINTLIB* source, int x, int y);
  void COMPOSITE(bool keepAlpha, const uchar* bgr, const ZELPAINTLIB* background);
  int EXIFMODEL() const { return NEXIFMODEL_; }
  int EXIFMODEL(int model) { return NEXIFMODEL_ = model; }
  QString ASSTRINGFILEFORMAT() const { return CFILEFORMAT_; }
  QString ASSTRINGFILEFORMAT(const QString& format) { return CFILEFORMAT_ = format.toUpper(); }

  // ---- drawing (window members draw only while the window paints itself)
  void SHOW(QWidget* window);
  void SHOWDC(QPainter& dc);
  void SHOWEX(QWidget* window, int x, int y);
  void SHOWEXDC(QPainter& dc, int x, int y);
  void STRETCH(QWidget* window, quint32 x, quint32 y, double zoom);
  void STRETCHDC(QPainter& dc, quint32 x, quint32 y, double zoom);
  void STRETCHEX(QWidget* window, const QRect* target, const QRect* source);
  void STRETCHEXDC(QPainter& dc, const QRect* target, const QRect* source);
  void STRETCHDRAW(QWidget* window, int x, int y, int width, int height);
  void STRETCHDRAWDC(QPainter& dc, int x, int y, int width, int height);
  void STRETCHEXDRAWDCBACKGROUND(QPainter& dc, const QRect* target, const QRect* source, bool flag,
                                 const uchar* bgr, const ZELPAINTLIB* background);
  void SHOWFITTOWINDOW(QWidget* window);
  void SHOWFITTOWINDOWINDC(QWidget* window, QPainter& dc);
  void TOCLIPBOARD();
  bool SAVEAS(const QString& fileName);  // format by the name's extension
  bool SAVEASJPEG(const QString& fileName);
  bool SAVEASPNG(const QString& fileName);
  bool SAVEASTIFF(const QString& fileName);

  // ---- queries
  bool ISVALID() const { return PDIBOBJECT_ != 0; }
  int WIDTH() const;
  int HEIGHT() const;
  quint16 BITPERPIXEL() const;
  const uchar* INFOHEADER() const;
  const uchar* BITMAPBITS() const;
  QImage HANDLE() const;
  int EXIFTAGCOUNT() const;
  QString EXIFGETTAG(const QString& name) const;
  QString EXIFGETTAGSHORTNAME(quint32 tag) const;
  QString EXIFGETTAGDESCRIPTION(quint32 tag) const;
  QString EXIFGETTAGVALUE(quint32 tag) const;
  QByteArray ASSTRING() const;  // the picture encoded in ASSTRINGFILEFORMAT; "" when that has no writer
  // A new unowned object holding a copy at that depth; none on an empty object.
  std::unique_ptr<ZELPAINTLIB> COPY(int bitsPerPixel) const;

  void DESTROY();

  // The encoder's code for a format name: the first of BMP, ICO, JPG, JPEG, PCX,
  // PNG, TIF, TIFF, GIF, J2K, JP2 that the name begins with; 0 when none.
  static int formatCode(const QString& format);

 private:
  void NOTIFYOWNER_(const QString& event);
  bool load_(const QString& event, const std::function<imagelib::Handle()>& make);
  bool edit_(const QString& event, bool to32, const std::function<bool(imagelib::Handle)>& op);

  imagelib::Handle PDIBOBJECT_ = 0;
  ZelPaintLibOwner* OOWNER_ = nullptr;
  bool LNONOTIFY_ = false;
  PageLender* OMULTIPAGE_ = nullptr;
  int NEXIFMODEL_ = -1;
  QString CFILEFORMAT_ = QStringLiteral("BMP");
  QByteArray lastString_;
};

}  // namespace imaging
