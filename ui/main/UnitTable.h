#pragma once

#include "platform/Extended.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPalette>
#include <QTableView>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quantix {

class TCategories;
class TCategory;
class TUnit;

// A conversion of the table that failed: the unit, and the arithmetic fault's message.
struct TConversionFault {
    int unit;
    std::string message;
};

// The units of the category shown, as the last rebuild found them: the category, which of its
// units are visible, and the conversion and display settings of that rebuild. The grids and
// the unit selector read only this. Nothing is copied per unit: a row's label and value are
// made from the unit when a view asks, so a rebuild costs one pass over the units and memory
// for the hidden ones alone. A category changed behind the rows (while a dialog is open) shows
// its units as they are now, and nothing for a unit or category that is gone, until the next
// rebuild.
class TUnitRows {
public:
    explicit TUnitRows(const TCategories& catalogue) : m_catalogue(catalogue) {}

    // Labels and hidden flags of every unit; no values (the grids stay empty).
    void assignLabels(const TCategory& category, bool showDefinitions);
    // Everything, converted from the category's Value. A unit whose conversion fails in its
    // arithmetic (overflow, ...) gets no value and an empty text, and the others still get
    // theirs; the first visible unit that failed is returned. Any other error is raised and
    // leaves the rows as they were. Each value is checked here; its text is made when asked.
    std::optional<TConversionFault> assign(const TCategory& category, bool showDefinitions,
                                           int precision, bool exponentForm);

    int count() const { return m_count; }
    bool hasValues() const { return m_hasValues; }
    QString label(int unit) const;
    QString valueText(int unit) const;
    // Whether unit's label is exactly `label` (model bytes).
    bool labelEquals(int unit, std::string_view label) const;
    std::string labelBytes(int unit) const;
    // The first unit, of the visible ones when asked, whose label is that of `unit`; -1 when
    // `unit` is gone. Units of another label length are passed over on their sizes alone.
    int firstWithLabelOf(int unit, bool visibleOnly) const;
    // The row of a visible unit among the visible ones.
    int visibleRowOf(int unit) const;
    // The units whose Hidden was false, in catalogue order: how many, and the one of a row.
    int visibleCount() const { return m_count - static_cast<int>(m_hidden.size()); }
    int visibleUnit(int row) const;

    // Rows drawn muted, with their tool tip: per unit, "" for a row drawn as usual. Kept until
    // the next call; `muted` is the colour they are drawn in.
    void setOlderTips(std::vector<QString> tips, const QColor& muted);
    QString olderTip(int unit) const;
    const QColor& mutedColour() const { return m_muted; }

private:
    std::optional<TConversionFault> fill(const TCategory& category, bool showDefinitions,
                                         bool values);
    // The unit as it is now; null when it or its category is gone.
    const TUnit* unitNow(int unit) const;

    const TCategories& m_catalogue;
    const TCategory* m_category = nullptr;
    std::size_t m_categoryIndex = 0;
    int m_count = 0;
    std::vector<int> m_hidden; // the hidden units, ascending
    std::vector<QString> m_olderTips;
    QColor m_muted;
    bool m_showDefinitions = true;
    bool m_hasValues = false;
    int m_precision = 6;
    bool m_exponentForm = false;
    // A value is the input unit's factor times the entered value, divided by the unit's factor;
    // a temperature's values, made by formulas, are kept.
    Extended m_numerator = 0;
    bool m_numeratorFailed = false; // every unit's conversion failed
    std::vector<Extended> m_values;
    std::vector<bool> m_converted; // beside m_values
};

// A text colour between the palette's text and base for rows that matter less, as close to the
// base as keeps a contrast of 4.5:1 on it (light and dark palettes alike).
QColor MutedTextColour(const QPalette& palette);
// The contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// One view of TUnitRows. A grid has the two columns label and value text and keeps at least
// one (blank) row unless it is emptied; the unit list has the labels of every unit.
class TUnitTableModel : public QAbstractTableModel {
public:
    enum Kind { AllUnits, VisibleUnits, UnitList };
    TUnitTableModel(const TUnitRows& rows, Kind kind, QObject* parent = nullptr);

    // Takes the rows as they are now; `empty` leaves the model without rows (a grid also has
    // none while the rows hold no values).
    void update(bool empty = false);
    // The unit shown in a row; -1 for the blank row.
    int unitOfRow(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The grids hide their headers, but screen readers still read them: the columns are named
    // and the rows carry no number.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    int rowsNow() const;

    const TUnitRows& m_rows;
    Kind m_kind;
    bool m_empty = true;
    int m_rowCount = 0;
};

// A grid of whole rows over a unit model, with the cell operations the window needs.
class TUnitGrid : public QTableView {
public:
    explicit TUnitGrid(QWidget* parent = nullptr) : QTableView(parent) {}
    int rowCount() const;
    int currentRow() const;
    // Moves the highlight. While the grid has the focus, screen readers hear of the row as the
    // focused one (also when it stays, for its texts may have changed); otherwise the move is
    // made as by setCurrentCellQuietly, and readers hear of the row when the grid gets the focus.
    void setCurrentCell(int row, int column);
    // Moves the highlight without telling screen readers: for the steps of a rebuild.
    void setCurrentCellQuietly(int row, int column);
    QString cellText(int row, int column) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QModelIndex cell(int row, int column) const;
    // From the grid's own focus-in to its focus-out. The application's focus widget changes
    // before the control left is told, so a rebuild on leaving a field would find the grid
    // focused already and announce a row before readers hear that the grid has the focus.
    bool m_focused = false;
};

} // namespace quantix
