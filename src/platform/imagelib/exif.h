#pragma once
// EXIF data of JPEG and TIFF pictures, read with libexif.
//
// A model of -1 looks in every IFD; 0 to 4 select one IFD (0, 1, EXIF, GPS,
// interoperability). Every lookup of a tag the picture does not carry gives "".

#include <QByteArray>
#include <QString>
#include <memory>

namespace imagelib {

class Exif {
 public:
  // Reads the EXIF block of encoded JPEG or TIFF bytes; empty when there is none.
  static Exif fromFileBytes(const QByteArray& bytes);

  bool isEmpty() const { return !data_; }
  int count(int model = -1) const;
  QString tagCommon(const QString& name, int model = -1) const;  // value of the tag of that name
  QString tagShortName(unsigned tag, int model = -1) const;
  QString tagDescription(unsigned tag, int model = -1) const;
  QString tagValue(unsigned tag, int model = -1) const;

 private:
  struct Data;
  std::shared_ptr<Data> data_;
  int ifdOf(unsigned tag, int model) const;
};

}  // namespace imagelib
