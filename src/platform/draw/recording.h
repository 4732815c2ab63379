#pragma once
// Recording: the printable picture of one copy of a design.
//
// A designer paints its layout with an ordinary QPainter on a Recording, exactly as it
// paints its canvas; the recording keeps the drawing operations (text as text, pictures
// with their raster operation, shapes) in canvas pixels, y downward from the canvas top.
// A printer then plays it into any rectangle of any painter: the canvas is stretched to
// the rectangle.
//
// Fonts are kept at their size in canvas pixels and set again for the device they are
// played on, so a font comes out at its design size on a 96-dpi screen and on a
// 1200-dpi printer alike (a recorded QPicture scales them by the device resolution).
// Consecutive pictures form one picture layer. A layer with a raster operation (a picture
// drawn with RasterOp_SourceAndDestination combines with the pictures below it as on the
// screen) is composited in an image at the target's resolution (or at its pictures' own,
// when that is coarser, never below 300 dpi) and then drawn; a layer without one is drawn
// picture by picture, each at its own resolution (an opaque picture copied with
// CompositionMode_Source is such a plain picture). Text stays vector text.
//
// A picture is stretched as it was on the screen: smoothed only when the painter smoothed
// it there, else each device pixel takes the nearest picture pixel. Pictures reach a PDF
// without loss (no JPEG re-encoding).

#include <QGlyphRun>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <memory>
#include <vector>

#include "draw/units.h"

namespace draw {

class RecordingEngine;

class Recording : public QPaintDevice {
 public:
  // A recording of a canvas of `canvas` pixels at `dpi` pixels per inch (a display's 96).
  explicit Recording(QSize canvas, double dpi = 96.0);
  ~Recording() override;
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  QSize canvasSize() const { return canvas_; }
  double dpi() const { return dpi_; }
  // The frame in hundredths of a millimetre: left 0, top 0, the canvas at the recording's
  // pixel size, truncated toward zero.
  QRect frame() const;

  // What was recorded, for inspection.
  enum class Kind { Text, Picture, Shape };
  struct Operation {
    Kind kind = Kind::Shape;
    QTransform transform;       // from the operation's coordinates to canvas pixels
    bool clipped = false;
    QPainterPath clip;          // in the operation's coordinates
    // Text
    QPointF origin;             // baseline start
    QString text;
    QGlyphRun glyphs;           // the text's glyphs as its layout shaped them; none: shaped when played
    QFont font;
    double pixelSize = 0;       // the font's size in canvas pixels
    QPen pen;
    // Picture
    QRectF target;
    QImage image;
    QRectF source;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    double opacity = 1.0;
    bool smooth = false;        // the painter smoothed the picture as it stretched it
    // Shape
    QPainterPath path;
    QBrush brush;
  };
  const std::vector<Operation>& operations() const { return ops_; }

  // Records text whose glyphs a layout has already shaped (`text` being their characters), at
  // `origin` in `painter`'s coordinates with its pen, transformation and clip. Played, the
  // glyphs go to the device as they are: the text is not shaped a second time.
  void recordGlyphs(const QPainter& painter, const QPointF& origin, const QGlyphRun& glyphs, const QString& text);
  // The painter's transformation and clip as they stand, taken once for many runs of text drawn
  // under them (the lines of one block): asking the painter for its clip costs a path each time.
  struct Frame {
    QTransform transform;
    bool clipped = false;
    QPainterPath clip;
  };
  static Frame frameOf(const QPainter& painter);
  // As recordGlyphs above, drawn with `pen` in `frame`.
  void recordGlyphs(const Frame& frame, const QPen& pen, const QPointF& origin, const QGlyphRun& glyphs,
                    const QString& text);
  // Room for `more` operations beyond those recorded; the room grows as push_back grows it, so
  // that many blocks recorded one after another do not move the operations each time.
  void reserve(size_t more) {
    if (ops_.capacity() - ops_.size() < more) ops_.reserve(std::max(ops_.size() + more, 2 * ops_.capacity()));
  }
  // Records plain text (printable ASCII in a font without lines through it) drawn with
  // `painter` from the baseline start `origin`, as the painter's own drawText hands it over,
  // without shaping it here: it is shaped when played. FALSE, recording nothing, for any
  // other text, which the painter draws itself.
  bool recordText(const QPainter& painter, const QPointF& origin, const QString& text);
  bool isEmpty() const { return ops_.empty(); }

  // Plays the recording into `target` (in `painter`'s current coordinates): the canvas is
  // stretched to the rectangle. The painter's state is left as it was.
  void play(QPainter& painter, const QRectF& target) const;

  QPaintEngine* paintEngine() const override;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  friend class RecordingEngine;
  void playPictures_(QPainter& painter, const QTransform& base, size_t first, size_t last) const;

  QSize canvas_;
  double dpi_;
  std::vector<Operation> ops_;
  std::unique_ptr<RecordingEngine> engine_;
};

}  // namespace draw
