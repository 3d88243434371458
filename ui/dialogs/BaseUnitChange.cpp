#include "ui/dialogs/BaseUnitChange.h"

#include "model/Category.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/ConnectGuarded.h"
#include "ui/dialogs/DialogSupport.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

namespace quantix {

TfrmNewBaseUnit::TfrmNewBaseUnit(TCategories& categories, int& currentCategory, QWidget* parent)
    : QDialog(parent), m_categories(categories), m_currentCategory(currentCategory) {
    setUpEditDialog(this, tr("Select Default Unit"), 362, 110);

    UnitList = new QListWidget(this);
    UnitList->setGeometry(0, 0, 121, 110);
    UnitList->setSelectionMode(QAbstractItemView::SingleSelection);
    setRowHeight(UnitList, 13);

    Label1 = makeFittingLabel(this, QString(), QRect(130, 3, 223, 70));
    Label1->setWordWrap(true);

    Button1 = new QPushButton(tr("OK"), this);
    Button1->setGeometry(214, 82, 75, 25);
    Button1->setDefault(true);

    setTabOrder(UnitList, Button1);

    connectGuarded(Button1, &QPushButton::clicked, this, &TfrmNewBaseUnit::Button1Click);
    // A single-selection view lets Ctrl+click clear the selection; OK relies on there always
    // being one, so the entry under the focus mark is selected again.
    connectGuarded(UnitList, &QListWidget::itemSelectionChanged, this, [this] {
        if (UnitList->selectedItems().isEmpty() && UnitList->currentRow() >= 0)
            UnitList->setCurrentRow(UnitList->currentRow(), QItemSelectionModel::Select);
    });

    FormCreate();
    nameControls();
}

void TfrmNewBaseUnit::nameControls() {
    // The list has no label of its own; the text beside it, set on every showing, is its
    // description.
    UnitList->setAccessibleName(tr("Available units"));
}

void TfrmNewBaseUnit::FormCreate() {
    centreOnScreen(this);
}

void TfrmNewBaseUnit::FormShow() {
    const TCategory& k = m_categories.CategoryAt(m_currentCategory);
    Label1->setText(tr("You have deleted the Default Unit for %1!\n\nPlease select a new Default "
                       "Unit from the available units at the left.")
                        .arg(fromAnsi(k.Name)));
    UnitList->setAccessibleDescription(Label1->text());
    UnitList->clear();
    for (int i = 0; i < k.UnitCount(); ++i)
        UnitList->addItem(fromAnsi(unitLabel(k.UnitAt(i))));
    if (UnitList->count() > 0) UnitList->setCurrentRow(0);
    UnitList->setFocus();
}

void TfrmNewBaseUnit::Button1Click() {
    const QList<QListWidgetItem*> selected = UnitList->selectedItems();
    if (selected.isEmpty()) return;
    // Entry i is unit i. A zero factor at the chosen unit throws before anything changes; the
    // dialog then stays open for another choice.
    m_categories.CategoryAt(m_currentCategory).SetDefaultUnit(UnitList->row(selected.first()));
    accept();
}

void TfrmNewBaseUnit::reject() {
    // The category must get a default unit again: only OK closes the dialog.
}

void TfrmNewBaseUnit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) guardEventHandler([this] { FormShow(); });
}

} // namespace quantix
