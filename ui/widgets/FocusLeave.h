#pragma once

class QFocusEvent;
class QWidget;

namespace quantix {

// Whether the focus-out `event` of `field` is the user leaving the field (its OnExit): only a
// move to another control of the same window counts. A message box or pop-up taking the focus,
// another window becoming active, clearing the focus, the window's teardown, and a field taking
// the focus back after refusing its entry (takeFocusBack) are not leaving.
bool focusLeaves(const QWidget& field, const QFocusEvent& event);

// Gives `field` the focus back after it refused its entry. The control that had just received
// the focus is not left by this move the user never made (two refusing fields would otherwise
// pull the focus back and forth for ever).
void takeFocusBack(QWidget& field);

} // namespace quantix
