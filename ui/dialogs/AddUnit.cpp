#include "ui/dialogs/AddUnit.h"

#include "model/Category.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/ConnectGuarded.h"
#include "ui/dialogs/DialogSupport.h"
#include "ui/widgets/DataEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace quantix {

namespace {

// A factor must be positive and finite; these bound what the field accepts.
constexpr Extended kMinFactor = 3.4e-4932L;

} // namespace

TFrmAddUnit::TFrmAddUnit(TCategories& categories, int& currentCategory, QWidget* parent)
    : QDialog(parent), m_categories(categories), m_currentCategory(currentCategory) {
    // Wide enough for the labels in the wider fonts of Linux and in French (the symbol's
    // column too), and for the title beside the buttons a window manager puts on the frame.
    setUpEditDialog(this, tr("New Unit"), 250, 151);

    Label1 = makeFittingLabel(this, tr("Please enter a new unit name."), QRect(12, 3, 229, 13),
                              Qt::AlignLeft | Qt::AlignVCenter);
    Label3 = makeFittingLabel(this, tr("Symbol:"), QRect(12, 24, 58, 13));
    Label4 = makeFittingLabel(this, tr("Definition:"), QRect(77, 24, 164, 13));

    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(9, 45, 61, 21);
    Edit3 = new QLineEdit(this);
    Edit3->setGeometry(77, 45, 164, 21);

    Label2 =
        makeFittingLabel(this, QString(), QRect(12, 72, 229, 13), Qt::AlignLeft | Qt::AlignVCenter);

    Edit2 = new TDataEdit(this);
    Edit2->setGeometry(9, 93, 232, 21);
    Edit2->BeginLoading();
    Edit2->setMaxVal(kMaxExtended);
    Edit2->setMinVal(kMinFactor);
    Edit2->setNumber(1);
    Edit2->EndLoading();

    Button1 = new QPushButton(tr("Add"), this);
    Button1->setGeometry(31, 124, 82, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(tr("Cancel"), this);
    Button2->setGeometry(136, 124, 82, 25);

    setTabOrder(Edit1, Edit3);
    setTabOrder(Edit3, Edit2);
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, Button2);

    connectGuarded(Edit1, &QLineEdit::textChanged, this, &TFrmAddUnit::Edit1Change);
    connectGuarded(Edit3, &QLineEdit::textChanged, this, &TFrmAddUnit::Edit3Change);
    connectGuarded(Button1, &QPushButton::clicked, this, &TFrmAddUnit::Button1Click);
    connectGuarded(Button2, &QPushButton::clicked, this, &TFrmAddUnit::Button2Click);

    FormCreate();
    nameControls();
}

void TFrmAddUnit::nameControls() {
    // The factor field's name is its question, set with it on every showing.
    Label3->setBuddy(Edit1);
    Label4->setBuddy(Edit3);
}

void TFrmAddUnit::FormCreate() {
    centreOnScreen(this);
}

void TFrmAddUnit::FormShow() {
    const TCategory& k = m_categories.CategoryAt(m_currentCategory);
    const bool hasUnits = k.UnitCount() > 0;
    // Read the model first: a bad index then leaves the dialog as it was.
    const QString question =
        hasUnits ? tr("How many %1 equal this unit?").arg(fromAnsi(k.UnitAt(k.DefaultUnit).Symbol))
                 : tr("(This is the default unit for %1.)").arg(fromAnsi(k.Name));

    Edit1->clear();
    Edit3->clear();
    Button1->setEnabled(false);
    Button2->setEnabled(hasUnits);
    Edit1->setFocus();
    Edit2->setEnabled(true);
    Edit2->setNumber(1);
    setFittingText(Label2, question);
    // The whole question, also where the label shows it shortened.
    Edit2->setAccessibleName(question);
    if (!hasUnits) {
        // The first unit becomes the default unit with factor 1 whatever is typed here.
        Edit2->setText(QStringLiteral("1"));
        Edit2->setEnabled(false);
    }
}

void TFrmAddUnit::Edit1Change() {
    Button1->setEnabled(!Edit1->text().isEmpty());
}

void TFrmAddUnit::Edit3Change() {
    Button1->setEnabled(!Edit1->text().isEmpty());
}

void TFrmAddUnit::Button1Click() {
    // Enter reaches here only through the enabled default button; a direct call must not add
    // a unit without a symbol either.
    if (Edit1->text().isEmpty()) return;
    TCategory& k = m_categories.CategoryAt(m_currentCategory);

    // An invalid text throws the evaluator's error to the program-wide display.
    const Extended factor = Edit2->Number();
    if (!(factor >= Edit2->MinVal() && factor <= Edit2->MaxVal())) {
        // The field's own check sets it to the nearer limit and explains why.
        Edit2->ExitCheck();
        return;
    }

    const std::optional<std::string> symbol =
        typedTextToAnsi(this, Edit1->text(),
                        tr("The symbol contains the character \"%1\", which cannot be stored in "
                           "a package file. Please use other characters."));
    if (!symbol) {
        Edit1->setFocus();
        return;
    }
    const std::optional<std::string> name =
        typedTextToAnsi(this, Edit3->text(),
                        tr("The definition contains the character \"%1\", which cannot be "
                           "stored in a package file. Please use other characters."));
    if (!name) {
        Edit3->setFocus();
        return;
    }

    // A duplicate symbol throws before anything changes; the dialog stays open.
    k.AddUnit(*symbol, *name, factor);
    accept();
}

void TFrmAddUnit::Button2Click() {
    reject();
}

void TFrmAddUnit::reject() {
    // An empty category must get its first unit: no way out without one.
    if (Button2->isEnabled()) QDialog::reject();
}

void TFrmAddUnit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) guardEventHandler([this] { FormShow(); });
}

} // namespace quantix
