#pragma once

class QListWidget;
class QWidget;

namespace quantix {

// Places a window in the middle of the primary screen by its outer size (whole-number halves).
void centreOnScreen(QWidget* window);

// Every entry of the list gets this height, whatever the font asks for.
void setRowHeight(QListWidget* list, int height);

} // namespace quantix
