// The main routine: finds the program's folder, starts the package library, creates the
// windows once and runs the event loop; the package in use is saved after it.

#include "ui/main/Program.h"

#include "model/PackageLibrary.h"
#include "platform/FileSystem.h"
#include "platform/FolderLock.h"
#include "platform/Locale.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/ConnectGuarded.h"
#include "platform/gui/EndRequests.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Translations.h"
#include "platform/gui/Widgets.h"
#include "ui/dialogs/AddCat.h"
#include "ui/dialogs/AddUnit.h"
#include "ui/dialogs/BaseUnitChange.h"
#include "ui/dialogs/BuildCats.h"
#include "ui/dialogs/UnHide.h"
#include "ui/main/AboutBox.h"
#include "ui/main/Application.h"
#include "ui/main/FrmMain.h"
#include "ui/main/RunningCopy.h"
#include "ui/main/Startup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QLocale>
#include <QPointer>
#include <QSessionManager>
#include <QStandardPaths>
#include <QThread>

#include <exception>
#include <optional>

namespace quantix {

namespace {

void takeDecimalSeparator() {
    // Read once; the core uses it for every number text. A separator the code page cannot
    // hold in one byte leaves the default '.'.
    const std::optional<std::string> separator = toAnsi(QLocale::system().decimalPoint());
    if (separator && separator->size() == 1) SetDecimalSeparator((*separator)[0]);
}

QString programDir() {
    // QUANTIX_PROGRAM_DIR names another folder, e.g. for a demonstration package.
    const QString chosen = qEnvironmentVariable("QUANTIX_PROGRAM_DIR");
    if (!chosen.isEmpty()) {
        QDir().mkpath(chosen);
        return CanWriteIn(chosen) ? QDir(chosen).absolutePath() + QLatin1Char('/') : QString();
    }
    return ChooseProgramDir(QCoreApplication::applicationDirPath(),
                            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// How long a start that finds the folder locked looks for the copy holding it, and how often.
constexpr int kFindRunningCopyMs = 2000;
constexpr int kFindRunningCopyPollMs = 50;

// The folder's lock for this copy. While another copy holds it, that one is asked to come to
// the front instead; but a copy that has only just taken the lock does not listen yet, and one
// that is ending lets go of it, so both are tried again for a while before the user is told.
// nullptr when this copy is to end, with its exit status in `status`.
std::unique_ptr<TFolderLock> lockOrHandOver(const QString& dir, int& status) {
    QElapsedTimer looking;
    looking.start();
    for (;;) {
        QString failure;
        std::unique_ptr<TFolderLock> lock = LockProgramDir(dir, &failure);
        if (lock) return lock;
        if (!failure.isEmpty()) {
            MessageBoxes().Error(nullptr, kTitle,
                                 QCoreApplication::translate(
                                     "quantix::Program", "Quantix cannot lock its folder %1: %2.")
                                     .arg(QDir::toNativeSeparators(dir), failure));
            status = 1;
            return nullptr;
        }
        status = 0;
        if (RunningCopy::AskToComeForward(dir)) return nullptr;
        if (looking.elapsed() >= kFindRunningCopyMs) break;
        QThread::msleep(kFindRunningCopyPollMs);
    }
    // Busy, or an older copy without the socket.
    MessageBoxes().Information(
        nullptr, QCoreApplication::translate("quantix::Program",
                                             "Quantix is already running from this folder."));
    return nullptr;
}

} // namespace

int RunProgram(int argc, char** argv, const std::function<void(TFrmMain&)>& whenShown) {
    TApplication app(argc, argv);
    // First of all, so that a request to end during start-up (the first-start install dialog
    // included) ends the program cleanly too.
    EndRequests endRequests;
    bool ending = false;
    // As if the main window were closed: every event loop ends (a modal dialog's too), and the
    // package in use is saved after the main one.
    connectGuarded(&endRequests, &EndRequests::endRequested, &app, [&ending] {
        ending = true;
        QCoreApplication::exit(0);
    });
    QApplication::setApplicationName(kTitle);
    QApplication::setApplicationVersion(TfrmAbout::Version());
    QApplication::setDesktopFileName(QStringLiteral("io.github.quantix.Quantix"));
    // The sizes a window manager is offered for a scalable icon; read when a window is created,
    // not held decoded for the whole run.
    QApplication::setWindowIcon(
        pictureFilesIcon(QStringLiteral(":/icons/quantix-%1.argb32"), {16, 32, 64, 128}));
    // Before the first text is shown: every window takes its texts when it is created.
    InstallTranslations(QLocale::system().uiLanguages());
    takeDecimalSeparator();

    const QString dir = programDir();
    if (dir.isEmpty()) {
        MessageBoxes().Error(
            nullptr, kTitle,
            QCoreApplication::translate(
                "quantix::Program", "Quantix cannot find a folder it may write its packages to."));
        return 1;
    }
    int handedOver = 0;
    const std::unique_ptr<TFolderLock> lock = lockOrHandOver(dir, handedOver);
    if (!lock) return handedOver;
    // Holding the lock, no other copy is saving here: temporaries are leftovers of killed saves.
    RemoveWholeFileTemporaries(ModelPath(dir));
    RunningCopy runningCopy(dir);
    QPointer<QWidget> mainWindow;
    connectGuarded(&runningCopy, &RunningCopy::comeForward, &app, [&mainWindow] {
        bringToFront(mainWindow);
        // A dialog open on top of it (the first-start install dialog among them) stays on top.
        if (QWidget* modal = QApplication::activeModalWidget()) bringToFront(modal);
    });

    TPackageLibrary library(ModelPath(dir));
    // Every dialog is created on its first use and kept to the end: start-up shows none of
    // them unless the folder holds no package, and building them all took a tenth of the
    // heap at start.
    std::optional<TfrmInstallCat> frmInstallCat;
    const auto installCat = [&]() -> TfrmInstallCat& {
        if (!frmInstallCat) frmInstallCat.emplace(library);
        return *frmInstallCat;
    };
    library.ShowInstallDialog = [&installCat] { installCat().exec(); };
    // At exit and before a switch the user decides what becomes of changes that cannot be
    // saved; a request to end from outside (a signal) keeps its one try.
    library.RetryFailedSave = [&ending](const TSaveFailure& failure) {
        return !ending && MessageBoxes().WarningRetryDiscard(QApplication::activeWindow(), kTitle,
                                                             SaveFailureQuestion(failure));
    };
    try {
        if (!library.Startup()) return 0;
    } catch (const std::exception& e) {
        // Nothing is written after a start-up that did not complete.
        TApplication::ShowException(e);
        return 1;
    }
    // The session manager asks for the user's data before the session ends; what happens to
    // the program afterwards is its choice, so the package is written now.
    connectGuarded(&app, &QGuiApplication::commitDataRequest, &app,
                   [&library] { library.SaveInUse(); });

    int result = 0;
    {
        TFrmMain FrmMain(library);
        mainWindow = &FrmMain;
        // Destroyed before the window.
        std::optional<TFrmAddUnit> FrmAddUnit;
        std::optional<TFrmNewCategory> FrmNewCategory;
        std::optional<TfrmNewBaseUnit> frmNewBaseUnit;
        std::optional<TfrmShowHidden> frmShowHidden;
        std::optional<TfrmAbout> frmAbout;
        FrmMain.CreateDialogs = [&] {
            // The add-category dialog goes on to the add-unit dialog, so that one exists first.
            FrmAddUnit.emplace(library.Categories, FrmMain.CurrentCategory);
            FrmNewCategory.emplace(library.Categories, FrmMain.CurrentCategory, *FrmAddUnit);
            frmNewBaseUnit.emplace(library.Categories, FrmMain.CurrentCategory);
            frmShowHidden.emplace(library.Categories, FrmMain.CurrentCategory);
            frmAbout.emplace();
            FrmMain.setDialogs(&*FrmNewCategory, &*FrmAddUnit, &*frmNewBaseUnit, &*frmShowHidden,
                               &*frmAbout, &installCat());
        };
        // exec() forgets an exit() asked for before it runs.
        if (!ending) {
            FrmMain.show();
            if (whenShown) whenShown(FrmMain);
            // A box shown while the window first shows (a damaged category) runs an event loop
            // of its own, where a request to end may already have been taken.
            if (!ending) result = app.exec();
        }
    }

    // Ending on a signal, a failed save is reported, not asked about.
    if (ending) library.RetryFailedSave = nullptr;
    try {
        library.Exit();
    } catch (const std::exception& e) {
        TApplication::ShowException(e);
    }
    return result;
}

} // namespace quantix
