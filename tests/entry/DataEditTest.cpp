#include "tests/support/GuiFixture.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest-spi.h>

namespace quantix::test {
namespace {

// The fixture's own safety nets: a dialog nobody drives must not hang the suite, and an
// action must still run on a box that a driven dialog opens in its own nested loop.
class FixtureTest : public GuiTest {};

QDialog* g_strayDialog = nullptr;

TEST_F(FixtureTest, WatchdogClosesAnUnexpectedDialog) {
    QDialog dialog;
    dialog.setWindowTitle("Stray");
    g_strayDialog = &dialog;
    EXPECT_NONFATAL_FAILURE(g_strayDialog->exec(), "unexpected modal dialog: Stray");
    EXPECT_FALSE(dialog.isVisible());
    g_strayDialog = nullptr;
}

TEST_F(FixtureTest, WhenModalReachesABoxOpenedByADialog) {
    QDialog dialog;
    QString boxTitle;
    whenModal([&](QWidget* w) {
        ASSERT_EQ(w, &dialog);
        whenModal([&](QWidget* box) {
            boxTitle = box->windowTitle();
            static_cast<QDialog*>(box)->accept();
        });
        QMessageBox box(QMessageBox::Information, "Nested", "text", QMessageBox::Ok, &dialog);
        box.exec();
        dialog.accept();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(boxTitle, "Nested");
}

} // namespace
} // namespace quantix::test
