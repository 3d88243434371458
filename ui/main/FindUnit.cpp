#include "ui/main/FindUnit.h"

#include "model/Category.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/ConnectGuarded.h"
#include "ui/dialogs/DialogSupport.h"
#include "ui/main/FrmMain.h"
#include "ui/widgets/DataEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace quantix {

namespace {

enum Column { kUnitColumn, kCategoryColumn, kHiddenColumn, kColumnCount };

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

int UnitMatchModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_matches.size()) + (m_more > 0 ? 1 : 0);
}

Qt::ItemFlags UnitMatchModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= static_cast<int>(m_matches.size()))
        return Qt::NoItemFlags; // the count of the rest is no unit to choose
    return QAbstractTableModel::flags(index);
}

int UnitMatchModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant UnitMatchModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (index.row() == static_cast<int>(m_matches.size())) {
        if (role == Qt::DisplayRole && index.column() == kUnitColumn)
            return tr("and %1 more").arg(m_more);
        if (role == Qt::ForegroundRole)
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    }
    const UnitMatch& m = m_matches[static_cast<std::size_t>(index.row())];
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
    if (role == Qt::ForegroundRole && index.column() != kUnitColumn)
        return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    return {};
}

// ---------------------------------------------------------------------------------------------
// Pop-up

FindUnitPopup::FindUnitPopup(const TCategories& catalogue, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_catalogue(catalogue), m_field(new QLineEdit(this)),
      m_list(new QTreeView(this)), m_count(new QLabel(this)),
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
    // The pop-up gives the focus to its own focus widget as it opens.
    m_field->setFocus();
    show();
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

    const int count = static_cast<int>(total);
    if (count > 0) m_list->setCurrentIndex(m_model->index(0, 0));
    if (!typed)
        m_count->setText(tr("No unit can hold that text."));
    else if (count == 0)
        m_count->setText(tr("No unit matches."));
    else
        m_count->setText(count == 1 ? tr("1 unit") : tr("%1 units").arg(count));
}

bool FindUnitPopup::eventFilter(QObject* watched, QEvent* event) {
    bool consumed = false;
    if (watched == m_list->viewport() && event->type() == QEvent::Resize) fitColumns();
    if (watched == m_field && event->type() == QEvent::KeyPress)
        guardEventHandler([&] { consumed = filterKey(static_cast<QKeyEvent*>(event)); });
    return consumed || QFrame::eventFilter(watched, event);
}

bool FindUnitPopup::filterKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The list moves; the field's own caret stays.
        QApplication::sendEvent(m_list, event);
        return true;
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

void FindUnitPopup::choose(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= static_cast<int>(m_model->matches().size())) return;
    const UnitMatch m = m_model->matches()[static_cast<std::size_t>(index.row())];
    closeAndReturn();
    emit chosen(m.category, m.unit);
}

void FindUnitPopup::closeAndReturn() {
    close();
    if (!m_returnFocus) return;
    // Closed from its own keys or a click in it, so the window it came from is the one in use
    // (a platform may have made the pop-up the active window meanwhile).
    m_returnFocus->window()->activateWindow();
    m_returnFocus->setFocus(Qt::PopupFocusReason);
}

void FindUnitPopup::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // The matches name units by index; the catalogue may change before the next opening.
    m_model->setMatches({});
}

void FindUnitPopup::fitColumns() {
    // Fixed shares of the width: sizing to the contents would read every match.
    const int width = m_list->viewport()->width();
    m_list->setColumnWidth(kUnitColumn, width * 6 / 10);
    m_list->setColumnWidth(kCategoryColumn, width * 3 / 10);
}

// ---------------------------------------------------------------------------------------------
// Choosing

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

    w.LBCategories->setCurrentRow(category);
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
    }
    // Under the tool bar, over the left of the window, where the category list and the
    // table are.
    const QPoint topLeft = Client->mapToGlobal(QPoint(0, ToolBar1->height()));
    FindPopup->popup(topLeft, QSize(std::clamp(Client->width(), 360, 480), 260));
}

} // namespace quantix
