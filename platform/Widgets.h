#pragma once

class QIcon;
class QListWidget;
class QString;
class QWidget;

namespace quantix {

// Places a window in the middle of the primary screen by its outer size, frame included
// (whole-number halves). Before its first showing the frame is not known yet: the frame of the
// windows shown before stands in for it, and once the window is on the screen and its frame is
// known it is placed again if that guess was wrong.
void centreOnScreen(QWidget* window);

// Every entry of the list gets this height, whatever the font asks for.
void setRowHeight(QListWidget* list, int height);

// An icon of the PNG pictures the build renders into the resources: `path` itself, and on a
// high-density screen also its @2x picture. Read as PNG outright, so no image plugin is loaded
// to guess the format.
QIcon pictureIcon(const QString& path);
// Adds one more picture, read the same way, to an icon.
void addPicture(QIcon& icon, const QString& path, double devicePixelRatio = 1.0);

} // namespace quantix
