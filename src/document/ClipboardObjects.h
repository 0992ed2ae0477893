#pragma once
// Copied objects as the system clipboard offers them to other windows and programs:
// - "application/x-plexa-objects": a line "PLEXA-OBJECTS 1 <copy number>", then the FIG
//   writer's records of the objects, which another window reads back with the FIG reader;
// - "text/plain": the copied points as tab-separated rows (X and Y, or A, B and C for a point
//   placed by its components), a label's text, a bitmap's file name; one line each.
// The content keeps copies of its own, so that editing the figure afterwards changes nothing on
// the clipboard, and writes each form only when it is asked for.

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "platform/SystemClipboard.h"

class TGDraw;
class TGFigure;

extern const char* const kPlexaObjectsMimeType;  // "application/x-plexa-objects"

class TClipboardObjects : public TClipboardContent {
 public:
  // Copies of the objects (nulls passed over); copyNumber tells one copy from every other.
  TClipboardObjects(const TGFigure& from, const std::vector<const TGDraw*>& objects, quint64 copyNumber);
  ~TClipboardObjects() override;

  quint64 copyNumber() const { return m_copyNumber; }
  int objectCount() const;
  QByteArray objectsData() const;
  QString text() const;
  // How many forms have been written so far (each at most once).
  int writtenForms() const { return int(m_objects.has_value()) + int(m_text.has_value()); }

  QStringList formats() const override;
  QByteArray data(const QString& mimeType) const override;

 private:
  std::unique_ptr<TGFigure> m_scratch;  // its items are the copies
  quint64 m_copyNumber;
  mutable std::optional<QByteArray> m_objects;
  mutable std::optional<QString> m_text;
};

// The copy number of "application/x-plexa-objects" data; none when its first line is not a
// header of format 1.
std::optional<quint64> clipboardCopyNumber(const QByteArray& data);

// Reads "application/x-plexa-objects" data into a figure of its own with the FIG reader, whose
// checks and messages apply; the objects read are that figure's items.
void readClipboardObjects(const QByteArray& data, TGFigure& scratch);
