#pragma once
// The listing of a result file that `plexa --results` prints: the calculation details, the
// species tree and two tables of the smallest and largest value over the valid points, first of
// every per-point quantity, then of every species kind for each row of the Y list. Cells are
// separated by tabs; numbers take the Min and Max form of the Y list.

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "document/res/ResFile.h"

// The listing's lines; path is shown as the file.
QStringList resultListing(const TResFile& file, const QString& path);

// Reads `in` into file. A file that cannot be read shows "Unable to read input file correctly."
// (a warning, through the installed message boxes) and writes "plexa: " in ": " and the reason
// to err.
bool readResultFileReporting(const QString& in, TResFile& file, QTextStream& err);

// Reads `in` and writes its listing to out. A file that cannot be read shows "Unable to read
// input file correctly." (a warning, through the installed message boxes) and writes
// "plexa: " in ": " and the reason to err. Answers the exit status: 0, or 1 for a file that
// cannot be read.
int listResultFile(const QString& in, QTextStream& out, QTextStream& err);
