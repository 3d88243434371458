// The value field and the find pop-up taking a quantity with its unit ("60 mph"): the unit's
// category is chosen and the unit becomes the entry unit, with the number as the value.

#include "ui/main/FrmMain.h"

#include "ui/main/FindUnit.h"

#include "builtin/Quantity.h"
#include "model/Category.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/Translations.h"
#include "ui/widgets/DataEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

namespace quantix {

void chooseQuantity(TFrmMain& w, const Quantity& q) {
    if (q.category < 0 || q.category >= w.Categories.Count()) return;
    TCategory& c = w.Categories.CategoryAt(q.category);
    if (q.unit < 0 || q.unit >= c.UnitCount()) return;
    // As a click in the category list, then the unit and value of the entry.
    w.LBCategories->setCurrentRow(q.category);
    w.LastCategoryIndex = q.category;
    c.InputUnit = q.unit;
    c.Value = q.value;
    w.RefreshWindow();
    // Two categories share the dimension: the status line says which one was taken.
    if (!q.note.empty())
        w.StatusLinePanel->setText(w.StatusLinePanel->text() + QStringLiteral("  (") +
                                   CoreMessage(q.note) + QLatin1Char(')'));
}

std::optional<Quantity> readQuantity(const TCategories& categories, const QString& text,
                                     int preferred) {
    QString typed = text;
    typed.replace(QChar(0x03BC), QChar(0x00B5)); // a Greek keyboard's mu is the micro sign
    const std::optional<std::string> ansi = toAnsi(typed);
    // Most texts are no quantity; they are told so before the catalogue is indexed.
    if (!ansi || !QuantityReader::HasUnitPart(*ansi)) return std::nullopt;
    const QuantityReader reader(categories);
    bool timeAsked = false;
    if (preferred >= 0 && preferred < categories.Count())
        timeAsked = categories.CategoryAt(preferred).Name == "Time";
    return reader.Read(*ansi, preferred, timeAsked);
}

bool TFrmMain::enterQuantity() {
    // A text without a unit part is the field's own business, as it always was.
    const std::optional<Quantity> q =
        readQuantity(Categories, EntryValue->text(), LBCategories->currentRow());
    if (!q) return false;
    chooseQuantity(*this, *q);
    return true;
}

} // namespace quantix
