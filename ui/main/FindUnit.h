#pragma once

#include "model/UnitSearch.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFrame>
#include <QPointer>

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
class UnitMatchModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit UnitMatchModel(const TCategories& catalogue, QObject* parent = nullptr);

    void setMatches(std::vector<UnitMatch> matches);
    const std::vector<UnitMatch>& matches() const { return m_matches; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The hidden header still names the columns to screen readers.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The colour of the category and "hidden" columns.
    void setSecondaryColour(const QColor& colour);
    QColor secondaryColour() const { return m_secondary; }

private:
    const TCategories& m_catalogue;
    std::vector<UnitMatch> m_matches;
    QColor m_secondary;
};

// "Find a Unit": a search field over a list of the units of every category, narrowed as the
// user types. Up and Down move in the list, Enter or a click chooses, Escape closes; either
// way the focus goes back to where it was before `chosen` is told. A small window of its own
// without a frame, which closes like a pop-up when another window becomes active.
class FindUnitPopup : public QFrame {
    Q_OBJECT
public:
    FindUnitPopup(const TCategories& catalogue, QWidget* parent);

    // Opens with an empty field at `topLeft` (global), kept on the screen.
    void popup(const QPoint& topLeft, const QSize& size);

    QLineEdit* field() const { return m_field; }
    QTreeView* list() const { return m_list; }
    const UnitMatchModel& model() const { return *m_model; }

signals:
    void chosen(int category, int unit);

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
    // The bytes the list was last narrowed for; empty optional when they were not storable.
    std::optional<std::string> m_typed;
};

// What choosing a found unit does in the main window: the value field (if it was being edited)
// is left as on any move to the table, the category is selected, and the unit becomes the
// highlighted row; a hidden unit becomes the entry unit through the unit selector instead.
void chooseFoundUnit(TFrmMain& window, int category, int unit);

} // namespace quantix
