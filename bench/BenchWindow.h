// The main window over a one-package library in a temporary folder, for the GUI benchmarks.
// The caller fills the catalogue before the window is made.
#pragma once

#include "model/PackageLibrary.h"
#include "ui/main/FrmMain.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>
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

// A fixture made on its first use and destroyed with its holder. The holders live in main(),
// after the application: windows must go before it does (as statics they went after it, and
// the program crashed on its way out).
template <typename T> class OnFirstUse {
public:
    T& operator()() {
        if (!m_made) m_made.emplace();
        return *m_made;
    }

private:
    std::optional<T> m_made;
};

} // namespace quantix::bench
