#pragma once

#include <QAccessible>
#include <QString>

class QAbstractItemView;
class QComboBox;
class QLabel;
class QModelIndex;
class QWidget;

namespace quantix {

// What a screen reader reads for a label's text: its '&' accelerator marks taken out ("&&"
// stays one '&'), as Qt reads a label that names its buddy.
QString accessibleLabelText(const QString& text);

// Gives `control` the accessible name of its visible `label`. Qt takes the name from a label's
// buddy only for simple controls such as line edits; lists, tables and combo boxes need it set.
void nameAfterLabel(QWidget* control, const QLabel* label);

// Gives a combo box's pop-up list the box's accessible name, as soon as a reader may see it:
// Qt makes the list's window only when it is asked for (a million instructions), so it is
// named now only while accessibility is on, otherwise when accessibility turns on.
void nameComboListForReaders(QComboBox* box);

// Makes `index` the view's current and only selected row without the view hearing of it, then
// shows it. The view's own notice of a new current index tells screen readers that the focus
// moved to that item, even while the keyboard focus is elsewhere; a view whose highlight
// follows the program (a rebuild, a search field's matches) must not pull the reader away.
void setCurrentIndexQuietly(QAbstractItemView* view, const QModelIndex& index);

// The accessible object Qt hands out for widgets of class `className` (the name moc knows,
// "quantix::UpDownArrows"), made by `make`. Registering the same class again keeps the first.
using AccessibleMaker = QAccessibleInterface* (*)(QWidget* widget);
void registerAccessible(const char* className, AccessibleMaker make);

} // namespace quantix
