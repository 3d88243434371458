#pragma once

#include "builtin/Quantity.h"
#include "model/UnitSearch.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFrame>
#include <QPointer>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QTreeView;

namespace quantix {

class TCategories;
class TFrmMain;

// The matches of the find pop-up: the unit's label, its category, and whether it is hidden.
// It holds the first matches only; a last row, which cannot be chosen, says how many more
// there are.
class UnitMatchModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit UnitMatchModel(const TCategories& catalogue, QObject* parent = nullptr);

    // `total` counts the matches not held too.
    void setMatches(std::vector<UnitMatch> matches, std::size_t total);
    void setMatches(std::vector<UnitMatch> matches) {
        const std::size_t total = matches.size();
        setMatches(std::move(matches), total);
    }
    const std::vector<UnitMatch>& matches() const { return m_matches; }
    // Matches not held.
    std::size_t more() const { return m_more; }
    // A typed quantity's row ("60 km/h \u2192 Velocity (Speed)") before the matches; empty
    // for none.
    void setQuantityRow(const QString& text);
    bool hasQuantityRow() const { return !m_quantityRow.isEmpty(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The hidden header still names the columns to screen readers.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The colour of the category and "hidden" columns.
    void setSecondaryColour(const QColor& colour);
    QColor secondaryColour() const { return m_secondary; }

private:
    const TCategories& m_catalogue;
    std::vector<UnitMatch> m_matches;
    std::size_t m_more = 0;
    QColor m_secondary;
    QString m_quantityRow;
};

// "Find a Unit": a search field over a list of the units of every category, narrowed as the
// user types. Up and Down move in the list, Enter or a click chooses, Escape closes; either
// way the focus goes back to where it was before `chosen` is told. A small window of its own
// without a frame, which closes like a pop-up when another window becomes active.
class FindUnitPopup : public QFrame {
    Q_OBJECT
public:
    // The most matches the list shows at once; typing more narrows them.
    static constexpr std::size_t kShownMatches = 200;

    FindUnitPopup(const TCategories& catalogue, QWidget* parent);

    // Opens with an empty field at `topLeft` (global), kept on the screen.
    void popup(const QPoint& topLeft, const QSize& size);

    // The catalogue changed: the search index is made anew on the next opening.
    void catalogueChanged() { m_index.reset(); }

    QLineEdit* field() const { return m_field; }
    QTreeView* list() const { return m_list; }
    const UnitMatchModel& model() const { return *m_model; }

    // The quantity of the row chosen last by quantityChosen.
    const Quantity& chosenQuantity() const { return m_chosenQuantity; }

signals:
    void chosen(int category, int unit);
    void quantityChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Window title and the names and descriptions screen readers read.
    void nameControls();
    // Makes `index` the highlighted match.
    void highlight(const QModelIndex& index);
    // The list's place-holder colour, made dark (or light) enough to read on its base.
    void chooseSecondaryColour();
    void textTyped(const QString& text);
    void quantityTyped(const QString& text);
    void choose(const QModelIndex& index);
    void closeAndReturn();
    void fitColumns();
    bool filterKey(QKeyEvent* event);

    const TCategories& m_catalogue;
    QLineEdit* m_field;
    QTreeView* m_list;
    QLabel* m_count;
    UnitMatchModel* m_model;
    QPointer<QWidget> m_returnFocus;
    std::optional<UnitIndex> m_index;
    std::optional<Quantity> m_quantity; // of the typed text, when it is one
    Quantity m_chosenQuantity;
};

// What choosing a found unit does in the main window (FrmMainFind.cpp): the value field (if it
// was being edited) is left as on any move to the table, the category is selected, and the unit
// becomes the highlighted row; a hidden unit becomes the entry unit through the unit selector.
void chooseFoundUnit(TFrmMain& window, int category, int unit);

// A text with a unit part ("60 mph") read against the catalogue (FrmMainQuantity.cpp); no
// value for a text without one, QuantityError for one the reader cannot place. `preferred`
// is the category shown, which wins where the unit has readings of several dimensions.
std::optional<Quantity> readQuantity(const TCategories& categories, const QString& text,
                                     int preferred);
// The quantity's category is chosen, as by a click in the list, with its unit as the entry
// unit and its value.
void chooseQuantity(TFrmMain& window, const Quantity& quantity);

} // namespace quantix
