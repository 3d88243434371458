#pragma once

#include <QDialog>

#include <set>
#include <vector>

class QAction;
class QEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QShowEvent;

namespace quantix {

class TCategories;

// Lists the hidden units of the current category; the selected ones become visible on OK.
class TfrmShowHidden : public QDialog {
    Q_OBJECT
public:
    TfrmShowHidden(TCategories& categories, int& currentCategory, QWidget* parent = nullptr);

    QListWidget* UnitList = nullptr; // multiple selection
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr; // OK, default button
    QPushButton* Button2 = nullptr; // Cancel
    QAction* SelectAll1 = nullptr;  // Ctrl+A on UnitList; the list has no context menu

    void FormCreate();
    void FormShow();
    // The list's name for screen readers.
    void nameControls();
    void UnitListMouseUp();
    void UnitListKeyUp();
    void SelectAll1Click();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TCategories& m_categories;
    int& m_currentCategory;
    // Unit index of each list entry, filled by FormShow.
    std::vector<int> m_unitOfEntry;
    // Keys pressed while the list had the focus. Only their release is a key-up of the list:
    // the release of the key that opened the dialog (Ctrl+Ins in the main window's table)
    // lands on the list, which has the focus by then.
    std::set<int> m_keysDown;
};

} // namespace quantix
