#pragma once
// plexa --results FILE.res --output OUT [choices]: a figure or a table written from a result
// file without a window. The options make the choice record the post-processor window makes
// (document/res/ResWriters.h) and answer the component choosers of the composition files; OUT's
// extension picks the writer.

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "app/CommandLine.h"

// The options that choose what --output writes; each goes with --output.
const QStringList& resultWriterOptions();

// Reads the result file of --results and writes --output. Answers the exit status: 0 written;
// 1 the result file was refused; 2 a wrong option or value (err names the valid choices), a
// writer's refusal (its message, through the installed message boxes) or a failed write.
int writeResultOutput(const TCommandLine& options, const QString& startDirectory, QTextStream& err);
