#pragma once

#include "platform/Extended.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPalette>
#include <QTableView>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quantix {

class TCategory;

// A conversion of the table that failed: the unit, and the arithmetic fault's message.
struct TConversionFault {
    int unit;
    std::string message;
};

// The units of the category shown, as the last rebuild found them: labels, converted values
// and the hidden flags, with the display settings of that rebuild. The grids and the unit
// selector read only this, so a category changed behind them (while a dialog is open) shows
// what the window last built until the next rebuild. Texts are made when a view asks.
class TUnitRows {
public:
    // Labels and hidden flags of every unit; no values (the grids stay empty).
    void assignLabels(const TCategory& category, bool showDefinitions);
    // Everything, converted from the category's Value. A unit whose conversion fails in its
    // arithmetic (overflow, ...) gets no value and an empty text, and the others still get
    // theirs; the first visible unit that failed is returned. Any other error is raised and
    // leaves the rows as they were.
    std::optional<TConversionFault> assign(const TCategory& category, bool showDefinitions,
                                           int precision, bool exponentForm);

    int count() const { return static_cast<int>(m_rows.size()); }
    bool hasValues() const { return m_hasValues; }
    bool hidden(int unit) const { return m_rows[std::size_t(unit)].hidden; }
    QString label(int unit) const;
    QString valueText(int unit) const;
    // Whether unit's label is exactly `label` (model bytes).
    bool labelEquals(int unit, std::string_view label) const;
    std::string labelBytes(int unit) const;
    // Units whose Hidden is false, in catalogue order.
    const std::vector<int>& visibleUnits() const { return m_visible; }

    // Rows drawn muted, with their tool tip: per unit, "" for a row drawn as usual. Kept until
    // the next call; `muted` is the colour they are drawn in.
    void setOlderTips(std::vector<QString> tips, const QColor& muted);
    QString olderTip(int unit) const;
    const QColor& mutedColour() const { return m_muted; }

private:
    struct Row {
        std::uint32_t symbolBegin;
        std::uint32_t symbolSize;
        std::uint32_t nameSize; // the name follows the symbol in m_text
        bool hidden;
        bool converted; // false: the conversion failed, the value shows empty
        Extended value;
    };
    struct Value {
        Extended value;
        bool converted;
    };
    void fill(const TCategory& category, bool showDefinitions, const std::vector<Value>* values);
    std::string_view symbol(const Row& row) const;
    std::string_view name(const Row& row) const;

    std::vector<Row> m_rows;
    std::vector<int> m_visible;
    std::string m_text; // every symbol and name, one after another
    std::vector<QString> m_olderTips;
    QColor m_muted;
    bool m_showDefinitions = true;
    bool m_hasValues = false;
    int m_precision = 6;
    bool m_exponentForm = false;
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
