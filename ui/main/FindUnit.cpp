#include "ui/main/FindUnit.h"

#include "model/Category.h"
#include "platform/gui/Accessibility.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/ConnectGuarded.h"
#include "platform/gui/Widgets.h"
#include "ui/dialogs/DialogSupport.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace quantix {

namespace {

enum Column { kUnitColumn, kCategoryColumn, kHiddenColumn, kColumnCount };

// The list of matches moves its highlight by the keys the field hands over, the way the view
// itself would move it.
class MatchList : public QTreeView {
public:
    using QTreeView::QTreeView;

    QModelIndex target(int key) {
        switch (key) {
        case Qt::Key_Up:
            return moveCursor(MoveUp, Qt::NoModifier);
        case Qt::Key_Down:
            return moveCursor(MoveDown, Qt::NoModifier);
        case Qt::Key_PageUp:
            return moveCursor(MovePageUp, Qt::NoModifier);
        case Qt::Key_PageDown:
            return moveCursor(MovePageDown, Qt::NoModifier);
        default:
            return currentIndex();
        }
    }
};

// A window of its own to screen readers, listed among the program's windows.
QAccessibleInterface* makeAccessibleFindWindow(QWidget* widget) {
    return new QAccessibleWidget(widget, QAccessible::Dialog);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Matches

UnitMatchModel::UnitMatchModel(const TCategories& catalogue, QObject* parent)
    : QAbstractTableModel(parent), m_catalogue(catalogue) {}

void UnitMatchModel::setMatches(std::vector<UnitMatch> matches, std::size_t total) {
    beginResetModel();
    m_matches = std::move(matches);
    m_more = total > m_matches.size() ? total - m_matches.size() : 0;
    endResetModel();
}

void UnitMatchModel::setQuantityRow(const QString& text) {
    beginResetModel();
    m_quantityRow = text;
    endResetModel();
}

int UnitMatchModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid()
               ? 0
               : static_cast<int>(m_matches.size()) + hasQuantityRow() + (m_more > 0 ? 1 : 0);
}

Qt::ItemFlags UnitMatchModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= static_cast<int>(m_matches.size()) + hasQuantityRow())
        return Qt::NoItemFlags; // the count of the rest is no unit to choose
    return QAbstractTableModel::flags(index);
}

int UnitMatchModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant UnitMatchModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (hasQuantityRow() && index.row() == 0) {
        const bool text = role == Qt::DisplayRole || role == Qt::ToolTipRole;
        return text && index.column() == kUnitColumn ? QVariant(m_quantityRow) : QVariant();
    }
    if (index.row() == static_cast<int>(m_matches.size()) + hasQuantityRow()) {
        if (role == Qt::DisplayRole && index.column() == kUnitColumn)
            return tr("and %1 more").arg(m_more);
        if (role == Qt::ForegroundRole && m_secondary.isValid()) return m_secondary;
        return {};
    }
    const UnitMatch& m = m_matches[static_cast<std::size_t>(index.row() - hasQuantityRow())];
    // Texts are made only for the rows on the screen, so a long list costs nothing here.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const TCategory& category = m_catalogue.CategoryAt(m.category);
        const TUnit& unit = category.UnitAt(m.unit);
        switch (index.column()) {
        case kUnitColumn:
            return fromAnsi(unitLabel(unit));
        case kCategoryColumn:
            return fromAnsi(category.Name);
        case kHiddenColumn:
            return unit.Hidden ? tr("hidden") : QVariant();
        default:
            break;
        }
    }
    if (role == Qt::ForegroundRole && index.column() != kUnitColumn && m_secondary.isValid())
        return m_secondary;
    return {};
}

void UnitMatchModel::setSecondaryColour(const QColor& colour) {
    if (colour == m_secondary) return;
    m_secondary = colour;
    if (rowCount() > 0)
        emit dataChanged(index(0, kCategoryColumn), index(rowCount() - 1, kHiddenColumn),
                         {Qt::ForegroundRole});
}

QVariant UnitMatchModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case kUnitColumn:
        return tr("Unit");
    case kCategoryColumn:
        return tr("Category");
    case kHiddenColumn:
        return tr("Hidden");
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------
// Pop-up

FindUnitPopup::FindUnitPopup(const TCategories& catalogue, QWidget* parent)
    // A frameless dialog rather than a pop-up: the window system activates it and screen
    // readers list it among the program's windows, which they do not do for pop-ups.
    : QFrame(parent, Qt::Dialog | Qt::FramelessWindowHint), m_catalogue(catalogue),
      m_field(new QLineEdit(this)), m_list(new MatchList(this)), m_count(new QLabel(this)),
      m_model(new UnitMatchModel(catalogue, this)) {
    setObjectName(QStringLiteral("FindUnitPopup"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    if (parent) setFont(parent->font());

    m_field->setObjectName(QStringLiteral("FindField"));
    m_field->setPlaceholderText(tr("Find a unit by its symbol or name"));
    m_field->setClearButtonEnabled(false);
    m_field->installEventFilter(this);

    m_list->setObjectName(QStringLiteral("FindList"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setItemsExpandable(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->header()->hide();
    m_list->header()->setStretchLastSection(true);
    // The field keeps the focus, so typing goes on while the list is used.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->viewport()->installEventFilter(this);
    connectGuarded(m_list, &QAbstractItemView::clicked, this, &FindUnitPopup::choose);

    m_count->setObjectName(QStringLiteral("FindCount"));
    m_count->setTextFormat(Qt::PlainText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(m_field);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_count);

    connectGuarded(m_field, &QLineEdit::textChanged, this, &FindUnitPopup::textTyped);
    nameControls();
    chooseSecondaryColour();
}

void FindUnitPopup::nameControls() {
    registerAccessible(staticMetaObject.className(), &makeAccessibleFindWindow);
    setWindowTitle(tr("Find a Unit"));
    m_field->setAccessibleName(tr("Symbol or name"));
    m_list->setAccessibleName(tr("Matching units"));
}

void FindUnitPopup::highlight(const QModelIndex& index) {
    // The field keeps the focus: the list's current row changes without telling readers that
    // the focus moved there; the field's description says which unit is highlighted.
    setCurrentIndexQuietly(m_list, index);
    QString description = m_count->text();
    if (index.isValid()) {
        QStringList match;
        for (int column = kUnitColumn; column < kColumnCount; ++column) {
            const QString text = index.siblingAtColumn(column).data().toString();
            if (!text.isEmpty()) match << text;
        }
        description += QStringLiteral(". ") + match.join(QStringLiteral(", "));
    }
    m_field->setAccessibleDescription(description);
}

void FindUnitPopup::chooseSecondaryColour() {
    // Secondary, yet at the contrast the guidelines ask of text (4.5:1).
    constexpr double kTextContrast = 4.5;
    // The pop-up's own: told of a change before the list inherits it.
    const QPalette& palette = this->palette();
    const QColor secondary =
        mixedForContrast(palette.color(QPalette::PlaceholderText), palette.color(QPalette::Text),
                         palette.color(QPalette::Base), kTextContrast);
    m_model->setSecondaryColour(secondary);
    // The field's place-holder too; its other colours go on following the pop-up's.
    QPalette field;
    field.setColor(QPalette::PlaceholderText, secondary);
    m_field->setPalette(field);
}

void FindUnitPopup::popup(const QPoint& topLeft, const QSize& size) {
    m_returnFocus = QApplication::focusWidget();
    {
        const QSignalBlocker blocker(m_field);
        m_field->clear();
    }
    textTyped(QString());

    QRect place(topLeft, size);
    if (const QScreen* screen = QGuiApplication::screenAt(topLeft)) {
        const QRect area = screen->availableGeometry();
        place.setSize(place.size().boundedTo(area.size()));
        place.moveLeft(std::clamp(place.left(), area.left(), area.right() - place.width() + 1));
        place.moveTop(std::clamp(place.top(), area.top(), area.bottom() - place.height() + 1));
    }
    setGeometry(place);
    m_field->setFocus();
    show();
    // Active at once, and the keys its own, as a pop-up's: what is typed right after the key
    // that opened it belongs in the field, whenever the window system's activation arrives.
    activateWindow();
    QApplication::setActiveWindow(this);
    m_field->grabKeyboard();
}

void FindUnitPopup::textTyped(const QString& text) {
    // A Greek keyboard types the Greek small mu; the catalogue writes micro as the micro sign.
    QString searched = text;
    searched.replace(QChar(0x03BC), QChar(0x00B5));
    const std::optional<std::string> typed = toAnsi(searched);
    // Made once per catalogue; a longer text then looks only at the last matches.
    if (!m_index || !m_index->madeFrom(m_catalogue)) m_index.emplace(m_catalogue);
    std::size_t total = 0;
    if (typed) {
        m_index->search(*typed);
        total = m_index->count();
        m_model->setMatches(m_index->best(kShownMatches), total);
    } else {
        m_model->setMatches({});
    }
    quantityTyped(text);

    // The units found, of which the list holds the first; a quantity's row comes before them
    // and is highlighted first.
    const int count = static_cast<int>(total);
    if (!typed)
        m_count->setText(tr("No unit can hold that text."));
    else if (count == 0 && m_model->hasQuantityRow())
        m_count->setText(tr("Enter shows this quantity."));
    else if (count == 0)
        m_count->setText(tr("No unit matches."));
    else
        m_count->setText(count == 1 ? tr("1 unit") : tr("%1 units").arg(count));
    highlight(m_model->rowCount() > 0 ? m_model->index(0, 0) : QModelIndex());
}

bool FindUnitPopup::eventFilter(QObject* watched, QEvent* event) {
    bool consumed = false;
    if (watched == m_list->viewport() && event->type() == QEvent::Resize) fitColumns();
    if (watched == m_field && event->type() == QEvent::KeyPress)
        guardEventHandler([&] { consumed = filterKey(static_cast<QKeyEvent*>(event)); });
    return consumed || QFrame::eventFilter(watched, event);
}

void FindUnitPopup::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // Closes as a pop-up does when the user turns to another window.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        guardEventHandler([this] { close(); });
    if (event->type() == QEvent::PaletteChange) chooseSecondaryColour();
}

bool FindUnitPopup::filterKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The list moves; the field's own caret stays.
        QModelIndex next = static_cast<MatchList*>(m_list)->target(event->key());
        // Not onto the count of the rest: the last match instead.
        if (next.isValid() && !next.flags().testFlag(Qt::ItemIsEnabled))
            next = m_model->index(next.row() - 1, 0);
        if (next.isValid()) highlight(next);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(m_list->currentIndex());
        return true;
    case Qt::Key_Escape:
        closeAndReturn();
        return true;
    default:
        return false;
    }
}

void FindUnitPopup::quantityTyped(const QString& text) {
    m_quantity.reset();
    try {
        m_quantity = readQuantity(m_catalogue, text, -1);
    } catch (const QuantityError&) {
        // Not yet a quantity the reader can place: the unit matches alone.
    }
    m_model->setQuantityRow(
        m_quantity
            ? tr("%1 \u2192 %2")
                  .arg(text.trimmed(), fromAnsi(m_catalogue.CategoryAt(m_quantity->category).Name))
            : QString());
}

void FindUnitPopup::choose(const QModelIndex& index) {
    if (!index.isValid()) return;
    if (m_model->hasQuantityRow() && index.row() == 0 && m_quantity) {
        m_chosenQuantity = *m_quantity;
        closeAndReturn();
        emit quantityChosen();
        return;
    }
    const auto match = static_cast<std::size_t>(index.row() - m_model->hasQuantityRow());
    if (match >= m_model->matches().size()) return; // the count of the rest
    const UnitMatch m = m_model->matches()[match];
    closeAndReturn();
    emit chosen(m.category, m.unit);
}

void FindUnitPopup::closeAndReturn() {
    close();
    if (!m_returnFocus) return;
    // Closed from its own keys or a click in it, so the window it came from is the one in use
    // again, at once as it became inactive at once.
    QWidget* back = m_returnFocus->window();
    back->activateWindow();
    QApplication::setActiveWindow(back);
    m_returnFocus->setFocus(Qt::PopupFocusReason);
}

void FindUnitPopup::hideEvent(QHideEvent* event) {
    m_field->releaseKeyboard();
    QFrame::hideEvent(event);
    // The matches name units by index; the catalogue may change before the next opening.
    m_model->setMatches({});
    m_model->setQuantityRow(QString());
    m_quantity.reset();
}

void FindUnitPopup::fitColumns() {
    // Fixed shares of the width: sizing to the contents would read every match.
    const int width = m_list->viewport()->width();
    m_list->setColumnWidth(kUnitColumn, width * 6 / 10);
    m_list->setColumnWidth(kCategoryColumn, width * 3 / 10);
}

} // namespace quantix
