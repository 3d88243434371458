// The GUI fixture's own safety nets: a stray modal dialog cannot block a test, and actions reach
// the boxes a driven dialog opens.

#include "tests/support/GuiFixture.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>

#include <gtest/gtest-spi.h>

namespace quantix::test {
namespace {

class GuiFixtureTest : public GuiTest {};

QDialog* g_strayDialog = nullptr;

TEST_F(GuiFixtureTest, WatchdogClosesAnUnexpectedDialog) {
    QDialog dialog;
    dialog.setWindowTitle("Stray");
    g_strayDialog = &dialog;
    EXPECT_NONFATAL_FAILURE(g_strayDialog->exec(), "unexpected modal dialog: Stray");
    EXPECT_FALSE(dialog.isVisible());
    g_strayDialog = nullptr;
}

// An action must still run on a box that a driven dialog opens in its own nested loop.
TEST_F(GuiFixtureTest, WhenModalReachesABoxOpenedByADialog) {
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
