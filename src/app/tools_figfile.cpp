// Edit > Fig file: the open figure as FIG text in the FIG text editor. The text goes through a
// scratch file in a folder of its own that is removed whatever happens, so nothing is written
// beside the figure or in the working directory; the figure takes the edited text only when
// all of it reads cleanly, as one step that Undo takes back.
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/tools.h"
#include "dialogs/form_EditFig.h"
#include "platform/Messages.h"

void TFormTools::EditFigFileClick() {
  writeDebug(QStringLiteral("TFormTools.EditFigFileClick"));
  if (!figureOpen) return;
  TFormEditFig editor(this);
  const QString name = m_Figure->getName();

  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/plexa-fig-text-XXXXXX"));
  if (!folder.isValid()) {
    showError(QStringLiteral("Cannot make a temporary folder for the FIG text: ") + folder.errorString());
    return;
  }
  const QString scratch =
      folder.filePath(QStringLiteral("backup") + QString::number(winId()) + QStringLiteral("_0.fig"));
  // A figure that cannot be written has been reported, a cancelled writing needs no word; either
  // way there is no text to edit.
  bool saved = false;
  {
    TWorkScope work(*this);
    saved = m_Figure->saveToFigFile(scratch);
  }
  if (saved) {
    editor.setFileName(scratch);
    editor.setBackupNumber(0);
    editor.setFigure(m_Figure.get());
    if (editor.exec() == QDialog::Accepted) {
      // Without a reading the text was left as it was shown: nothing changes.
      if (const std::unique_ptr<TFigTextReading> reading = editor.takeReading()) {
        m_Figure->replaceContentBy(*reading->figure, QStringLiteral("Fig file"));
        m_Figure->setMother(this);
        m_Figure->setName(name);
        EditSelected->clear();
        magnifierSetFigure();
        updateMenus();
        layoutFigure();
        // What opening the text as a file would have said besides its problems.
        for (const TFigTextMessage& message : reading->messages)
          messageBoxes().show(message.kind, message.text, TMsgButtons::OK);
      }
    }
  }
  // Whatever stands there now must go: the removal answers true for a path that is no folder.
  const QString path = folder.path();
  if (!folder.remove() || QFileInfo::exists(path))
    showError(QStringLiteral("File I/O error while erasing temporary file (Edit Fig File)."));
}
