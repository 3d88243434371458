#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace quantix {

class TCategories;
class TDataEdit;

// Adds one unit to the category whose index the caller puts into currentCategory. While that
// category has no unit the dialog cannot be cancelled, so a category never stays empty.
class TFrmAddUnit : public QDialog {
    Q_OBJECT
public:
    TFrmAddUnit(TCategories& categories, int& currentCategory, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit1 = nullptr;     // symbol
    QLineEdit* Edit3 = nullptr;     // name (definition)
    QLabel* Label2 = nullptr;       // the factor question
    TDataEdit* Edit2 = nullptr;     // factor in default units
    QPushButton* Button1 = nullptr; // Add, default button
    QPushButton* Button2 = nullptr; // Cancel

    void FormCreate();
    void FormShow();
    // Links the fields to their labels for screen readers.
    void nameControls();
    void Edit1Change();
    void Edit3Change();
    // Throws the errors of the factor text and of AddUnit; pressed through Add, they go to the
    // program-wide error display and the dialog stays open with what was typed.
    void Button1Click();
    void Button2Click();

    // Escape and the window system's close request: only while Cancel is enabled.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TCategories& m_categories;
    int& m_currentCategory;
};

} // namespace quantix
