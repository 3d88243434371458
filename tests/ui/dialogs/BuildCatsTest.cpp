/*
 * Exercises the dialog that installs built-in categories, together with the package library it
 * changes. Each test works in a program folder of its own, writes package files there when it
 * needs them, starts the library, and then picks names, edits the caption and presses OK. Keeping
 * the caption installs into the package in use, while a new caption saves that package and starts
 * another. Results are read from the library in memory and, where saving matters, by loading the
 * files again. The remaining tests cover first start, closing, captions, moving names between the
 * lists, failed installs and the splitter.
 */
#include "ui/dialogs/BuildCats.h"

#include "builtin/BuiltinCatalogue.h"
#include "model/Category.h"
#include "model/PackageLibrary.h"
#include "platform/TextCase.h"
#include "tests/support/ClickRow.h"
#include "tests/support/GuiFixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quantix::test {
namespace {

using Kind = MessageBoxRecorder::Kind;
using Names = std::vector<std::string>;

// Returns the items in display order, so comparing the result checks the order as well as the
// contents.
QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Names come back in catalogue order and as the model's own bytes, which lets the tests check
// where a category was put.
Names categoryNames(const TCategories& categories) {
    Names out;
    for (int i = 0; i < categories.Count(); ++i)
        out.push_back(categories.CategoryAt(i).Name);
    return out;
}

// A package file whose categories hold one unit each.
void writePackage(const std::string& path, const std::string& caption, const Names& categories,
                  bool active) {
    // Built in a catalogue of its own, so the library learns of the package only by reading the
    // file.
    TCategories package;
    package.PackageName = caption;
    package.Active = active;
    for (const std::string& name : categories) {
        package.AddCategory(name);
        package.CategoryAt(package.Count() - 1).AddUnit("u", "units", 1.0L);
    }
    package.SaveToFile(path);
}

// Binary mode keeps "\r\n" as written on every system. The temporary stream closes at the end of
// the statement, so the file is complete when the function returns.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Sets up a library on the program folder but does not start it: a test first writes its package
// files or sets the install hook, because Startup looks at both. The dialog is created on its
// first showing and kept, so later showings in a test reuse it.
class InstallDialogTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        library = std::make_unique<TPackageLibrary>(programDir());
    }
    // The dialog was built on the library, so it goes first, and both go before the base fixture
    // is taken down.
    void TearDown() override {
        dialog.reset();
        library.reset();
        GuiTest::TearDown();
    }

    // Writes the package as the active one and starts the library, which then has it in use.
    // Further package files must be in the folder before this call.
    void startWithPackage(const std::string& file, const std::string& caption,
                          const Names& categories) {
        writePackage(programDir() + file, caption, categories, true);
        ASSERT_TRUE(library->Startup());
    }

    // A second call shows the same dialog again, so a reference from an earlier call stays valid
    // until a test resets `dialog`.
    TfrmInstallCat& show() {
        if (!dialog) dialog = std::make_unique<TfrmInstallCat>(*library);
        EXPECT_TRUE(showAndActivate(dialog.get()));
        return *dialog;
    }

    // The row of the one item reading `text` (-1, and a failure, when there is none or several).
    static int rowOf(QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        // Returns -1 rather than reading the first entry of an empty result, so a missing name
        // shows up as a test failure and not as a crash here.
        return found.isEmpty() ? -1 : list->row(found.first());
    }
    static void clickItem(QListWidget* list, const QString& text,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        test::clickRow(list, rowOf(list, text), modifiers);
    }
    static void doubleClickItem(QListWidget* list, const QString& text) {
        test::doubleClickRow(list, rowOf(list, text));
    }
    // Each double click takes a row out of the left list and shifts those below it, so the row is
    // looked up by text for every name. The names arrive in the right list in the order given.
    static void pick(TfrmInstallCat& d, const QStringList& names) {
        for (const QString& name : names)
            doubleClickItem(d.CatList, name);
    }

    // Replaces the caption the way a user does: click, select all, type. Characters go in as
    // key events with their text, so characters beyond Latin-1 can be typed too.
    static void typeCaption(TfrmInstallCat& d, const QString& text) {
        QTest::mouseClick(d.PackageCaption, Qt::LeftButton);
        QTest::keyClick(d.PackageCaption, Qt::Key_A, Qt::ControlModifier);
        // With nothing to type, the selected caption would stay, so Backspace removes it.
        if (text.isEmpty()) QTest::keyClick(d.PackageCaption, Qt::Key_Backspace);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, d.PackageCaption, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }

    // Declared before `dialog`, so it would also be destroyed after it.
    std::unique_ptr<TPackageLibrary> library;
    std::unique_ptr<TfrmInstallCat> dialog;
};

// First start: the library shows the dialog because the folder holds no package file.
TEST_F(InstallDialogTest, FirstStartBuildsTheFirstPackage) {
    // Startup calls this hook and waits in exec() until the dialog closes. The dialog is a member
    // so that the queued handler can reach it.
    library->ShowInstallDialog = [this] {
        dialog = std::make_unique<TfrmInstallCat>(*library);
        dialog->exec();
    };
    // Has to be queued before Startup, which does not return while the dialog is open.
    whenModal([this](QWidget* modal) {
        TfrmInstallCat& d = *dialog;
        EXPECT_EQ(modal, &d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(d.PackageCaption->text(), "Custom Category");
        EXPECT_FALSE(d.PackageCaption->isReadOnly());
        EXPECT_FALSE(d.Button2->isEnabled());
        EXPECT_FALSE(d.Button1->isEnabled());
        EXPECT_TRUE(d.CatList->hasFocus());

        // Nowhere to go back to: Escape leaves the dialog open.
        QTest::keyClick(d.CatList, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());

        pick(d, {"Length"});
        // One picked name is enough for OK, because the default caption is already filled in.
        EXPECT_TRUE(d.Button1->isEnabled());
        pick(d, {"Time"});
        // Accepting ends exec(), and Startup then goes on with the two picked categories.
        QTest::mouseClick(d.Button1, Qt::LeftButton);
    });

    ASSERT_TRUE(library->Startup());
    EXPECT_EQ(categoryNames(library->Categories), (Names{"Length", "Time"}));
    EXPECT_EQ(library->Categories.PackageName, "Custom Category");
    EXPECT_EQ(library->PackageNames, (Names{"Custom Category"}));
    EXPECT_EQ(library->PackageFiles, (Names{""}));
    EXPECT_TRUE(boxes().entries.empty());
}

// A user who will not install anything at first start leaves by closing the window (the
// close box, Alt+F4): the program then ends as for a catalogue left empty, having written
// nothing. Escape and Cancel stay refused there; with a package in use, nothing changes.
TEST_F(InstallDialogTest, ClosingTheWindowAtFirstStartEndsWithNothingWritten) {
    library->ShowInstallDialog = [this] {
        dialog = std::make_unique<TfrmInstallCat>(*library);
        dialog->exec();
    };
    whenModal([this](QWidget* modal) {
        TfrmInstallCat& d = *dialog;
        ASSERT_EQ(modal, &d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        pick(d, {"Length"}); // picked but never installed
        QTest::keyClick(d.CatList, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.Button2->isEnabled());
        // As the window system delivers the window manager's close.
        d.windowHandle()->close();
        EXPECT_FALSE(d.isVisible());
    });
    // Startup reports failure because the catalogue is still empty; the picked "Length" was never
    // installed.
    EXPECT_FALSE(library->Startup());
    EXPECT_EQ(library->Categories.Count(), 0);
    // Exit is run as at the end of the program, so that anything it wrote would appear in the
    // folder listing below.
    library->Exit();
    EXPECT_TRUE(
        QDir(QString::fromStdString(programDir()))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .isEmpty());
    EXPECT_TRUE(boxes().entries.empty());
}

// The counterpart to first start: here a package is in use but has no categories, and closing the
// window is refused.
TEST_F(InstallDialogTest, ClosingTheWindowOfAnEmptyPackageIsStillRefused) {
    startWithPackage("p.qx", "Empty", {});
    TfrmInstallCat& d = show();
    d.windowHandle()->close();
    EXPECT_TRUE(d.isVisible()) << "nothing to go back to, and no first start";
    // hide() does not ask the dialog for permission, so the test can end with the window gone.
    d.hide();
}

// One starting state and what the dialog should show for it. `cancel` is the expected state of the
// Cancel button and also decides whether Escape closes the dialog.
struct SituationRow {
    const char* name;
    const char* packageCaption; // of the one package file, or nullptr for none
    Names categories;
    const char* caption;
    bool readOnly;
    const char* label1;
    bool cancel;
};

TEST_F(InstallDialogTest, ShowingSetsTextsAndStatesForTheSituation) {
    const std::vector<SituationRow> rows = {
        {"no package yet",
         nullptr,
         {},
         "Custom Category",
         false,
         "No categories are currently stored on your computer. Quantix needs at least one to "
         "proceed.",
         false},
        {"empty package",
         "Empty",
         {},
         "Empty",
         true,
         "This package has no categories in it!",
         false},
        {"package with categories",
         "Work",
         {"Apples"},
         "Work",
         false,
         "The categories you currently have installed should be visible in the window at the "
         "left.",
         true},
    };
    for (const SituationRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The old dialog refers to the old library, so it is dropped before the library is
        // replaced. Each row then starts with a new pair.
        dialog.reset();
        library = std::make_unique<TPackageLibrary>(programDir());
        // Without a package the library is not started at all. The later rows write the same file
        // name, so the last package replaces the one before.
        if (row.packageCaption) startWithPackage("p.qx", row.packageCaption, row.categories);
        TfrmInstallCat& d = show();

        EXPECT_EQ(d.windowTitle(), "Install Categories");
        EXPECT_EQ(d.PackageCaption->text(), row.caption);
        EXPECT_EQ(d.PackageCaption->isReadOnly(), row.readOnly);
        EXPECT_EQ(d.Label1->text(), row.label1);
        EXPECT_EQ(d.Button2->isEnabled(), row.cancel);
        EXPECT_TRUE(d.btnAdd->isEnabled());
        EXPECT_FALSE(d.btnDel->isEnabled());
        EXPECT_FALSE(d.Button1->isEnabled());
        EXPECT_EQ(d.PickedCats->count(), 0);

        // Escape closes only while Cancel is enabled.
        QTest::keyClick(d.CatList, Qt::Key_Escape);
        // A disabled Cancel means that Escape is refused, so the dialog is visible exactly when
        // `cancel` is false.
        EXPECT_EQ(d.isVisible(), !row.cancel);
        d.hide();
    }
}

TEST_F(InstallDialogTest, ListsTheBuiltInNamesSortedIgnoringCase) {
    TfrmInstallCat& d = show();
    const QStringList shown = texts(d.CatList);
    // The sets compare only which names are present; the order is checked pair by pair in the
    // loop.
    std::set<std::string> expected;
    for (const std::string& name : BuiltinCategoryNames())
        expected.insert(name);
    std::set<std::string> got;
    for (int i = 0; i < shown.size(); ++i) {
        got.insert(shown[i].toStdString());
        if (i > 0) {
            // Strictly less, so two names that compare equal would fail as well as two in the
            // wrong order.
            EXPECT_LT(AnsiCompareText(shown[i - 1].toStdString(), shown[i].toStdString()), 0)
                << shown[i - 1].toStdString() << " / " << shown[i].toStdString();
        }
    }
    EXPECT_EQ(got, expected);
}

// Work: "Area" (or a name differing from it only in case) among five categories.
class InstallIntoPackageInUse : public InstallDialogTest,
                                public ::testing::WithParamInterface<const char*> {};

// Runs once for each spelling of the installed category. Both must be replaced by the built-in
// "Area", which shows that names are matched without regard to case.
TEST_P(InstallIntoPackageInUse, ReplacesTheSameNamedCategoryAndAppends) {
    const std::string area = GetParam();
    startWithPackage("Work.qx", "Work", {"Apples", area, "Coins", "Dice", "Eggs"});
    std::ifstream before(programDir() + "Work.qx", std::ios::binary);
    // Read before anything is installed, to compare with the file's bytes afterwards.
    const std::string fileBefore{std::istreambuf_iterator<char>(before), {}};

    TfrmInstallCat& d = show();
    EXPECT_EQ(d.PackageCaption->text(), "Work");
    pick(d, {"Area", "Mass"});
    QTest::mouseClick(d.Button1, Qt::LeftButton);

    EXPECT_FALSE(d.isVisible());
    const TCategories& cats = library->Categories;
    // The old entry at index 1 is gone and the others close up; the picked names follow at the end
    // in pick order, which puts "Area" at 4 and "Mass" at 5.
    EXPECT_EQ(categoryNames(cats), (Names{"Apples", "Coins", "Dice", "Eggs", "Area", "Mass"}));
    EXPECT_EQ(cats.CategoryAt(4).UnitCount(), 15); // the built-in one, not the old one-unit Area
    EXPECT_EQ(cats.PackageName, "Work");
    EXPECT_EQ(library->PackageNames, (Names{"Work"}));
    // Installing into the package in use writes nothing.
    std::ifstream after(programDir() + "Work.qx", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), fileBefore);
}

INSTANTIATE_TEST_SUITE_P(SameName, InstallIntoPackageInUse, ::testing::Values("Area", "aREA"));

TEST_F(InstallDialogTest, NewCaptionSavesTheOldPackageAndStartsANewOne) {
    startWithPackage("Work.qx", "Work", {"Apples", "Area", "Coins", "Dice", "Eggs"});
    TfrmInstallCat& d = show();
    typeCaption(d, "Travel");
    // Picked out of alphabetical order, so the check below shows that the new package keeps the
    // pick order.
    pick(d, {"Mass", "Angle"});
    QTest::mouseClick(d.Button1, Qt::LeftButton);

    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(library->Categories.PackageName, "Travel");
    EXPECT_EQ(categoryNames(library->Categories), (Names{"Mass", "Angle"}));
    // Names and files are parallel lists: the same index in both belongs to the same package.
    EXPECT_EQ(library->PackageNames, (Names{"Work", "Travel"}));
    EXPECT_EQ(library->PackageFiles, (Names{"Work.qx", ""}));

    // Loaded into a separate catalogue to check what is on disk, since the library now holds
    // "Travel".
    TCategories saved;
    saved.LoadFromFile(programDir() + "Work.qx");
    EXPECT_EQ(saved.PackageName, "Work");
    // The file was first written as active, so the save must have cleared the mark when the new
    // package took over.
    EXPECT_FALSE(saved.Active);
    EXPECT_EQ(categoryNames(saved), (Names{"Apples", "Area", "Coins", "Dice", "Eggs"}));
}

// An empty package keeps its caption (the field is read-only) and is filled in place.
TEST_F(InstallDialogTest, EmptyPackageIsFilledInPlace) {
    startWithPackage("Empty.qx", "Empty", {});
    TfrmInstallCat& d = show();
    // The keys reach a read-only field and change nothing, so OK installs into "Empty" and starts
    // no second package.
    typeCaption(d, "Other");
    EXPECT_EQ(d.PackageCaption->text(), "Empty");
    pick(d, {"Length"});
    QTest::mouseClick(d.Button1, Qt::LeftButton);

    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(library->Categories.PackageName, "Empty");
    EXPECT_EQ(categoryNames(library->Categories), (Names{"Length"}));
    EXPECT_EQ(library->PackageNames, (Names{"Empty"}));
}

// A package started here has no file yet; its first save must not land on the file of another
// package that happens to carry the name its caption would give.
TEST_F(InstallDialogTest, NewPackageNeverOverwritesAnotherPackagesFile) {
    // The file name and the caption differ on purpose: the package is "Zoo", but its file has the
    // name that a package called "Custom Category" would want.
    startWithPackage("Custom Category.qx", "Zoo", {"Cages"});

    TfrmInstallCat& d = show();
    typeCaption(d, "Custom Category");
    pick(d, {"Length"});
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    ASSERT_EQ(library->Categories.PackageName, "Custom Category");

    // Shows the same dialog object again, so `d` still refers to it.
    show();
    EXPECT_EQ(d.PickedCats->count(), 0); // every showing starts afresh
    EXPECT_EQ(d.PackageCaption->text(), "Custom Category");
    // Starting yet another package is what makes the library save "Custom Category" for the first
    // time, and the clash arises at that point.
    typeCaption(d, "Next");
    pick(d, {"Time"});
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    ASSERT_EQ(library->Categories.PackageName, "Next");

    TCategories zoo;
    zoo.LoadFromFile(programDir() + "Custom Category.qx");
    EXPECT_EQ(zoo.PackageName, "Zoo");
    EXPECT_EQ(categoryNames(zoo), (Names{"Cages"}));

    ASSERT_EQ(library->PackageNames, (Names{"Zoo", "Custom Category", "Next"}));
    const std::string file = library->PackageFiles[1];
    EXPECT_FALSE(file.empty());
    // Only the difference is checked; how the library forms the other name is left open.
    EXPECT_NE(file, "Custom Category.qx");
    TCategories custom;
    custom.LoadFromFile(programDir() + file);
    EXPECT_EQ(custom.PackageName, "Custom Category");
    EXPECT_FALSE(custom.Active);
    EXPECT_EQ(categoryNames(custom), (Names{"Length"}));
}

TEST_F(InstallDialogTest, LeavingTheCaptionMakesANewCaptionUnique) {
    // These two exist only to take up captions. They are inactive and are written before the
    // library starts, so that Startup finds them while "Work" is the one in use.
    writePackage(programDir() + "a.qx", "Custom Package", {"Beans"}, false);
    writePackage(programDir() + "b.qx", "Custom Package2", {"Beans"}, false);
    startWithPackage("Work.qx", "Work", {"Apples"});
    ASSERT_EQ(library->Categories.PackageName, "Work");

    struct Row {
        const char* typed;
        const char* expected;
    };
    // Captions are compared ignoring case, and a "2" is appended until the result is free. "custom
    // package" first becomes "custom package2", which is taken, and then "custom package22".
    // "Work" typed exactly is the caption of the package in use and stays as it is, while "work"
    // counts as a new one and becomes "work2".
    const std::vector<Row> rows = {
        {"work", "work2"},
        {"Work", "Work"},
        {"custom package", "custom package22"},
        {"Custom Package2", "Custom Package22"},
        {"Holiday", "Holiday"},
    };
    TfrmInstallCat& d = show();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        typeCaption(d, row.typed);
        // Moving the focus to the list is what triggers the check; until then the field holds the
        // text as typed.
        moveFocus(d.CatList);
        EXPECT_EQ(d.PackageCaption->text(), row.expected);
    }

    // A box or another window taking the focus is not leaving the field.
    typeCaption(d, "work");
    moveFocus(d.CatList, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(d.PackageCaption->text(), "work");
}

// Enter in the caption presses OK without leaving the field; the caption is still made unique.
TEST_F(InstallDialogTest, EnterInTheCaptionPressesOkWithAUniqueCaption) {
    startWithPackage("Work.qx", "Work", {"Apples"});
    TfrmInstallCat& d = show();
    pick(d, {"Mass"});
    typeCaption(d, "work");
    // The focus never moves to another field here, so OK itself has to make the caption unique
    // before installing.
    QTest::keyClick(d.PackageCaption, Qt::Key_Return);

    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(library->Categories.PackageName, "work2");
    EXPECT_EQ(library->PackageNames, (Names{"Work", "work2"}));
}

TEST_F(InstallDialogTest, CaptionIsStoredInTheCodePageOrRefused) {
    struct Row {
        QString typed;
        bool accepted;
        std::string stored;
    };
    // "é" and "€" have the code page bytes \xE9 and \x80; "Ω" has none, so that caption is
    // refused.
    const std::vector<Row> rows = {
        {QString::fromUtf8("Caf\u00e9 \u20ac"), true, "Caf\xE9 \x80"},
        {QString::fromUtf8("\u03a9 meters"), false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        library = std::make_unique<TPackageLibrary>(programDir());
        dialog.reset();
        boxes().clear();
        TfrmInstallCat& d = show();
        pick(d, {"Mass"});
        typeCaption(d, row.typed);
        QTest::mouseClick(d.Button1, Qt::LeftButton);

        EXPECT_EQ(d.isVisible(), !row.accepted);
        if (row.accepted) {
            EXPECT_EQ(library->Categories.PackageName, row.stored);
            EXPECT_EQ(library->PackageNames, (Names{row.stored}));
            EXPECT_TRUE(boxes().entries.empty());
        } else {
            ASSERT_EQ(boxes().entries.size(), 1u);
            EXPECT_EQ(boxes().entries[0].kind, Kind::Information);
            EXPECT_EQ(boxes().entries[0].text, TfrmInstallCat::kUnstorableCaptionText);
            // The caption is checked before anything is installed, so a refusal leaves no
            // categories and no package name behind.
            EXPECT_EQ(library->Categories.Count(), 0);
            EXPECT_TRUE(library->PackageNames.empty());
            // The picked names stay in place, so only the caption has to be corrected.
            EXPECT_EQ(texts(d.PickedCats), QStringList{"Mass"});
        }
        d.hide();
    }
}

TEST_F(InstallDialogTest, OkNeedsAPickedCategoryAndACaption) {
    startWithPackage("Work.qx", "Work", {"Apples"});
    TfrmInstallCat& d = show();
    EXPECT_FALSE(d.Button1->isEnabled());
    pick(d, {"Mass"});
    EXPECT_TRUE(d.Button1->isEnabled());
    // OK depends on both conditions, so emptying the caption turns it off although "Mass" is still
    // picked.
    typeCaption(d, "");
    EXPECT_FALSE(d.Button1->isEnabled());
    typeCaption(d, "T");
    EXPECT_TRUE(d.Button1->isEnabled());

    // Enter in a list moves names; it never presses OK.
    moveFocus(d.CatList);
    QTest::keyClick(d.CatList, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(categoryNames(library->Categories), (Names{"Apples"}));

    // Moving back the last picked name turns OK off although the caption is filled, and leaves the
    // remove button nothing to act on.
    doubleClickItem(d.PickedCats, "Mass");
    EXPECT_FALSE(d.Button1->isEnabled());
    EXPECT_FALSE(d.btnDel->isEnabled());
    EXPECT_TRUE(d.isVisible());
}

TEST_F(InstallDialogTest, MovingKeepsPickOrderAndReturnsNamesToTheirSortedPlace) {
    TfrmInstallCat& d = show();
    // The full list before any move, from which the expected left lists are derived below.
    const QStringList all = texts(d.CatList);

    pick(d, {"Time", "Angle"});
    // Several at once arrive in the order of the left list.
    clickItem(d.CatList, "Volume");
    // "Area" is added to the selection after "Volume" but stands above it in the list, so it must
    // arrive first.
    clickItem(d.CatList, "Area", Qt::ControlModifier);
    QTest::keyClick(d.CatList, Qt::Key_Return);
    EXPECT_EQ(texts(d.PickedCats), (QStringList{"Time", "Angle", "Area", "Volume"}));

    // Both names go back at once from the right list; the expected list is the full one without
    // the two still picked, so a name returned to the wrong place fails.
    clickItem(d.PickedCats, "Angle");
    clickItem(d.PickedCats, "Time", Qt::ControlModifier);
    QTest::keyClick(d.PickedCats, Qt::Key_Return);
    EXPECT_EQ(texts(d.PickedCats), (QStringList{"Area", "Volume"}));
    QStringList expected = all;
    expected.removeAll("Area");
    expected.removeAll("Volume");
    EXPECT_EQ(texts(d.CatList), expected);

    // The button does what the double click does.
    clickItem(d.PickedCats, "Volume");
    QTest::mouseClick(d.btnDel, Qt::LeftButton);
    expected = all;
    expected.removeAll("Area");
    EXPECT_EQ(texts(d.CatList), expected);
}

TEST_F(InstallDialogTest, ShortCutsActOnTheListThatHasTheFocus) {
    TfrmInstallCat& d = show();
    const QStringList all = texts(d.CatList);

    moveFocus(d.CatList);
    // Select all and Enter empty the left list, which must turn off the add button and turn on the
    // remove button.
    QTest::keyClick(d.CatList, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(d.CatList, Qt::Key_Return);
    EXPECT_EQ(d.CatList->count(), 0);
    EXPECT_FALSE(d.btnAdd->isEnabled());
    EXPECT_TRUE(d.btnDel->isEnabled());

    // Del belongs to the right list only.
    clickItem(d.PickedCats, "Mass");
    moveFocus(d.CatList);
    // "Mass" is still selected on the right, but the focus is on the left, so Del must not move it
    // back.
    QTest::keyClick(d.CatList, Qt::Key_Delete);
    EXPECT_EQ(d.CatList->count(), 0);

    moveFocus(d.PickedCats);
    QTest::keyClick(d.PickedCats, Qt::Key_Delete);
    EXPECT_EQ(texts(d.CatList), QStringList{"Mass"});

    // The names come back in one go, and the left list must again equal the full sorted one.
    QTest::keyClick(d.PickedCats, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(d.PickedCats, Qt::Key_Delete);
    EXPECT_EQ(texts(d.CatList), all);
    EXPECT_FALSE(d.btnDel->isEnabled());
    EXPECT_FALSE(d.Button1->isEnabled());
}

// An installation error leaves the dialog open with its lists; OK again reinstalls the same
// names into the same package.
TEST_F(InstallDialogTest, InstallErrorKeepsTheDialogOpenForAnotherTry) {
    startWithPackage("Work.qx", "Work", {"Apples"});
    // A text file for "Currency" that names GBP twice, so the install fails at its second line.
    writeText(programDir() + "Currency.txt", "GBP Pounds 2\r\nGBP Pounds 3\r\n");
    TfrmInstallCat& d = show();
    pick(d, {"Currency", "Time"});
    QTest::mouseClick(d.Button1, Qt::LeftButton);

    ASSERT_EQ(boxes().entries.size(), 1u);
    EXPECT_EQ(boxes().entries[0].kind, Kind::Error);
    EXPECT_EQ(boxes().entries[0].text, "GBP already exists. A unit's symbol must be unique.");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(texts(d.PickedCats), (QStringList{"Currency", "Time"}));
    // "Currency" was already added when the error came and stays in the catalogue, while "Time",
    // next in pick order, was not reached.
    EXPECT_EQ(categoryNames(library->Categories), (Names{"Apples", "Currency"}));

    writeText(programDir() + "Currency.txt", "GBP Pounds 2\r\n");
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(boxes().entries.size(), 1u);
    // The second try replaces the partly filled "Currency" instead of adding another, then goes on
    // to "Time".
    EXPECT_EQ(categoryNames(library->Categories), (Names{"Apples", "Currency", "Time"}));
    // The corrected file holds a single line, so one of the two units does not come from it.
    EXPECT_EQ(library->Categories.CategoryAt(1).UnitCount(), 2);
}

TEST_F(InstallDialogTest, SplitterDragKeepsBothListsAtLeastMinimumWidth) {
    struct Row {
        int dx;
        int catListWidth;
    };
    // The left list starts 120 wide: -50 gives 70. -200 would give -80 and stops at the minimum of
    // 35; 200 would give 320 and stops at 205, where the right list has reached its own minimum.
    const std::vector<Row> rows = {{-50, 70}, {-200, 35}, {200, 205}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dx);
        // A new dialog for every row, so each drag starts from the initial widths and not from
        // where the last one ended.
        dialog.reset();
        TfrmInstallCat& d = show();
        // The pointer moves relative to the point where it took hold, so the splitter should
        // travel exactly `dx` unless a limit stops it.
        const QPoint grab = d.Splitter->rect().center();
        QTest::mousePress(d.Splitter, Qt::LeftButton, Qt::NoModifier, grab);
        QTest::mouseMove(d.Splitter, grab + QPoint(row.dx, 0));
        QTest::mouseRelease(d.Splitter, Qt::LeftButton, Qt::NoModifier, grab + QPoint(row.dx, 0));

        EXPECT_EQ(d.CatList->width(), row.catListWidth);
        EXPECT_EQ(d.Splitter->x(), row.catListWidth);
        // The right list begins where the splitter ends and reaches the dialog's edge, so the drag
        // leaves neither a gap nor an overlap.
        EXPECT_EQ(d.PickedCats->x(), d.Splitter->x() + d.Splitter->width());
        EXPECT_EQ(d.PickedCats->x() + d.PickedCats->width(), d.width());
    }
}

} // namespace
} // namespace quantix::test
