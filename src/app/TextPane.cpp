/*
 * Moves coloured lines between a text box and files or paper. appendTextLines() puts lines into a
 * box, documentLines() reads them back, and rtfText() or plainText() turns them into bytes.
 * saveTextFile() knows nothing of the content: it settles name and filter with the user first,
 * then asks its caller for the bytes of that filter. printTextDocument() works on a clone, so the
 * document on the screen is not changed by the copies added to the job.
 */
#include "app/TextPane.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>

#include "dialogs/Pickers.h"
#include "platform/Canvas.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/SafeFile.h"

namespace {

QByteArray rtfEscaped(const QString& text) {
  QByteArray out;
  out.reserve(text.size() + 8);
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out.append('\\');
      out.append(static_cast<char>(u));
    } else if (u == '\t') {
      out.append("\\tab ");
    } else if (u < 0x20) {
      // Other control characters have no place in a paragraph.
    } else if (u < 0x80) {
      out.append(static_cast<char>(u));
    } else {
      // RTF counts \u in signed 16-bit units; the "?" stands in for readers without Unicode.
      out.append("\\u" + QByteArray::number(static_cast<qint16>(u)) + '?');
    }
  }
  return out;
}

// Red is the lowest byte: 0x0000FF gives \red255\green0\blue0;.
QByteArray rtfColor(TColor c) {
  return "\\red" + QByteArray::number(c & 0xFF) + "\\green" + QByteArray::number((c >> 8) & 0xFF) + "\\blue" +
         QByteArray::number((c >> 16) & 0xFF) + ';';
}

// Folders are left out of the test, and the dot needs something on both sides: "a.txt" has an
// extension, ".txt" and "a." have none.
bool hasExtension(const QString& fileName) {
  const QString name = QFileInfo(fileName).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot > 0 && dot < name.size() - 1;
}

}  // namespace

QByteArray rtfText(const std::vector<TTextLine>& lines, const TRtfLook& look) {
  std::vector<TColor> table;
  // Numbers count from 1, because the colour table written below opens with an empty entry, number
  // 0. A colour is added at its first use, so the table is complete only after the body has been
  // built; that is why the header is put together last.
  auto indexOf = [&table](TColor c) {
    for (std::size_t i = 0; i < table.size(); ++i)
      if (table[i] == c) return static_cast<int>(i) + 1;
    table.push_back(c);
    return static_cast<int>(table.size());
  };
  const int background = look.background ? indexOf(*look.background) : 0;
  QByteArray body;
  for (const TTextLine& line : lines) {
    body.append("\\cf" + QByteArray::number(indexOf(line.color)));
    if (background) body.append("\\cb" + QByteArray::number(background));
    body.append(' ');
    body.append(rtfEscaped(line.text));
    body.append("\\par\n");
  }
  // Pixels at 96 per inch as half points.
  const int halfPoints = roundHalfEven(look.fontPixels * 72.0 / 96.0 * 2);
  QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl{\\f0\\fmodern\\fcharset0 " + rtfEscaped(look.fontName) +
                   ";}}\n{\\colortbl;";
  for (TColor c : table) out.append(rtfColor(c));
  // \fs takes whole half points: the default 15 pixels come to 22.5 before rounding.
  out.append("}\n\\pard\\plain\\f0\\fs" + QByteArray::number(halfPoints) + '\n');
  out.append(body);
  out.append("}\n");
  return out;
}

QByteArray plainText(const std::vector<TTextLine>& lines) {
  QByteArray out;
  for (const TTextLine& line : lines) {
    out.append(line.text.toUtf8());
    out.append('\n');
  }
  return out;
}

std::vector<TTextLine> documentLines(const QTextDocument& document, TColor fallback) {
  std::vector<TTextLine> lines;
  // An empty document is one empty block: no lines.
  if (document.isEmpty()) return lines;
  lines.reserve(static_cast<std::size_t>(document.blockCount()));
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    TColor color = fallback;
    // An empty line has no fragments, so its colour comes from the block's own format. In a line
    // of several colours the first fragment decides for the whole line.
    const QTextBlock::iterator first = block.begin();
    const QTextCharFormat format = first.atEnd() ? block.charFormat() : first.fragment().charFormat();
    if (format.hasProperty(QTextFormat::ForegroundBrush)) color = fromQColor(format.foreground().color());
    lines.push_back({color, block.text()});
  }
  return lines;
}

void appendTextLines(QPlainTextEdit& edit, const std::vector<TTextLine>& lines) {
  if (lines.empty()) return;
  QTextDocument* document = edit.document();
  QTextCursor cursor(document);
  cursor.movePosition(QTextCursor::End);
  cursor.beginEditBlock();
  // An empty document already has one block, which takes the first line. Three lines make three
  // blocks there, and five in a box that held two.
  bool first = document->isEmpty();
  for (const TTextLine& line : lines) {
    if (!first) cursor.insertBlock();
    first = false;
    QTextCharFormat format;
    format.setForeground(toQColor(line.color));
    cursor.insertText(line.text, format);
  }
  cursor.endEditBlock();
}

std::optional<QString> saveTextFile(QWidget* parent, const QString& title, const QStringList& filters,
                                    const QStringList& extensions, const QString& initialName,
                                    const std::function<QByteArray(int filterIndex)>& bytesFor) {
  TSaveFileRequest request;
  request.title = title;
  request.filters = filters;
  request.filterIndex = 1;
  request.initialName = initialName;
  for (;;) {
    const std::optional<TSaveFileAnswer> answer = pickers().pickSaveFile(parent, request);
    if (!answer || answer->fileName.trimmed().isEmpty()) return std::nullopt;
    QString name = answer->fileName.trimmed();
    const int index = answer->filterIndex >= 1 && answer->filterIndex <= filters.size() ? answer->filterIndex : 1;
    const QString extension = extensions.value(index - 1);
    // With the extension "rtf", both "log" and "log." become "log.rtf". "log.txt" keeps its name,
    // yet is still written with the bytes of the chosen filter.
    if (!hasExtension(name) && !extension.isEmpty()) {
      if (!name.endsWith(QLatin1Char('.'))) name += QLatin1Char('.');
      name += extension;
    }
    // Asked after the extension is added, so that the question is about the file that would be
    // replaced. After a No the picker opens again with this name and filter.
    if (QFileInfo::exists(name) && !confirmReplace(QFileInfo(name).fileName())) {
      request.initialName = name;
      request.filterIndex = index;
      continue;
    }
    TSafeFile file(name);
    // The bytes are made only once the file is open, and commit() comes last, after a successful
    // write. A failure ends the save instead of asking for another name.
    if (!file.open() || !file.write(bytesFor(index)) || !file.commit()) {
      showError(file.failureText());
      return std::nullopt;
    }
    return name;
  }
}

bool printTextDocument(QWidget* parent, const QTextDocument& document, const QString& title) {
  QPrinter printer(QPrinter::HighResolution);
  TPrintRequest request;
  request.printer = &printer;
  request.title = title;
  if (!pickers().pickPrinter(parent, request)) return false;
  printer.setDocName(title);
  // One job. A printer that makes copies itself is given the count; for one that cannot (a PDF
  // file, say) the job holds the copies, each from a new page.
  std::unique_ptr<QTextDocument> job(document.clone());
  const int copies = printer.copyCount();
  if (copies > 1 && !printer.supportsMultipleCopies()) {
    // Taken from the original, since the job grows with each copy. The clone is already the first
    // copy, so three copies mean two insertions.
    const QTextDocumentFragment text(&document);
    for (int i = 1; i < copies; ++i) {
      QTextCursor cursor(job.get());
      cursor.movePosition(QTextCursor::End);
      cursor.insertBlock();
      const int start = cursor.position();
      cursor.insertFragment(text);
      QTextCursor first(job->findBlock(start));
      QTextBlockFormat format = first.blockFormat();
      format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      first.setBlockFormat(format);
    }
    // The job now holds all the copies, so the count must go back to 1 or it would ask for copies
    // of the whole set.
    printer.setCopyCount(1);
  }
  job->print(&printer);
  if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
    showError(QStringLiteral("Unable to print\r\n") + QStringLiteral("The print job failed on ") +
              (printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()));
    return false;
  }
  return true;
}
