// "Find a Unit" in the main window: the pop-up under the tool bar, and what choosing in it
// does to the window.

#include "ui/main/FindUnit.h"
#include "model/Category.h"
#include "platform/gui/ConnectGuarded.h"
#include "ui/main/FrmMain.h"
#include "ui/widgets/DataEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QToolBar>

#include <algorithm>

namespace quantix {

void chooseFoundUnit(TFrmMain& w, int category, int unit) {
    // A field being edited keeps what was typed there: text that is no number stops the choice
    // with its message, the field is then left as for a click in the table, and an entry it
    // refuses there stops the choice with the focus back in the field.
    if (auto* field = qobject_cast<TDataEdit*>(QApplication::focusWidget()))
        static_cast<void>(field->Number());
    w.Grid2->setFocus(Qt::OtherFocusReason);
    if (!w.Grid2->hasFocus()) return;
    if (category < 0 || category >= w.Categories.Count()) return;
    TCategory& c = w.Categories.CategoryAt(category);
    if (unit < 0 || unit >= c.UnitCount()) return;

    w.SelectCategoryRow(category);
    w.LastCategoryIndex = category;
    if (c.UnitAt(unit).Hidden) {
        // Not in the table: it becomes the entry unit, as choosing it in the unit selector does.
        w.RefreshWindow();
        w.EntryUnit->setCurrentIndex(unit);
        w.EntryUnitChange();
        w.EntryValue->setFocus(Qt::OtherFocusReason);
        w.EntryValue->selectAll();
    } else {
        c.SelectedUnit = unit;
        w.RefreshWindow();
    }
}

void TFrmMain::sbtnFindClick() {
    if (!FindPopup) {
        FindPopup = new FindUnitPopup(Categories, this);
        connectGuarded(FindPopup, &FindUnitPopup::chosen, this,
                       [this](int category, int unit) { chooseFoundUnit(*this, category, unit); });
        connectGuarded(FindPopup, &FindUnitPopup::quantityChosen, this,
                       [this] { chooseQuantity(*this, FindPopup->chosenQuantity()); });
    }
    // Under the tool bar, over the left of the window, where the category list and the
    // table are.
    const QPoint topLeft = Client->mapToGlobal(QPoint(0, ToolBar1->height()));
    FindPopup->popup(topLeft, QSize(std::clamp(Client->width(), 360, 480), 260));
}

} // namespace quantix
