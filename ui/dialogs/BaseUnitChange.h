#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QShowEvent;

namespace quantix {

class TCategories;

// Makes the user choose a new default unit after the old one was deleted. There is no way
// out other than OK, and the list always has a selected entry, so the category always gets
// a default unit again.
class TfrmNewBaseUnit : public QDialog {
    Q_OBJECT
public:
    TfrmNewBaseUnit(TCategories& categories, int& currentCategory, QWidget* parent = nullptr);

    QListWidget* UnitList = nullptr; // entry i is unit i
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr; // OK, default button

    void FormCreate();
    void FormShow();
    // The list's name for screen readers.
    void nameControls();
    void Button1Click();

    // No cancel button: Escape and close requests do nothing.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TCategories& m_categories;
    int& m_currentCategory;
};

} // namespace quantix
