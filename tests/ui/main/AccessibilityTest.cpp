// What a screen reader finds in the windows, read through Qt's accessibility interfaces as the
// platform bridge reads them (no accessibility bus needed): names, roles, headers, values and
// the first focus, in English, German and French.

#include "model/Category.h"
#include "platform/gui/Translations.h"
#include "tests/support/ClickRow.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/dialogs/AddCat.h"
#include "ui/dialogs/AddUnit.h"
#include "ui/dialogs/BaseUnitChange.h"
#include "ui/dialogs/BuildCats.h"
#include "ui/dialogs/UnHide.h"
#include "ui/main/AboutBox.h"
#include "ui/main/FindUnit.h"
#include "ui/main/FrmMain.h"
#include "ui/widgets/DataEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantix::test {
namespace {

QString describe(QAccessibleInterface* iface) {
    const QObject* object = iface->object();
    return QStringLiteral("%1 \"%2\" (role 0x%3)")
        .arg(object ? QLatin1String(object->metaObject()->className()) : QLatin1String("item"),
             iface->text(QAccessible::Name))
        .arg(int(iface->role()), 0, 16);
}

bool isItem(QAccessible::Role role) {
    switch (role) {
    case QAccessible::ListItem:
    case QAccessible::Cell:
    case QAccessible::TreeItem:
    case QAccessible::Row:
    case QAccessible::ColumnHeader:
    case QAccessible::RowHeader:
        return true;
    default:
        return false;
    }
}

// A control the user works, by its role or because it takes the focus.
bool isInteractive(QAccessibleInterface* iface) {
    switch (iface->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::EditableText:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonMenu:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ToolBar:
        return true;
    default:
        return !isItem(iface->role()) && iface->state().focusable;
    }
}

// What a reader would stumble over below `iface`: a control without a name, a header that reads
// as a number (Qt's default for a model that names no sections).
void collectFaults(QAccessibleInterface* iface, const QString& path, QStringList& faults,
                   int depth = 0) {
    ASSERT_LT(depth, 20) << path.toStdString();
    static const QRegularExpression number(QStringLiteral("^\\s*\\d+\\s*$"));
    const QString here = path + QStringLiteral(" > ") + describe(iface);
    const QString name = iface->text(QAccessible::Name);
    const QAccessible::Role role = iface->role();
    if ((role == QAccessible::ColumnHeader || role == QAccessible::RowHeader) &&
        number.match(name).hasMatch())
        faults << here + QStringLiteral(": a header that reads as a number");
    else if (isInteractive(iface) && name.trimmed().isEmpty())
        faults << here + QStringLiteral(": no name");
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface* child = iface->child(i))
            collectFaults(child, here, faults, depth + 1);
    }
}

QStringList faultsOf(QWidget* window) {
    QStringList faults;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
    if (!iface) return {window->objectName() + QStringLiteral(": no accessible object")};
    collectFaults(iface, QString(), faults);
    return faults;
}

class AccessibilityTest : public MainWindowTest {
protected:
    ~AccessibilityTest() override {
        RemoveTranslations();
        QAccessible::setActive(false);
    }

    // Length with a hidden unit, then Speed.
    void addCatalogue() {
        addCategory("Length", {{"ft", "feet", 0.3048L},
                               {"m", "meters", 1},
                               {"km", "kilometers", 1000},
                               {"mi", "miles", 1609.344L, true}});
        addCategory("Speed", {{"m/s", "meters/second", 1}, {"knot", "knots", 0.514444L}});
    }

    FindUnitPopup* openFind() {
        window().sbtnFindClick();
        EXPECT_TRUE(window().FindPopup && window().FindPopup->isVisible());
        return window().FindPopup;
    }

    QAccessibleInterface* accessible(QObject* object) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
        EXPECT_NE(iface, nullptr);
        return iface;
    }
};

// Every window as a reader walks it: the main window, the find window with matches, each
// dialog as its command shows it, and the install dialog also as at a first start.
TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasANameInEveryLanguage) {
    for (const char* language : {"en", "de", "fr"}) {
        SCOPED_TRACE(language);
        restart();
        InstallTranslations({QString::fromLatin1(language)});
        addCatalogue();
        startWithDialogs();
        ASSERT_FALSE(HasFatalFailure());
        window().CurrentCategory = 0;
        // A screen reader turns accessibility on, here after the first window is made (the
        // combo boxes' lists are named then) and before the others (named at once).
        QAccessible::setActive(true);

        QStringList faults = faultsOf(&window());
        FindUnitPopup* find = openFind();
        QTest::keyClicks(find->field(), QStringLiteral("m"));
        faults << faultsOf(find);
        find->hide();
        for (QDialog* dialog : std::initializer_list<QDialog*>{
                 m_addUnit.get(), m_newCategory.get(), m_newBaseUnit.get(), m_showHidden.get(),
                 m_about.get(), m_installCat.get()}) {
            dialog->show(); // without a loop of its own: its texts are set on showing
            faults << faultsOf(dialog);
            dialog->hide();
        }
        categories().Items.clear();
        categories().PackageName.clear();
        m_installCat->show();
        faults << faultsOf(m_installCat.get());
        m_installCat->hide();

        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        RemoveTranslations();
    }
}

// The headers stay hidden on the screen but name the columns to a reader; a row carries no
// number, which a reader would speak before every row.
TEST_F(AccessibilityTest, HiddenHeadersNameTheColumns) {
    addCatalogue();
    startWithDialogs();
    ASSERT_FALSE(HasFatalFailure());
    FindUnitPopup* find = openFind();
    const struct {
        QWidget* view;
        QStringList columns;
    } views[] = {
        {window().Grid2, {"Unit", "Converted value"}},
        {find->list(), {"Unit", "Category", "Hidden"}},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.view->objectName().toStdString());
        QAccessibleTableInterface* table = accessible(v.view)->tableInterface();
        ASSERT_NE(table, nullptr);
        QStringList columns;
        for (int c = 0; c < table->columnCount(); ++c)
            columns << table->columnDescription(c);
        EXPECT_EQ(columns, v.columns);
        for (int r = 0; r < table->rowCount(); ++r)
            EXPECT_EQ(table->rowDescription(r), QString()) << r;
    }
    EXPECT_EQ(accessible(window().ToolBar1)->text(QAccessible::Name), "Commands");
    find->hide();
}

// The find window is one of the program's windows to a reader, and the active one while open.
// Its field says how many units match and which one Enter would choose, as the count below
// the list and the highlight show it.
TEST_F(AccessibilityTest, TheFindWindowIsListedActiveAndTellsItsMatches) {
    addCatalogue();
    startWithDialogs();
    ASSERT_FALSE(HasFatalFailure());
    FindUnitPopup* find = openFind();

    QAccessibleInterface* app = accessible(qApp);
    QAccessibleInterface* listed = nullptr;
    for (int i = 0; i < app->childCount(); ++i) {
        if (app->child(i)->object() == find) listed = app->child(i);
    }
    ASSERT_NE(listed, nullptr) << "not among the program's windows";
    EXPECT_EQ(listed->role(), QAccessible::Dialog);
    EXPECT_EQ(listed->text(QAccessible::Name), "Find a Unit");
    EXPECT_EQ(QApplication::activeWindow(), find);
    EXPECT_EQ(QApplication::focusWidget(), find->field());

    QAccessibleInterface* field = accessible(find->field());
    EXPECT_EQ(field->text(QAccessible::Name), "Symbol or name");
    const struct {
        QString typed;
        int key; // pressed after typing; 0 for none
        const char* description;
    } steps[] = {
        {"k", 0, "2 units. km (kilometers), Length"},
        {"", Qt::Key_Down, "2 units. knot (knots), Speed"},
        {"n", 0, "1 unit. knot (knots), Speed"},
        {"z", 0, "No unit matches."},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.description);
        QTest::keyClicks(find->field(), step.typed);
        if (step.key) QTest::keyClick(find->field(), static_cast<Qt::Key>(step.key));
        EXPECT_EQ(field->text(QAccessible::Description), step.description);
        EXPECT_EQ(QApplication::focusWidget(), find->field());
    }
    find->field()->clear();
    QTest::keyClicks(find->field(), QStringLiteral("mi"));
    EXPECT_EQ(field->text(QAccessible::Description), "1 unit. mi (miles), Length, hidden");

    QTest::keyClick(find->field(), Qt::Key_Escape);
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &window());
}

// The arrows beside the precision field read as a spin button with the precision in use and
// its range; a reader that sets the number sets the precision.
TEST_F(AccessibilityTest, PrecisionArrowsTellValueAndRange) {
    addCatalogue();
    startWithDialogs();
    ASSERT_FALSE(HasFatalFailure());
    TFrmMain& w = window();
    QAccessibleInterface* arrows = accessible(w.PrecisionAdjust);
    ASSERT_NE(arrows->valueInterface(), nullptr);
    QAccessibleValueInterface* value = arrows->valueInterface();
    EXPECT_EQ(arrows->role(), QAccessible::SpinBox);
    EXPECT_EQ(arrows->text(QAccessible::Name), "Precision:");
    EXPECT_EQ(value->minimumValue().toInt(), 2);
    EXPECT_EQ(value->maximumValue().toInt(), 10);
    EXPECT_EQ(value->minimumStepSize().toInt(), 1);
    EXPECT_EQ(value->currentValue().toInt(), 6);
    EXPECT_EQ(accessible(w.PrecisionAdjust->upButton())->text(QAccessible::Name),
              "Increase precision");
    EXPECT_EQ(accessible(w.PrecisionAdjust->downButton())->text(QAccessible::Name),
              "Decrease precision");

    // Every way the precision changes.
    moveFocus(w.EntryPrecision);
    w.EntryPrecision->selectAll();
    QTest::keyClicks(w.EntryPrecision, QStringLiteral("4"));
    QTest::keyClick(w.EntryPrecision, Qt::Key_Return);
    EXPECT_EQ(value->currentValue().toInt(), 4);
    QTest::mouseClick(w.PrecisionAdjust->upButton(), Qt::LeftButton);
    EXPECT_EQ(value->currentValue().toInt(), 5);
    EXPECT_EQ(arrows->text(QAccessible::Value), "5");

    const struct {
        int asked;
        int precision;
    } sets[] = {{9, 9}, {20, 10}, {0, 2}};
    for (const auto& set : sets) {
        SCOPED_TRACE(set.asked);
        value->setCurrentValue(set.asked);
        EXPECT_EQ(w.Precision, set.precision);
        EXPECT_EQ(w.EntryPrecision->text(), QString::number(set.precision));
        EXPECT_EQ(value->currentValue().toInt(), set.precision);
    }
    EXPECT_TRUE(boxes().entries.empty()) << boxes().lastText().toStdString();
}

// OK has the first focus at every showing, though the link comes first in the Tab order.
TEST_F(AccessibilityTest, TheAboutBoxStartsOnOk) {
    addCatalogue();
    startWithDialogs();
    ASSERT_FALSE(HasFatalFailure());
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        whenModal([](QWidget* modal) {
            // The focus arrives with the window's activation, which a slow build may deliver
            // after the dialog is already the modal one.
            QTest::qWaitFor([modal] { return QApplication::focusWidget() &&
                                             QApplication::focusWidget()->window() == modal; },
                            5000);
            auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            EXPECT_NE(focused, nullptr);
            if (focused) {
                EXPECT_EQ(focused->text(), "OK");
                EXPECT_EQ(focused->window(), modal);
                // Leaves the focus elsewhere for the next showing.
                QTest::keyClick(focused, Qt::Key_Tab);
                EXPECT_NE(QApplication::focusWidget(), focused);
            }
            static_cast<QDialog*>(modal)->accept();
        });
        window().SpeedButton11->trigger();
    }
}

// ADD and DELETE stay out of the Tab order, as the dialog was drawn; the lists say that Enter
// moves what is selected in them.
TEST_F(AccessibilityTest, InstallDialogTabsPastAddAndDelete) {
    addCatalogue();
    startWithDialogs();
    ASSERT_FALSE(HasFatalFailure());
    TfrmInstallCat& d = *m_installCat;
    ASSERT_TRUE(showAndActivate(&d));
    test::clickRow(d.CatList, 0);
    QTest::keyClick(d.CatList, Qt::Key_Return); // one picked: OK is enabled
    ASSERT_EQ(d.PickedCats->count(), 1);
    ASSERT_TRUE(d.Button1->isEnabled());
    ASSERT_TRUE(d.Button2->isEnabled());

    moveFocus(d.PackageCaption);
    const std::vector<QWidget*> order = {d.CatList, d.PickedCats, d.Button1, d.Button2,
                                         d.PackageCaption};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << describe(accessible(next)).toStdString();
    }
    for (QListWidget* list : {d.CatList, d.PickedCats}) {
        SCOPED_TRACE(list->accessibleName().toStdString());
        EXPECT_TRUE(accessible(list)->text(QAccessible::Description).startsWith("Enter "));
    }
    d.hide();
}

} // namespace
} // namespace quantix::test
