// The main window over a one-package library in a temporary folder, for the GUI benchmarks.
// The caller fills the catalogue before the window is made.
#pragma once

#include "model/PackageLibrary.h"
#include "ui/main/FrmMain.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <string>

namespace quantix::bench {

struct BenchWindow {
    QTemporaryDir dir;
    std::unique_ptr<TPackageLibrary> library;
    std::unique_ptr<TFrmMain> window;

    template <typename Fill> explicit BenchWindow(Fill fill) {
        const std::string programDir = dir.path().toStdString() + '/';
        library = std::make_unique<TPackageLibrary>(programDir);
        library->Categories.PackageName = "Bench";
        library->PackageNames = {"Bench"};
        library->PackageFiles = {""};
        fill(library->Categories, programDir);
        window = std::make_unique<TFrmMain>(*library);
        window->show();
    }
};

// A shown window is drawn only once the platform has exposed it, which it tells through the
// event loop.
inline void waitUntilExposed(QWidget& widget) {
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired() && !(widget.windowHandle() && widget.windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace quantix::bench
