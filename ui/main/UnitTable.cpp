#include "ui/main/UnitTable.h"

#include "entry/NumberText.h"
#include "model/Category.h"
#include "platform/Exception.h"
#include "platform/gui/Accessibility.h"
#include "platform/gui/Ansi.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quantix {

// ---------------------------------------------------------------------------------------------
// TUnitRows

std::optional<TConversionFault> TUnitRows::fill(const TCategory& c, bool showDefinitions,
                                                bool values) {
    // Every conversion first, so an error that is no arithmetic fault leaves the rows as they
    // were. One unit's overflow says nothing about the others: they are shown all the same.
    // Each is the division ConvertTo makes, checked the same way, so the same units fail with
    // the same errors; the quotients themselves are made again for the rows drawn.
    std::optional<TConversionFault> fault;
    const auto failed = [&](int unit, const std::string& message) {
        // A hidden unit's row is not shown, so nothing contradicts the entry there.
        if (!fault && !c.UnitItems[std::size_t(unit)]->Hidden) fault = {unit, message};
    };
    Extended numerator = 0;
    bool numeratorFailed = false;
    std::vector<Extended> kept;
    std::vector<bool> converted;
    std::vector<int> hidden;
    const int units = c.UnitCount();
    const bool divide = values && !c.IsTemperature();
    if (values && !divide) {
        kept.resize(std::size_t(units));
        converted.resize(std::size_t(units));
        for (int i = 0; i < units; ++i) {
            try {
                kept[std::size_t(i)] = c.ConvertTo(i);
                converted[std::size_t(i)] = true;
            } catch (const EMathError& e) {
                failed(i, e.what());
            }
        }
    }
    // A finite factor no smaller than this divides the numerator to a finite quotient; only
    // the others need the division itself, with its checks.
    Extended safe = std::numeric_limits<Extended>::infinity();
    std::string numeratorFault;
    if (divide) {
        try {
            numerator = xMul(c.UnitAt(c.InputUnit).Factor, c.Value);
            safe = std::fabs(numerator) / std::numeric_limits<Extended>::max() * 2;
        } catch (const EMathError& e) {
            numeratorFailed = true;
            numeratorFault = e.what();
        }
    }
    for (int i = 0; i < units; ++i) {
        const TUnit& unit = *c.UnitItems[std::size_t(i)];
        if (numeratorFailed) {
            failed(i, numeratorFault);
        } else if (divide && !(std::isfinite(unit.Factor) && std::fabs(unit.Factor) >= safe &&
                               unit.Factor != 0)) {
            try {
                static_cast<void>(xDiv(numerator, unit.Factor));
            } catch (const EMathError& e) {
                failed(i, e.what());
            }
        }
        if (unit.Hidden) hidden.push_back(i);
    }

    const auto& items = m_catalogue.Items;
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const auto& item) { return item.get() == &c; });
    m_category = &c;
    m_categoryIndex = std::size_t(found - items.begin());
    m_count = units;
    m_hidden = std::move(hidden);
    m_numerator = numerator;
    m_numeratorFailed = numeratorFailed;
    m_values = std::move(kept);
    m_converted = std::move(converted);
    m_showDefinitions = showDefinitions;
    return fault;
}

void TUnitRows::assignLabels(const TCategory& c, bool showDefinitions) {
    fill(c, showDefinitions, false);
    m_hasValues = false;
}

std::optional<TConversionFault> TUnitRows::assign(const TCategory& c, bool showDefinitions,
                                                  int precision, bool exponentForm) {
    std::optional<TConversionFault> fault = fill(c, showDefinitions, true);
    m_hasValues = true;
    m_precision = precision;
    m_exponentForm = exponentForm;
    return fault;
}

const TUnit* TUnitRows::unitNow(int unit) const {
    // Compared by address only: a category that is gone is never read.
    const auto& items = m_catalogue.Items;
    if (m_categoryIndex >= items.size() || items[m_categoryIndex].get() != m_category)
        return nullptr;
    if (unit < 0 || unit >= m_category->UnitCount()) return nullptr;
    return m_category->UnitItems[std::size_t(unit)].get();
}

int TUnitRows::visibleUnit(int row) const {
    // Before the j-th hidden unit h come h - j visible ones; the row's unit lies past every
    // hidden unit with no more visible ones before it than the row.
    std::size_t low = 0, high = m_hidden.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (m_hidden[middle] - static_cast<int>(middle) <= row)
            low = middle + 1;
        else
            high = middle;
    }
    return row + static_cast<int>(low);
}

int TUnitRows::visibleRowOf(int unit) const {
    return unit - static_cast<int>(std::lower_bound(m_hidden.begin(), m_hidden.end(), unit) -
                                   m_hidden.begin());
}

int TUnitRows::firstWithLabelOf(int unit, bool visibleOnly) const {
    const TUnit* target = unitNow(unit);
    if (!target) return -1;
    const auto length = [this](const TUnit& u) {
        return u.Symbol.size() + (m_showDefinitions ? u.Name.size() + 3 : 0);
    };
    const std::size_t size = length(*target);
    const std::string label = labelBytes(unit);
    const auto& units = m_category->UnitItems;
    const std::string_view symbol = target->Symbol;
    for (int i = 0; i < unit; ++i) {
        const TUnit& u = *units[std::size_t(i)];
        if (length(u) != size) continue;
        // With a symbol of the same size the label is the same only if the symbol is: its
        // last byte mostly tells.
        if (u.Symbol.size() == symbol.size() && !symbol.empty() && u.Symbol.back() != symbol.back())
            continue;
        if (visibleOnly && std::binary_search(m_hidden.begin(), m_hidden.end(), i)) continue;
        if (labelEquals(i, label)) return i;
    }
    return unit;
}

std::string TUnitRows::labelBytes(int unit) const {
    const TUnit* u = unitNow(unit);
    if (!u) return std::string();
    std::string label;
    label.reserve(u->Symbol.size() + (m_showDefinitions ? u->Name.size() + 3 : 0));
    label += u->Symbol;
    if (m_showDefinitions) {
        label += " (";
        label += u->Name;
        label += ')';
    }
    return label;
}

QString TUnitRows::label(int unit) const {
    return fromAnsi(labelBytes(unit));
}

bool TUnitRows::labelEquals(int unit, std::string_view label) const {
    const TUnit* u = unitNow(unit);
    if (!u) return label.empty();
    const std::string_view s = u->Symbol;
    if (!m_showDefinitions) return s == label;
    const std::string_view n = u->Name;
    return label.size() == s.size() + n.size() + 3 && label.substr(0, s.size()) == s &&
           label.substr(s.size(), 2) == " (" && label.substr(s.size() + 2, n.size()) == n &&
           label.back() == ')';
}

QString TUnitRows::valueText(int unit) const {
    if (!m_hasValues || m_numeratorFailed || unit < 0 || unit >= m_count) return QString();
    Extended value = 0;
    if (!m_values.empty()) {
        if (!m_converted[std::size_t(unit)]) return QString();
        value = m_values[std::size_t(unit)];
    } else {
        const TUnit* u = unitNow(unit);
        if (!u) return QString();
        try {
            value = xDiv(m_numerator, u->Factor);
        } catch (const EMathError&) {
            return QString(); // the rebuild found it failed, or its factor changed since
        }
    }
    char text[kNumberTextCapacity];
    return fromAnsi(
        std::string_view(text, FormatValueTo(text, value, m_precision, m_exponentForm)));
}

// ---------------------------------------------------------------------------------------------
// TUnitTableModel

TUnitTableModel::TUnitTableModel(const TUnitRows& rows, Kind kind, QObject* parent)
    : QAbstractTableModel(parent), m_rows(rows), m_kind(kind) {}

int TUnitTableModel::rowsNow() const {
    switch (m_kind) {
    case UnitList:
        return m_empty ? 0 : m_rows.count();
    case AllUnits:
        return m_empty || !m_rows.hasValues() ? 0 : std::max(1, m_rows.count());
    case VisibleUnits:
        return m_empty || !m_rows.hasValues() ? 0 : std::max(1, m_rows.visibleCount());
    }
    return 0;
}

void TUnitTableModel::update(bool empty) {
    m_empty = empty;
    const int rows = rowsNow();
    // Rows are added or taken at the end and the rest is told as changed, as a grid whose row
    // count is set and whose cells are written: the views keep their scroll positions.
    if (rows < m_rowCount) {
        // Qt takes the first and last row inclusive: going from 5 rows to 3 removes rows 3 to 4.
        // m_rowCount has to change between the begin and end calls, so that the views see the old
        // count before and the new one after.
        beginRemoveRows(QModelIndex(), rows, m_rowCount - 1);
        m_rowCount = rows;
        endRemoveRows();
    } else if (rows > m_rowCount) {
        beginInsertRows(QModelIndex(), m_rowCount, rows - 1);
        m_rowCount = rows;
        endInsertRows();
    }
    // Rows that stayed may now stand for other units, so every cell is reported as changed. With
    // no rows there is no valid index to report.
    if (m_rowCount > 0)
        emit dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1),
                         {Qt::DisplayRole, Qt::EditRole});
}

int TUnitTableModel::unitOfRow(int row) const {
    if (row < 0 || row >= m_rowCount) return -1;
    if (m_kind == VisibleUnits) return row < m_rows.visibleCount() ? m_rows.visibleUnit(row) : -1;
    return row < m_rows.count() ? row : -1;
}

int TUnitTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : m_rowCount;
}

int TUnitTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return m_kind == UnitList ? 1 : 2;
}

QVariant TUnitTableModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::ToolTipRole || role == Qt::ForegroundRole) {
        const int unit = unitOfRow(index.row());
        if (unit < 0) return QVariant();
        const QString tip = m_rows.olderTip(unit);
        if (tip.isEmpty()) return QVariant();
        if (role == Qt::ToolTipRole) return tip;
        return m_rows.mutedColour();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
    const int unit = unitOfRow(index.row());
    if (unit < 0) return QVariant();
    return index.column() == 0 ? m_rows.label(unit) : m_rows.valueText(unit);
}

namespace {

double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor MutedTextColour(const QPalette& palette) {
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    // A touch above the floor, so rounding to 8 bits never takes it below.
    constexpr double kFloor = 4.6;
    if (ContrastRatio(text, base) <= kFloor) return text;
    // The point on the way from text to base where the contrast falls to the floor.
    double low = 0, high = 1;
    for (int i = 0; i < 30; ++i) {
        const double t = (low + high) / 2;
        (ContrastRatio(mix(text, base, t), base) >= kFloor ? low : high) = t;
    }
    // Not all the way: muted, still clearly text.
    return mix(text, base, std::min(low, 0.6));
}

void TUnitRows::setOlderTips(std::vector<QString> tips, const QColor& muted) {
    m_olderTips = std::move(tips);
    m_muted = muted;
}

QString TUnitRows::olderTip(int unit) const {
    const auto u = static_cast<std::size_t>(unit);
    return u < m_olderTips.size() ? m_olderTips[u] : QString();
}

Qt::ItemFlags TUnitTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Without the editable flag the cells stay read-only, although data() answers the edit role.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QVariant TUnitTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical) return QString();
    return section == 0
               ? QCoreApplication::translate("quantix::TUnitTableModel", "Unit")
               : QCoreApplication::translate("quantix::TUnitTableModel", "Converted value");
}

// ---------------------------------------------------------------------------------------------
// TUnitGrid

int TUnitGrid::rowCount() const {
    return model() ? model()->rowCount() : 0;
}

int TUnitGrid::currentRow() const {
    // Gives -1 when there is no current cell, as an invalid index has row -1.
    return currentIndex().row();
}

QModelIndex TUnitGrid::cell(int row, int column) const {
    return model() ? model()->index(row, column) : QModelIndex();
}

void TUnitGrid::setCurrentCell(int row, int column) {
    const QModelIndex index = cell(row, column);
    if (!m_focused || !index.isValid()) {
        setCurrentCellQuietly(row, column);
        return;
    }
    // Already there quietly (a rebuild's steps): away first, so the view tells the row.
    if (index == currentIndex()) setCurrentCellQuietly(-1, -1);
    setCurrentIndex(index);
}

void TUnitGrid::setCurrentCellQuietly(int row, int column) {
    setCurrentIndexQuietly(this, cell(row, column));
}

void TUnitGrid::focusInEvent(QFocusEvent* event) {
    m_focused = true;
    QTableView::focusInEvent(event);
}

void TUnitGrid::focusOutEvent(QFocusEvent* event) {
    m_focused = false;
    QTableView::focusOutEvent(event);
}

QString TUnitGrid::cellText(int row, int column) const {
    if (!model()) return QString();
    // For the blank row data() returns an invalid QVariant, which converts to an empty string.
    return model()->data(model()->index(row, column), Qt::DisplayRole).toString();
}

} // namespace quantix
