#pragma once

#include "platform/gui/Widgets.h"

#include <QString>
#include <Qt>

#include <optional>
#include <string>

class QDialog;
class QLabel;
class QRect;
class QWidget;

namespace quantix {

class TUnit;

// Frame shared by the editing dialogs: caption, fixed client size, no close box, the font the
// windows are designed for (platform/gui/Widgets.h).
void setUpEditDialog(QDialog* dialog, const QString& caption, int clientWidth, int clientHeight);

// Shows `text` on a one-line fixed-size label. Where the system font is wider than the design
// font the text would be cut, so the font shrinks until it fits (down to 8 px); a text that
// still does not fit is elided and the whole of it goes to the tool tip. The one-line labels of
// a window shown so keep one size: the largest at which all of them fit.
void setFittingText(QLabel* label, const QString& text);

// A fixed-size plain-text label (ui/widgets/PlainLabel.h) showing `text` by setFittingText.
QLabel* makeFittingLabel(QWidget* parent, const QString& text, const QRect& geometry,
                         Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

// "m (meters)": the label under which the dialogs list a unit.
std::string unitLabel(const TUnit& unit);

// The typed text as Windows-1252 bytes. When the code page cannot store a character of it,
// an information box says which one: `message` names the field and holds "%1" for the
// character. The result is then empty.
std::optional<std::string> typedTextToAnsi(QWidget* parent, const QString& text,
                                           const QString& message);

} // namespace quantix
