// Reading a file through a small buffer is reading it whole: every fixture read in place, from a
// file, and from a device through buffers of a few bytes up to a few kilobytes gives the same
// figure (its FIG text), the same end flag and the same messages with the same line numbers,
// wherever the buffer happens to end: inside a number, between the CR and the LF of a line end,
// inside a phase-diagram block or a line longer than the buffer, or at the end of a file that
// stops inside a record.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "document/GFigure.h"
#include "document/fig/FigReader.h"
#include "support/FigText.h"
#include "support/ScriptedMessages.h"

namespace {

struct Outcome {
  QByteArray text;
  QStringList messages;
  bool endSeen = false;
  int items = 0;
};

// bufferSize 0 reads the bytes in place, -1 the file by its name, anything else a device.
Outcome readWith(const QString& path, const QByteArray& bytes, qsizetype bufferSize) {
  TScriptedMessages script;
  TMessageScope scope(script);
  TGFigure figure;
  // Named by its path, so that pictures beside the figure are found whichever way it is read.
  const QString& name = path;
  if (bufferSize == 0) {
    TFigReader(figure, false).readData(bytes, name);
  } else if (bufferSize < 0) {
    TFigReader(figure, false).readFile(path);
  } else {
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    TFigReader(figure, false).readDevice(device, name, bufferSize);
  }
  return {figText(figure), script.texts(), figure.isEndSeen(), figure.getItemCount()};
}

QStringList fixtures() {
  QStringList out;
  for (const char* dir : {PLEXA_TEST_DATA, PLEXA_EXAMPLES}) {
    const QDir d(QString::fromLatin1(dir));
    for (const QString& f : d.entryList({QStringLiteral("*.fig")}, QDir::Files, QDir::Name)) out << d.filePath(f);
  }
  return out;
}

}  // namespace

TEST(FigReaderBuffers, EveryFixtureReadsTheSameThroughBuffersOfAnySize) {
  const QStringList files = fixtures();
  ASSERT_GE(files.size(), 15);
  for (const QString& path : files) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = f.readAll();
    const Outcome whole = readWith(path, bytes, 0);
    for (qsizetype size : {qsizetype(-1), qsizetype(1), qsizetype(2), qsizetype(5), qsizetype(64), qsizetype(4096)}) {
      const Outcome got = readWith(path, bytes, size);
      const std::string what = QFileInfo(path).fileName().toStdString() + " through " + std::to_string(size);
      EXPECT_EQ(got.text, whole.text) << what;
      EXPECT_EQ(got.messages, whole.messages) << what;
      EXPECT_EQ(got.endSeen, whole.endSeen) << what;
      EXPECT_EQ(got.items, whole.items) << what;
    }
  }
}

// What the fixtures made for the buffers hold, read whole: so that agreeing above means
// agreeing on the right figure.
TEST(FigReaderBuffers, TheBufferFixturesReadAsTheyShould) {
  auto read = [](const char* name) {
    QFile f(QStringLiteral(PLEXA_TEST_DATA "/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return readWith(f.fileName(), f.readAll(), 0);
  };
  const Outcome split = read("fig_read_numbers_on_following_lines.fig");
  EXPECT_TRUE(split.text.contains("120EXP   0  2.50000000000000E-0001  5.00000000000000E-0001"));
  EXPECT_TRUE(split.text.contains("120EXP  -1  7.50000000000000E-0001  2.50000000000000E-0001"));
  EXPECT_TRUE(split.messages.isEmpty());

  const Outcome phase = read("fig_read_phase_diagram_block.fig");
  EXPECT_TRUE(phase.endSeen);
  EXPECT_TRUE(phase.text.contains("  T/K = 1000  P/bar = 1\r\n  phase LIQUID  x(A) 0.25\r\n"));
  EXPECT_EQ(phase.items, 2);  // the line before the block and the one after it

  const Outcome longer = read("fig_read_line_longer_than_buffer.fig");
  EXPECT_TRUE(longer.text.contains("A label far longer than any buffer ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"));
  EXPECT_TRUE(longer.text.contains(QByteArray(300, 'n')));
  EXPECT_TRUE(longer.text.contains("120EXP   0  5.00000000000000E-0201  5.00000000000000E-0001"));
  EXPECT_TRUE(longer.messages.isEmpty());

  const Outcome cut = read("fig_read_ends_inside_a_record.fig");
  ASSERT_EQ(cut.messages.size(), 1);
  EXPECT_TRUE(cut.messages[0].contains(QStringLiteral("at line #4 of type 120EXP\nInvalid numeric input")));
  EXPECT_TRUE(cut.text.contains("120EXP  -1  3.00000000000000E-0001  4.00000000000000E-0001"));

  const Outcome mixed = read("fig_read_mixed_line_ends_and_errors.fig");
  ASSERT_EQ(mixed.messages.size(), 2);
  EXPECT_TRUE(mixed.messages[0].contains(QStringLiteral("at line #1 of type 040LIM")));
  // The line of the file the record starts on.
  EXPECT_TRUE(mixed.messages[1].contains(QStringLiteral("at line #5 of type 120EXP\nInvalid numeric input")));
  EXPECT_TRUE(mixed.text.contains("120EXP  -1  9.00000000000000E-0001  9.50000000000000E-0001"));
}
