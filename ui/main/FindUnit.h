#pragma once

#include "model/UnitSearch.h"

#include <QAbstractTableModel>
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

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const TCategories& m_catalogue;
    std::vector<UnitMatch> m_matches;
    std::size_t m_more = 0;
};

// "Find a Unit": a search field over a list of the units of every category, narrowed as the
// user types. Up and Down move in the list, Enter or a click chooses, Escape closes; either
// way the focus goes back to where it was before `chosen` is told.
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

signals:
    void chosen(int category, int unit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void textTyped(const QString& text);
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
};

// What choosing a found unit does in the main window: the value field (if it was being edited)
// is left as on any move to the table, the category is selected, and the unit becomes the
// highlighted row; a hidden unit becomes the entry unit through the unit selector instead.
void chooseFoundUnit(TFrmMain& window, int category, int unit);

} // namespace quantix
