#include "draw/recording.h"

#include <QFontMetricsF>

#include <QFontInfo>
#include <QHash>
#include <QPaintEngine>
#include <QTextItem>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "draw/picturerun.h"
#include "draw/runmemo.h"

namespace draw {

namespace {
// The coarsest resolution a composited picture layer gets on a device finer than it.
constexpr double kLeastLayerDpi = 300.0;

// `op` drawn under `frame`'s transformation and clip.
void setFrame(Recording::Operation& op, const Recording::Frame& frame) {
  op.transform = frame.transform;
  op.clipped = frame.clipped;
  if (frame.clipped) op.clip = frame.clip;
}

// An operation drawn with `p`'s transformation and clip as they stand.
Recording::Operation operationOf(Recording::Kind kind, const QPainter& p) {
  Recording::Operation op;
  op.kind = kind;
  setFrame(op, Recording::frameOf(p));
  return op;
}

// Text drawn as it stands, shaped when played.
Recording::Operation textOperation(const QPainter& p, const QPointF& origin, const QString& text, const QFont& font,
                                   double dpi) {
  Recording::Operation op = operationOf(Recording::Kind::Text, p);
  op.origin = origin;
  op.text = text;
  op.font = font;
  // The font's size in the operation's own units. A font laid out for another
  // resolution (a text document laid out in twips and drawn scaled down) carries that
  // resolution; the transform then brings the size to canvas pixels.
  const qreal fontDpi = QFontMetricsF(op.font).fontDpi();
  op.pixelSize = op.font.pixelSize() > 0 ? op.font.pixelSize()
                                         : pixelsFromPoints(op.font.pointSizeF(), fontDpi > 0 ? fontDpi : dpi);
  op.pen = p.pen();
  return op;
}
}  // namespace

// Takes every drawing call of a painter on a Recording and keeps it as an operation,
// with the painter's transformation and clip at that moment.
class RecordingEngine : public QPaintEngine {
 public:
  explicit RecordingEngine(Recording* owner) : QPaintEngine(QPaintEngine::AllFeatures), owner_(owner) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  Type type() const override { return QPaintEngine::User; }

  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
  }
  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override {
    Recording::Operation op = base_(Recording::Kind::Picture);
    op.target = r;
    op.image = image;
    op.source = sr;
    op.mode = painter()->compositionMode();
    op.opacity = painter()->opacity();
    op.smooth = painter()->testRenderHint(QPainter::SmoothPixmapTransform);
    owner_->ops_.push_back(std::move(op));
  }
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    owner_->ops_.push_back(textOperation(*painter(), p, item.text(), item.font(), owner_->dpi_));
  }
  void drawPath(const QPainterPath& path) override {
    Recording::Operation op = base_(Recording::Kind::Shape);
    op.path = path;
    op.pen = painter()->pen();
    op.brush = painter()->brush();
    owner_->ops_.push_back(std::move(op));
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    QPainterPath path;
    if (count <= 0) return;
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i) path.lineTo(points[i]);
    if (mode == PolylineMode) {
      Recording::Operation op = base_(Recording::Kind::Shape);
      op.path = path;
      op.pen = painter()->pen();
      op.brush = Qt::NoBrush;
      owner_->ops_.push_back(std::move(op));
      return;
    }
    path.closeSubpath();
    path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    drawPath(path);
  }
  void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
    std::vector<QPointF> f(points, points + count);
    drawPolygon(f.data(), count, mode);
  }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      QPainterPath path;
      path.addRect(rects[i]);
      drawPath(path);
    }
  }
  void drawRects(const QRect* rects, int count) override {
    for (int i = 0; i < count; ++i) drawRects(std::vector<QRectF>{QRectF(rects[i])}.data(), 1);
  }
  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i) {
      const QPointF pts[2] = {lines[i].p1(), lines[i].p2()};
      drawPolygon(pts, 2, PolylineMode);
    }
  }
  void drawLines(const QLine* lines, int count) override {
    for (int i = 0; i < count; ++i) {
      const QLineF l(lines[i]);
      drawLines(&l, 1);
    }
  }
  void drawEllipse(const QRectF& r) override {
    QPainterPath path;
    path.addEllipse(r);
    drawPath(path);
  }

 private:
  Recording::Operation base_(Recording::Kind kind) const { return operationOf(kind, *painter()); }
  Recording* owner_;
};

Recording::Recording(QSize canvas, double dpi)
    : canvas_(canvas), dpi_(dpi > 0 ? dpi : 96.0), engine_(std::make_unique<RecordingEngine>(this)) {}

Recording::~Recording() = default;

QPaintEngine* Recording::paintEngine() const { return engine_.get(); }

void Recording::recordGlyphs(const QPainter& painter, const QPointF& origin, const QGlyphRun& glyphs,
                             const QString& text) {
  if (glyphs.isEmpty()) return;
  recordGlyphs(frameOf(painter), painter.pen(), origin, glyphs, text);
}

Recording::Frame Recording::frameOf(const QPainter& painter) {
  Frame f;
  f.transform = painter.transform();
  if (painter.hasClipping()) {
    f.clipped = true;
    f.clip = painter.clipPath();
  }
  return f;
}

void Recording::recordGlyphs(const Frame& frame, const QPen& pen, const QPointF& origin, const QGlyphRun& glyphs,
                             const QString& text) {
  if (glyphs.isEmpty()) return;
  // Made where it stays: an operation is large, and a copy of a print run records several.
  Operation& op = ops_.emplace_back();
  op.kind = Kind::Text;
  setFrame(op, frame);
  op.origin = origin;
  op.text = text;
  op.glyphs = glyphs;
  op.pixelSize = glyphs.rawFont().pixelSize();
  op.pen = pen;
}

bool Recording::recordText(const QPainter& painter, const QPointF& origin, const QString& text) {
  // Only what the painter would hand over as one piece in its own font: one line of one
  // script, left to right, with no lines drawn through or under it.
  if (!painter.isActive() || painter.device() != this || text.isEmpty() || painter.pen().style() == Qt::NoPen ||
      painter.layoutDirection() == Qt::RightToLeft)
    return false;
  const QFont& font = painter.font();
  if (font.underline() || font.overline() || font.strikeOut() || font.capitalization() != QFont::MixedCase) return false;
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
  ops_.push_back(textOperation(painter, origin, text, font, dpi_));
  return true;
}

QRect Recording::frame() const {
  const auto w = Inches::fromPixels(canvas_.width(), dpi_).hundredthsMm().value;
  const auto h = Inches::fromPixels(canvas_.height(), dpi_).hundredthsMm().value;
  return QRect(0, 0, truncated(w), truncated(h));
}

int Recording::metric(PaintDeviceMetric m) const {
  switch (m) {
    case PdmWidth: return canvas_.width();
    case PdmHeight: return canvas_.height();
    case PdmWidthMM: return truncated(Inches::fromPixels(canvas_.width(), dpi_).hundredthsMm().value / 100.0);
    case PdmHeightMM: return truncated(Inches::fromPixels(canvas_.height(), dpi_).hundredthsMm().value / 100.0);
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmPhysicalDpiX: return qRound(dpi_);
    case PdmDpiY:
    case PdmPhysicalDpiY: return qRound(dpi_);
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPaintDevice::metric(m);
  }
}

namespace {
// A plain text as a painter puts it on a device: the font as recorded, at its played size.
struct PlayedTextKey {
  QFont font;
  const QPaintDevice* device;
  QString text;
  bool operator==(const PlayedTextKey&) const = default;
};
size_t qHash(const PlayedTextKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.font, quintptr(k.device), k.text);
}

// The copies of a print run play the same texts (a word on every ticket, the numbers of the
// cards) in the same fonts. A text met a second time in a run is shaped once, as the painter's
// drawText shapes it, and its glyphs go down from then on; a text met once (a copy's own
// number) is drawn as text. Empty: draw it as text.
struct ShapedText {
  bool shaped = false;  // false: met once so far
  QGlyphRun run;        // none: drawn as text (also when it does not make one run of glyphs)
};
QGlyphRun shapeAsDrawn(QPainter& painter, const QFont& font, const QString& text) {
  painter.setFont(font);
  QTextLayout layout(text, painter.font(), painter.device());
  QTextOption option;
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  option.setTextDirection(painter.layoutDirection());
  layout.setTextOption(option);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.size() != 1 || runs.front().glyphIndexes().isEmpty()) return QGlyphRun();
  QGlyphRun run = runs.front();
  // From the baseline start, as drawText places the glyphs.
  QList<QPointF> positions = run.positions();
  const qreal baseline = positions.front().y();
  for (QPointF& p : positions) {
    if (p.y() != baseline) return QGlyphRun();
    p.setY(0);
  }
  run.setPositions(positions);
  return run;
}
QGlyphRun shapedForRun(QPainter& painter, const QFont& font, const QString& text) {
  static RunMemo<PlayedTextKey, ShapedText> texts;
  const PlayedTextKey key{font, painter.device(), text};
  ShapedText* met = texts.find(key);
  if (!met) {
    texts.keep(key, ShapedText{});
    return QGlyphRun();
  }
  if (!met->shaped) *met = ShapedText{true, shapeAsDrawn(painter, font, text)};
  return met->run;
}

// Two operations drawn in the same coordinates under the same clip.
bool sameFrame(const Recording::Operation& a, const Recording::Operation& b) {
  return a.transform == b.transform && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}
}  // namespace

void Recording::play(QPainter& painter, const QRectF& target) const {
  if (canvas_.isEmpty() || target.isEmpty()) return;
  painter.save();
  QTransform fit;
  fit.translate(target.x(), target.y());
  fit.scale(target.width() / canvas_.width(), target.height() / canvas_.height());
  const QTransform base = fit * painter.transform();
  const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : dpi_;

  for (size_t i = 0; i < ops_.size();) {
    const Operation& op = ops_[i];
    if (op.kind == Kind::Picture) {
      size_t last = i;
      while (last + 1 < ops_.size() && ops_[last + 1].kind == Kind::Picture) ++last;
      playPictures_(painter, base, i, last);
      i = last + 1;
      continue;
    }
    // Texts and shapes in one place under one clip (the lines of a block, the numbers of a
    // card) are drawn under that transformation and clip set once: a device such as a PDF
    // file then takes them once, not again for every run of text.
    size_t last = i;
    while (last + 1 < ops_.size() && ops_[last + 1].kind != Kind::Picture && sameFrame(ops_[last + 1], op)) ++last;
    painter.save();
    const QBrush outerBrush = painter.brush();
    painter.setTransform(op.transform * base);
    if (op.clipped) painter.setClipPath(op.clip, Qt::IntersectClip);
    for (size_t k = i; k <= last; ++k) {
      const Operation& o = ops_[k];
      if (o.kind == Kind::Text && !o.glyphs.isEmpty()) {
        painter.setPen(o.pen);
        painter.setBrush(outerBrush);
        painter.drawGlyphRun(o.origin, o.glyphs);
      } else if (o.kind == Kind::Text) {
        QFont f = o.font;
        // The font's size in canvas pixels, as points of the device it is played on; the
        // painter's transformation then scales it with the canvas.
        f.setPointSizeF(pointsFromPixels(o.pixelSize, deviceDpi));
        const QGlyphRun shaped = PictureRun::active() ? shapedForRun(painter, f, o.text) : QGlyphRun();
        painter.setPen(o.pen);
        painter.setBrush(outerBrush);
        if (!shaped.isEmpty()) {
          painter.drawGlyphRun(o.origin, shaped);
        } else {
          painter.setFont(f);
          painter.drawText(o.origin, o.text);
        }
      } else {
        painter.setPen(o.pen);
        painter.setBrush(o.brush);
        painter.drawPath(o.path);
      }
    }
    painter.restore();
    i = last + 1;
  }
  painter.restore();
}

namespace {
// A picture that lies over what is below it as it is: drawn over it, or an opaque one
// copied onto it.
bool plain(const Recording::Operation& op) {
  if (op.mode == QPainter::CompositionMode_SourceOver) return true;
  return op.mode == QPainter::CompositionMode_Source && op.opacity >= 1.0 && !op.image.hasAlphaChannel();
}
}  // namespace

void Recording::playPictures_(QPainter& painter, const QTransform& base, size_t first, size_t last) const {
  // Pictures laid over each other combine only through a raster operation; without one
  // each is drawn as it is, and the device keeps it at the picture's own resolution.
  bool combines = false;
  bool anySmooth = false;
  for (size_t i = first; i <= last; ++i) {
    combines = combines || !plain(ops_[i]);
    anySmooth = anySmooth || ops_[i].smooth;
  }
  if (!combines) {
    for (size_t i = first; i <= last; ++i) {
      const Operation& op = ops_[i];
      painter.save();
      painter.setTransform(op.transform * base);
      if (op.clipped) painter.setClipPath(op.clip, Qt::IntersectClip);
      painter.setRenderHint(QPainter::SmoothPixmapTransform, op.smooth);
      painter.setRenderHint(QPainter::LosslessImageRendering);
      painter.setOpacity(painter.opacity() * op.opacity);
      painter.drawImage(op.target, op.image, op.source);
      painter.restore();
    }
    return;
  }
  // Where the pictures land on the device, in device pixels.
  const QTransform toDevice = base * painter.transform().inverted() * painter.combinedTransform();
  QRectF area;
  for (size_t i = first; i <= last; ++i) {
    const Operation& op = ops_[i];
    QRectF r = (op.transform * toDevice).mapRect(op.target);
    if (op.clipped) r &= (op.transform * toDevice).map(op.clip).boundingRect();
    area |= r;
  }
  area = area.toAlignedRect();
  if (painter.device()) area &= QRectF(0, 0, painter.device()->width(), painter.device()->height());
  if (area.isEmpty()) return;

  // The layer is composited at the device's resolution, or at the finest resolution its
  // pictures have there when that is coarser (but never below 300 dpi): finer pixels would
  // add nothing but size to what the device receives.
  double finest = 0;
  for (size_t i = first; i <= last; ++i) {
    const Operation& op = ops_[i];
    const QRectF onDevice = (op.transform * toDevice).mapRect(op.target);
    const QRectF source = op.source.isNull() ? QRectF(op.image.rect()) : op.source;
    if (onDevice.width() > 0) finest = std::max(finest, source.width() / onDevice.width());
    if (onDevice.height() > 0) finest = std::max(finest, source.height() / onDevice.height());
  }
  const double deviceDpi = painter.device() ? std::max(painter.device()->logicalDpiX(), painter.device()->logicalDpiY()) : dpi_;
  const double floor = deviceDpi > kLeastLayerDpi ? kLeastLayerDpi / deviceDpi : 1.0;
  const double factor = std::clamp(finest, floor, 1.0);

  // The layer lies on white paper: pictures combine with each other, and the parts of the
  // area they do not cover stay see-through, so overlapping slots keep what lies below.
  const QSize layerSize(std::max(1, int(std::ceil(area.width() * factor))),
                        std::max(1, int(std::ceil(area.height() * factor))));
  QImage layer(layerSize, QImage::Format_RGB32);
  layer.fill(Qt::white);
  QImage cover(layer.size(), QImage::Format_Alpha8);
  cover.fill(0);
  {
    QPainter lp(&layer);
    QPainter cp(&cover);
    const QTransform shift =
        QTransform::fromTranslate(-area.x(), -area.y()) *
        QTransform::fromScale(layerSize.width() / area.width(), layerSize.height() / area.height());
    for (size_t i = first; i <= last; ++i) {
      const Operation& op = ops_[i];
      const QTransform t = op.transform * toDevice * shift;
      lp.setTransform(t);
      cp.setTransform(t);
      lp.setClipping(false);
      cp.setClipping(false);
      if (op.clipped) {
        lp.setClipPath(op.clip);
        cp.setClipPath(op.clip);
      }
      lp.setRenderHint(QPainter::SmoothPixmapTransform, op.smooth);
      lp.setCompositionMode(op.mode);
      lp.setOpacity(op.opacity);
      lp.drawImage(op.target, op.image, op.source);
      cp.fillRect(op.target, Qt::black);
    }
  }
  layer = layer.convertToFormat(QImage::Format_ARGB32);
  layer.setAlphaChannel(cover);

  painter.save();
  painter.setTransform(QTransform());
  painter.setWorldMatrixEnabled(false);
  painter.setViewTransformEnabled(false);
  painter.setClipping(false);
  // A layer coarser than the device is enlarged as its pictures were: smoothly only when
  // one of them was smoothed.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, anySmooth);
  painter.setRenderHint(QPainter::LosslessImageRendering);
  painter.drawImage(area, layer);
  painter.restore();
}

}  // namespace draw
