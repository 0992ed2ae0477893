#pragma once
// The small pictures of the speed buttons and the tool bar, drawn at run time so that the
// program carries no image files of its own.

#include <QIcon>

enum class TGlyph {
  New, Open, Save, Close, Copy, Cut, Paste, Delete, Undo, Redo, Stack, Print, PageSetup, Zoom, FullWindow,
  ZoomRegion, ZoomOut,
  NormalMode, PhaseMode, TieLinesMode, StableMode, CloseNewLine, OpenNewLine, AddLine, AddLabel, AddSymbol,
};

QIcon makeGlyph(TGlyph glyph);
