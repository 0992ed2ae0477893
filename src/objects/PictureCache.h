#pragma once
// The decoded pictures of one figure. Every bitmap record, the logo and every copy of a bitmap
// that names the same file share one decoded image (QImage shares its pixels), so a figure that
// places one picture sixty times holds it once. Entries are keyed by the file's canonical path
// and its modification time: a file changed on disk is read again. The figure owns its cache and
// empties it when it is reset.

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

// What reading one picture file gave.
struct TPictureRead {
  enum Status { Loaded, Missing, Unreadable };
  Status status = Missing;
  QImage image;    // null unless Loaded
  QString reason;  // why an existing file could not be read; empty otherwise
};

// The largest picture any reader decodes, in megabytes: it holds an 8000 x 8000 picture of
// 32 bits per pixel, and keeps a small file that claims an enormous size from taking the memory.
constexpr int kPictureAllocationLimitMB = 256;

// Reads a picture file in any format Qt's image readers know (BMP first of all), placed as
// stored in the file whatever rotation its metadata claims. No file of that name is Missing; a
// device, FIFO or folder, and a file the decoder refuses, are Unreadable with the reason.
TPictureRead readPictureFile(const QString& fileName);

class TPictureCache {
 public:
  // The picture of the file, read on the first call and shared afterwards; missing and
  // unreadable files are remembered too, so a bad file is decoded once.
  TPictureRead load(const QString& fileName);
  void clear() { m_entries.clear(); }
  int count() const { return static_cast<int>(m_entries.size()); }

 private:
  struct TEntry {
    QDateTime modified;
    TPictureRead read;
  };
  QHash<QString, TEntry> m_entries;
};
