#include "ui/dialogs/AddCat.h"

#include "model/Category.h"
#include "platform/gui/ConnectGuarded.h"
#include "ui/dialogs/AddUnit.h"
#include "ui/dialogs/DialogSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace quantix {

TFrmNewCategory::TFrmNewCategory(TCategories& categories, int& currentCategory,
                                 TFrmAddUnit& addUnit, QWidget* parent)
    : QDialog(parent), m_categories(categories), m_currentCategory(currentCategory),
      m_addUnit(addUnit) {
    // Wide enough for the request in the wider fonts of Linux and in French, and for the
    // title beside the buttons a window manager puts on the frame.
    setUpEditDialog(this, tr("New Category"), 260, 86);

    Label1 = makeFittingLabel(this, tr("Please enter a new category name."), QRect(12, 5, 236, 20),
                              Qt::AlignCenter);

    EdtNewCategory = new QLineEdit(this);
    EdtNewCategory->setGeometry(9, 31, 242, 21);

    BtnAddCategory = new QPushButton(tr("Add"), this);
    BtnAddCategory->setGeometry(45, 60, 83, 25);
    BtnAddCategory->setDefault(true);
    BtnCancelAddCategory = new QPushButton(tr("Cancel"), this);
    BtnCancelAddCategory->setGeometry(133, 60, 81, 25);

    setTabOrder(EdtNewCategory, BtnAddCategory);
    setTabOrder(BtnAddCategory, BtnCancelAddCategory);

    connectGuarded(EdtNewCategory, &QLineEdit::textChanged, this,
                   &TFrmNewCategory::EdtNewCategoryChange);
    connectGuarded(BtnAddCategory, &QPushButton::clicked, this,
                   &TFrmNewCategory::BtnAddCategoryClick);
    connectGuarded(BtnCancelAddCategory, &QPushButton::clicked, this,
                   &TFrmNewCategory::BtnCancelAddCategoryClick);

    FormCreate();
    nameControls();
}

void TFrmNewCategory::nameControls() {
    Label1->setBuddy(EdtNewCategory);
}

void TFrmNewCategory::FormCreate() {
    centreOnScreen(this);
}

void TFrmNewCategory::FormShow() {
    BtnCancelAddCategory->setEnabled(m_categories.Count() != 0);
    EdtNewCategory->clear();
    // Needed besides clear(), which sends no textChanged when the field is already empty and so
    // would leave the button as it was.
    BtnAddCategory->setEnabled(false);
    EdtNewCategory->setFocus();
}

void TFrmNewCategory::EdtNewCategoryChange() {
    BtnAddCategory->setEnabled(!EdtNewCategory->text().isEmpty());
}

void TFrmNewCategory::BtnAddCategoryClick() {
    // Guards direct calls; through the form, Add is disabled while the field is empty.
    if (EdtNewCategory->text().isEmpty()) return;
    const std::optional<std::string> name =
        typedTextToAnsi(this, EdtNewCategory->text(),
                        tr("The category name contains the character \"%1\", which cannot be "
                           "stored in a package file. Please use other characters."));
    if (!name) {
        EdtNewCategory->setFocus();
        return;
    }

    // A duplicate name throws before anything changes; the dialog stays open.
    m_categories.AddCategory(*name);
    // Categories are appended, so the new one is last: with three before, Count() is now 4 and the
    // index 3. This must come before exec(), because the unit dialog finds its category by the
    // current index.
    m_currentCategory = m_categories.Count() - 1;
    // The new category is empty, so this dialog closes only once its first unit exists.
    m_addUnit.exec();
    // The result of exec() is not needed: the category has been added either way.
    accept();
}

void TFrmNewCategory::BtnCancelAddCategoryClick() {
    reject();
}

void TFrmNewCategory::reject() {
    // An empty catalogue must get a category: no way out without one.
    if (BtnCancelAddCategory->isEnabled()) QDialog::reject();
}

void TFrmNewCategory::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for example on restoring a minimized
    // window; resetting then would wipe a half-typed name.
    if (!event->spontaneous()) guardEventHandler([this] { FormShow(); });
}

} // namespace quantix
