#include "imagelib/exif.h"

#include <libexif/exif-data.h>
#include <libexif/exif-tag.h>

#include <QLibrary>

namespace imagelib {

namespace {

// libexif, loaded when a picture's EXIF data is first read: every library the program links
// is loaded and bound at each start, and most sessions read no EXIF data. Without the library
// no picture has any.
struct ExifLib {
  decltype(&exif_data_new) dataNew = nullptr;
  decltype(&exif_data_unref) dataUnref = nullptr;
  decltype(&exif_data_unset_option) dataUnsetOption = nullptr;
  decltype(&exif_data_load_data) dataLoadData = nullptr;
  decltype(&exif_content_get_entry) contentGetEntry = nullptr;
  decltype(&exif_entry_get_value) entryGetValue = nullptr;
  decltype(&exif_tag_from_name) tagFromName = nullptr;
  decltype(&exif_tag_get_name_in_ifd) tagNameInIfd = nullptr;
  decltype(&exif_tag_get_description_in_ifd) tagDescriptionInIfd = nullptr;
  bool loaded = false;
};

template <class F>
bool bind(QLibrary& so, F& function, const char* name) {
  function = reinterpret_cast<F>(so.resolve(name));
  return function != nullptr;
}

const ExifLib& lib() {
  static const ExifLib loaded = [] {
    ExifLib l;
    // Never unloaded: an ExifData may live as long as the program.
    QLibrary so(QStringLiteral("exif"), 12);
    if (!so.load()) return l;
    l.loaded = bind(so, l.dataNew, "exif_data_new") && bind(so, l.dataUnref, "exif_data_unref") &&
               bind(so, l.dataUnsetOption, "exif_data_unset_option") &&
               bind(so, l.dataLoadData, "exif_data_load_data") &&
               bind(so, l.contentGetEntry, "exif_content_get_entry") &&
               bind(so, l.entryGetValue, "exif_entry_get_value") &&
               bind(so, l.tagFromName, "exif_tag_from_name") &&
               bind(so, l.tagNameInIfd, "exif_tag_get_name_in_ifd") &&
               bind(so, l.tagDescriptionInIfd, "exif_tag_get_description_in_ifd");
    return l;
  }();
  return loaded;
}

}  // namespace

struct Exif::Data {
  ExifData* exif = nullptr;
  ~Data() {
    if (exif) lib().dataUnref(exif);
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
  const ExifLib& l = lib();
  if (!l.loaded) return out;
  ExifData* exif = l.dataNew();
  if (!exif) return out;
  // Report what the file holds: no tags made up to follow the standard.
  l.dataUnsetOption(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  l.dataLoadData(exif, reinterpret_cast<const unsigned char*>(block.constData()), unsigned(block.size()));
  int entries = 0;
  for (int i = 0; i < EXIF_IFD_COUNT; ++i) entries += exif->ifd[i] ? int(exif->ifd[i]->count) : 0;
  if (entries == 0) {
    l.dataUnref(exif);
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
    if (data_->exif->ifd[i] && lib().contentGetEntry(data_->exif->ifd[i], ExifTag(tag))) return i;
  }
  return -1;
}

QString Exif::tagValue(unsigned tag, int model) const {
  const int ifd = ifdOf(tag, model);
  if (ifd < 0) return {};
  ExifEntry* entry = lib().contentGetEntry(data_->exif->ifd[ifd], ExifTag(tag));
  char buffer[1024] = {};
  lib().entryGetValue(entry, buffer, sizeof buffer);
  return QString::fromUtf8(buffer).trimmed();
}

QString Exif::tagCommon(const QString& name, int model) const {
  if (!data_ || name.isEmpty()) return {};
  const ExifTag tag = lib().tagFromName(name.toLatin1().constData());
  // 0 is both "unknown name" and the GPS version's number.
  if (tag == 0 && name != QLatin1String("GPSVersionID")) return {};
  return tagValue(unsigned(tag), model);
}

QString Exif::tagShortName(unsigned tag, int model) const {
  const int ifd = ifdOf(tag, model);
  if (ifd < 0) return {};
  const char* name = lib().tagNameInIfd(ExifTag(tag), ExifIfd(ifd));
  return name ? QString::fromLatin1(name) : QString();
}

QString Exif::tagDescription(unsigned tag, int model) const {
  const int ifd = ifdOf(tag, model);
  if (ifd < 0) return {};
  const char* text = lib().tagDescriptionInIfd(ExifTag(tag), ExifIfd(ifd));
  return text ? QString::fromUtf8(text) : QString();
}

}  // namespace imagelib
