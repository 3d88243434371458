/*
 * Offers the hidden units of the current category in a list and makes the selected ones visible on
 * OK. Each showing runs FormShow, which refills the list together with m_unitOfEntry, the map from
 * row to unit index that Button1Click later reads; the two must stay in step. OK starts disabled,
 * and eventFilter enables it after a mouse release on the list or the release of a key whose press
 * the list saw. Cancel leaves the units as they are.
 */
#include "ui/dialogs/UnHide.h"

#include "model/Category.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/ConnectGuarded.h"
#include "ui/dialogs/DialogSupport.h"

#include <QAction>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

namespace quantix {

// Both arguments are kept as references, so they must outlive the dialog. The index is read at
// each showing and again on OK, and must name the same category both times.
TfrmShowHidden::TfrmShowHidden(TCategories& categories, int& currentCategory, QWidget* parent)
    : QDialog(parent), m_categories(categories), m_currentCategory(currentCategory) {
    setUpEditDialog(this, tr("Show Hidden Units"), 362, 102);

    UnitList = new QListWidget(this);
    UnitList->setGeometry(0, 0, 121, 102);
    UnitList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    setRowHeight(UnitList, 13);
    // The list's menu exists only for its short-cut.
    UnitList->setContextMenuPolicy(Qt::PreventContextMenu);
    SelectAll1 = new QAction(tr("Select All"), UnitList);
    SelectAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    SelectAll1->setShortcutContext(Qt::WidgetShortcut);
    UnitList->addAction(SelectAll1);

    Label1 = makeFittingLabel(this, QString(), QRect(130, 3, 223, 62));
    // A wrapping label is left out of the shared font fitting of the one-line labels, so FormShow
    // sets its text directly.
    Label1->setWordWrap(true);

    Button1 = new QPushButton(tr("OK"), this);
    Button1->setGeometry(158, 74, 75, 25);
    Button1->setDefault(true);
    Button1->setEnabled(false);
    Button2 = new QPushButton(tr("Cancel"), this);
    Button2->setGeometry(254, 74, 75, 25);

    setTabOrder(UnitList, Button1);
    setTabOrder(Button1, Button2);

    // Keys reach the list itself but mouse events reach its viewport, so both need the filter.
    UnitList->installEventFilter(this);
    UnitList->viewport()->installEventFilter(this);

    connectGuarded(SelectAll1, &QAction::triggered, this, &TfrmShowHidden::SelectAll1Click);
    connectGuarded(Button1, &QPushButton::clicked, this, &TfrmShowHidden::Button1Click);
    connectGuarded(Button2, &QPushButton::clicked, this, &TfrmShowHidden::Button2Click);

    FormCreate();
    nameControls();
}

void TfrmShowHidden::nameControls() {
    // The list has no label of its own; the text beside it is its description.
    UnitList->setAccessibleName(tr("Hidden units"));
}

void TfrmShowHidden::FormCreate() {
    centreOnScreen(this);
}

void TfrmShowHidden::FormShow() {
    const TCategory& k = m_categories.CategoryAt(m_currentCategory);
    Button1->setEnabled(false);
    // A key that closed the last showing may have been released elsewhere; left in the set, it
    // would let a later stray release enable OK.
    m_keysDown.clear();
    UnitList->setFocus();
    Label1->setText(tr("All of the Units to the left are currently hidden. Select the units you "
                       "would like to unhide then hit OK."));
    UnitList->setAccessibleDescription(Label1->text());
    UnitList->clear();
    m_unitOfEntry.clear();
    for (int i = 0; i < k.UnitCount(); ++i) {
        const TUnit& unit = k.UnitAt(i);
        // With units 1 and 3 of four hidden, m_unitOfEntry becomes {1, 3}, so row 1 stands for
        // unit 3.
        if (!unit.Hidden) continue;
        UnitList->addItem(fromAnsi(unitLabel(unit)));
        m_unitOfEntry.push_back(i);
    }
    UnitList->clearSelection();
    // NoUpdate gives the arrow keys a starting row without selecting it.
    if (UnitList->count() > 0) UnitList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void TfrmShowHidden::UnitListMouseUp() {
    // Stays enabled even when the selection is empty again; OK then changes nothing.
    Button1->setEnabled(true);
}

void TfrmShowHidden::UnitListKeyUp() {
    Button1->setEnabled(true);
}

// Selecting does not enable OK by itself; releasing the short-cut's keys does, through
// eventFilter.
void TfrmShowHidden::SelectAll1Click() {
    UnitList->selectAll();
}

void TfrmShowHidden::Button1Click() {
    TCategory& k = m_categories.CategoryAt(m_currentCategory);
    // Each entry remembers its unit: two units can share a label ("a (b) (c)" from symbol
    // "a (b)" or from name "b) (c"), and a match by text could miss the hidden one.
    for (int row = 0; row < UnitList->count(); ++row) {
        if (UnitList->item(row)->isSelected())
            k.UnitAt(m_unitOfEntry.at(static_cast<std::size_t>(row))).Hidden = false;
    }
    accept();
}

void TfrmShowHidden::Button2Click() {
    reject();
}

void TfrmShowHidden::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows, such as restoring a minimised window, must not refill the list and lose
    // the selection.
    if (!event->spontaneous()) guardEventHandler([this] { FormShow(); });
}

bool TfrmShowHidden::eventFilter(QObject* watched, QEvent* event) {
    guardEventHandler([&] {
        if (event->type() == QEvent::MouseButtonRelease && watched == UnitList->viewport()) {
            UnitListMouseUp();
            return;
        }
        if (watched != UnitList) return;
        switch (event->type()) {
        case QEvent::ShortcutOverride: // also for Ctrl+A, whose press the short-cut then takes
        case QEvent::KeyPress:
            m_keysDown.insert(static_cast<QKeyEvent*>(event)->key());
            break;
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Auto-repeat releases are skipped, so a held key counts once, when it is let go;
            // erase returns 0 for a key not pressed here.
            if (!key->isAutoRepeat() && m_keysDown.erase(key->key()) > 0) UnitListKeyUp();
            break;
        }
        default:
            break;
        }
    });
    return QDialog::eventFilter(watched, event);
}

} // namespace quantix
