#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>


class QAction;
class QColor;
class QIcon;
class QLabel;
class QListWidget;
class QPalette;
class QWidget;

namespace quantix {

// Places a window in the middle of the primary screen by its outer size, frame included
// (whole-number halves). Before its first showing the frame is not known yet: the frame of the
// windows shown before stands in for it, and once the window is on the screen and its frame is
// known it is placed again if that guess was wrong.
void centreOnScreen(QWidget* window);

// Every entry of the list gets this height, whatever the font asks for, and the list's width:
// a longer text is cut to fit (as the list's text elide mode says), and the entry then shows
// the whole of it in a tool tip.
void setRowHeight(QListWidget* list, int height);

// Keeps a one-line label's text inside the label: a text wider than it is drawn cut with "…",
// and the tool tip then shows the whole text (followed by the label's own tip where that says
// something else). The label's text() stays the whole text.
void elideToWidth(QLabel* label);
// The text such a label draws at its present width.
QString elidedText(const QLabel* label);

// One picture the build renders into the resources. The program's own are square and nothing
// but pixels, in Qt's 32-bit form on a little-endian machine, premultiplied (".argb32pm") or
// straight (".argb32"); they are read without a decoder. Others, such as Qt's own, are PNG.
// Compiled in uncompressed, a picture's bytes last as long as the program and the image refers
// to them: a QPixmap that keeps them as they are takes no heap at all.
QImage readPicture(const QString& path);
// An icon of the pictures the build renders into the resources: `path` itself, and on a
// high-density screen also its @2x picture. A path ending in ".argb32pm" or ".argb32" is one
// of the program's own square pictures of plain pixel bytes; any other is read as PNG
// outright, so no image plugin is loaded to guess the format. Where the build also rendered a
// light variant ("about-dark.argb32pm" beside "about.argb32pm"), the icon shows that one
// whenever the application's palette is dark.
QIcon pictureIcon(const QString& path);
// Adds one more picture, read the same way, to an icon.
void addPicture(QIcon& icon, const QString& path, double devicePixelRatio = 1.0);
// An icon of square pictures, `pattern` with each of `sizes` for its %1, each read again
// whenever it is asked for instead of being held: for the window icon, which the windowing
// system copies when a window is created and the program never draws itself.
QIcon pictureFilesIcon(const QString& pattern, const QList<int>& sizes);

// Whether a palette is a dark one: its window colour darker than middle grey.
bool isDarkPalette(const QPalette& palette);

// The contrast of two colours as the web accessibility guidelines (WCAG 2) measure it, from 1
// (alike) to 21 (black and white). A colour that is not opaque counts as laid over the other.
double contrastRatio(const QColor& colour, const QColor& background);

// `colour` mixed with as little of `towards` as reaches `ratio` against `background`; where
// even `towards` falls short, black or white, whichever stands out more, takes its place.
QColor mixedForContrast(const QColor& colour, const QColor& towards, const QColor& background,
                        double ratio);

// Keeps the action's tool tip its text followed by its short-cut as the platform writes it,
// "New Unit (Ctrl+N)", also when either changes later.
void nameShortcutInToolTip(QAction* action);

// The font the windows are designed for. On Windows the system's dialog font, the one it
// reports for message boxes (Segoe UI; Tahoma under Wine), at 8 points; where Qt cannot draw
// that face at any size (a bitmap font), Segoe UI or Tahoma. Elsewhere, or without any of
// them, the application's font at 11 pixels, whose wider letters the one-line labels make room
// for by shrinking (ui/dialogs/DialogSupport.h).
QFont designFont();

// The face designFont picks: `system`, the face of the system's message-box font (empty where
// the system names none), when it is among the `drawable` faces, else the first of Segoe UI and
// Tahoma that is; empty for the application's.
QString designFamily(const QString& system, const QStringList& drawable);

// The face of the font Windows uses for message boxes; empty on other systems.
QString systemMessageFontFamily();

} // namespace quantix
