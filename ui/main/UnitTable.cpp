#include "ui/main/UnitTable.h"

#include "entry/NumberText.h"
#include "model/Category.h"
#include "platform/Exception.h"
#include "platform/gui/Accessibility.h"
#include "platform/gui/Ansi.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace quantix {

// ---------------------------------------------------------------------------------------------
// TUnitRows

void TUnitRows::fill(const TCategory& c, bool showDefinitions, const std::vector<Value>* values) {
    std::vector<Row> rows;
    std::vector<int> visible;
    std::string text;
    const int units = c.UnitCount();
    rows.reserve(std::size_t(units));
    std::size_t textSize = 0;
    for (const auto& unit : c.UnitItems)
        textSize += unit->Symbol.size() + unit->Name.size();
    text.reserve(textSize);
    for (int i = 0; i < units; ++i) {
        const TUnit& unit = *c.UnitItems[std::size_t(i)];
        Row row;
        row.symbolBegin = static_cast<std::uint32_t>(text.size());
        row.symbolSize = static_cast<std::uint32_t>(unit.Symbol.size());
        row.nameSize = static_cast<std::uint32_t>(unit.Name.size());
        row.hidden = unit.Hidden;
        row.converted = values && (*values)[std::size_t(i)].converted;
        row.value = values ? (*values)[std::size_t(i)].value : 0;
        text += unit.Symbol;
        text += unit.Name;
        if (!unit.Hidden) visible.push_back(i);
        rows.push_back(row);
    }
    m_rows = std::move(rows);
    m_visible = std::move(visible);
    m_text = std::move(text);
    m_showDefinitions = showDefinitions;
}

void TUnitRows::assignLabels(const TCategory& c, bool showDefinitions) {
    fill(c, showDefinitions, nullptr);
    m_hasValues = false;
}

std::optional<TConversionFault> TUnitRows::assign(const TCategory& c, bool showDefinitions,
                                                  int precision, bool exponentForm) {
    // Every conversion first, so an error that is no arithmetic fault leaves the rows as they
    // were. One unit's overflow says nothing about the others: they are shown all the same.
    std::vector<Value> values(std::size_t(c.UnitCount()));
    std::optional<TConversionFault> fault;
    for (int i = 0; i < c.UnitCount(); ++i) {
        Value& v = values[std::size_t(i)];
        try {
            v = {c.ConvertTo(i), true};
        } catch (const EMathError& e) {
            v = {0, false};
            // A hidden unit's row is not shown, so nothing contradicts the entry there.
            if (!fault && !c.UnitItems[std::size_t(i)]->Hidden) fault = {i, e.what()};
        }
    }
    fill(c, showDefinitions, &values);
    m_hasValues = true;
    m_precision = precision;
    m_exponentForm = exponentForm;
    return fault;
}

std::string_view TUnitRows::symbol(const Row& row) const {
    return std::string_view(m_text).substr(row.symbolBegin, row.symbolSize);
}

std::string_view TUnitRows::name(const Row& row) const {
    return std::string_view(m_text).substr(row.symbolBegin + row.symbolSize, row.nameSize);
}

std::string TUnitRows::labelBytes(int unit) const {
    const Row& row = m_rows[std::size_t(unit)];
    std::string label(symbol(row));
    if (m_showDefinitions) {
        label += " (";
        label += name(row);
        label += ')';
    }
    return label;
}

QString TUnitRows::label(int unit) const {
    return fromAnsi(labelBytes(unit));
}

bool TUnitRows::labelEquals(int unit, std::string_view label) const {
    const Row& row = m_rows[std::size_t(unit)];
    const std::string_view s = symbol(row);
    if (!m_showDefinitions) return s == label;
    const std::string_view n = name(row);
    return label.size() == s.size() + n.size() + 3 && label.substr(0, s.size()) == s &&
           label.substr(s.size(), 2) == " (" && label.substr(s.size() + 2, n.size()) == n &&
           label.back() == ')';
}

QString TUnitRows::valueText(int unit) const {
    const Row& row = m_rows[std::size_t(unit)];
    if (!m_hasValues || !row.converted) return QString();
    char text[kNumberTextCapacity];
    return fromAnsi(
        std::string_view(text, FormatValueTo(text, row.value, m_precision, m_exponentForm)));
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
        return m_empty || !m_rows.hasValues()
                   ? 0
                   : std::max(1, static_cast<int>(m_rows.visibleUnits().size()));
    }
    return 0;
}

void TUnitTableModel::update(bool empty) {
    m_empty = empty;
    const int rows = rowsNow();
    // Rows are added or taken at the end and the rest is told as changed, as a grid whose row
    // count is set and whose cells are written: the views keep their scroll positions.
    if (rows < m_rowCount) {
        beginRemoveRows(QModelIndex(), rows, m_rowCount - 1);
        m_rowCount = rows;
        endRemoveRows();
    } else if (rows > m_rowCount) {
        beginInsertRows(QModelIndex(), m_rowCount, rows - 1);
        m_rowCount = rows;
        endInsertRows();
    }
    if (m_rowCount > 0)
        emit dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1),
                         {Qt::DisplayRole, Qt::EditRole});
}

int TUnitTableModel::unitOfRow(int row) const {
    if (row < 0 || row >= m_rowCount) return -1;
    if (m_kind == VisibleUnits) {
        const auto& visible = m_rows.visibleUnits();
        return row < static_cast<int>(visible.size()) ? visible[std::size_t(row)] : -1;
    }
    return row < m_rows.count() ? row : -1;
}

int TUnitTableModel::rowCount(const QModelIndex& parent) const {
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
    return model()->data(model()->index(row, column), Qt::DisplayRole).toString();
}

} // namespace quantix
