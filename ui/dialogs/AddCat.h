#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace quantix {

class TCategories;
class TFrmAddUnit;

// Adds a category at the end of the catalogue, then runs the add-unit dialog for its first
// unit. Cannot be cancelled while the catalogue is empty.
class TFrmNewCategory : public QDialog {
    Q_OBJECT
public:
    TFrmNewCategory(TCategories& categories, int& currentCategory, TFrmAddUnit& addUnit,
                    QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* EdtNewCategory = nullptr;
    QPushButton* BtnAddCategory = nullptr; // default button
    QPushButton* BtnCancelAddCategory = nullptr;

    void FormCreate();
    void FormShow();
    // Links the field to its label for screen readers.
    void nameControls();
    void EdtNewCategoryChange();
    // Throws on a duplicate name; pressed through Add, the error goes to the program-wide
    // error display and the dialog stays open.
    void BtnAddCategoryClick();
    void BtnCancelAddCategoryClick();

    // Escape and the window system's close request: only while Cancel is enabled.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TCategories& m_categories;
    int& m_currentCategory;
    TFrmAddUnit& m_addUnit;
};

} // namespace quantix
