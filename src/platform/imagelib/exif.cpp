#include "imagelib/exif.h"

#include <libexif/exif-data.h>
#include <libexif/exif-tag.h>

namespace imagelib {

struct Exif::Data {
  ExifData* exif = nullptr;
  ~Data() {
    if (exif) exif_data_unref(exif);
  }
};

Exif Exif::fromFileBytes(const QByteArray& bytes) {
  Exif out;
  if (bytes.size() < 8) return out;
  QByteArray block;
  const bool jpeg = uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8;
  const bool tiff = bytes.startsWith("II*\0") || bytes.startsWith(QByteArray("MM\0*", 4));
  if (jpeg) block = bytes;
  else if (tiff) block = QByteArray("Exif\0\0", 6) + bytes;  // a TIFF file is an EXIF block without its marker
  else return out;
  ExifData* exif = exif_data_new();
  if (!exif) return out;
  // Report what the file holds: no tags made up to follow the standard.
  exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_load_data(exif, reinterpret_cast<const unsigned char*>(block.constData()), unsigned(block.size()));
  int entries = 0;
  for (int i = 0; i < EXIF_IFD_COUNT; ++i) entries += exif->ifd[i] ? int(exif->ifd[i]->count) : 0;
  if (entries == 0) {
    exif_data_unref(exif);
    return out;
  }
  out.data_ = std::make_shared<Data>();
  out.data_->exif = exif;
  return out;
}

int Exif::count(int model) const {
  if (!data_ || model < -1 || model >= EXIF_IFD_COUNT) return 0;
  int n = 0;
  for (int i = 0; i < EXIF_IFD_COUNT; ++i)
    if ((model == -1 || model == i) && data_->exif->ifd[i]) n += int(data_->exif->ifd[i]->count);
  return n;
}

// The IFD that holds the tag, within the model's choice; -1 when none does.
int Exif::ifdOf(unsigned tag, int model) const {
  if (!data_ || model < -1 || model >= EXIF_IFD_COUNT) return -1;
  for (int i = 0; i < EXIF_IFD_COUNT; ++i) {
    if (model != -1 && model != i) continue;
    if (data_->exif->ifd[i] && exif_content_get_entry(data_->exif->ifd[i], ExifTag(tag))) return i;
  }
  return -1;
}

QString Exif::tagValue(unsigned tag, int model) const {
  const int ifd = ifdOf(tag, model);
  if (ifd < 0) return {};
  ExifEntry* entry = exif_content_get_entry(data_->exif->ifd[ifd], ExifTag(tag));
  char buffer[1024] = {};
  exif_entry_get_value(entry, buffer, sizeof buffer);
  return QString::fromUtf8(buffer).trimmed();
}

QString Exif::tagCommon(const QString& name, int model) const {
  if (!data_ || name.isEmpty()) return {};
  const ExifTag tag = exif_tag_from_name(name.toLatin1().constData());
  // 0 is both "unknown name" and the GPS version's number.
  if (tag == 0 && name != QLatin1String("GPSVersionID")) return {};
  return tagValue(unsigned(tag), model);
}

QString Exif::tagShortName(unsigned tag, int model) const {
  const int ifd = ifdOf(tag, model);
  if (ifd < 0) return {};
  const char* name = exif_tag_get_name_in_ifd(ExifTag(tag), ExifIfd(ifd));
  return name ? QString::fromLatin1(name) : QString();
}

QString Exif::tagDescription(unsigned tag, int model) const {
  const int ifd = ifdOf(tag, model);
  if (ifd < 0) return {};
  const char* text = exif_tag_get_description_in_ifd(ExifTag(tag), ExifIfd(ifd));
  return text ? QString::fromUtf8(text) : QString();
}

}  // namespace imagelib
