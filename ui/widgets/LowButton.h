#pragma once

class QPushButton;
class QStyle;

namespace quantix {

// For a push button lower than styles expect (the install dialog's 16-pixel ADD and DELETE):
// its text may use the whole button inside a small frame, where styles keep the frame width
// plus a default-button indicator free on every side and cut the text's lower part. Only the
// label's room changes; the button keeps its size, bevel, focus frame and behaviour. `base` is
// the style to draw with (owned by the button from then on); by default the program's.
void letTextFillButton(QPushButton* button, QStyle* base = nullptr);

} // namespace quantix
