// The floor of the start-up measurement: a bare Qt Widgets window of the main window's size
// with a 36-item list, a two-column table of the given number of rows and a status bar.
// Started by startup.py with QUANTIX_EXIT_WHEN_SHOWN set, it reports as Quantix does.
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QMainWindow>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Reports once, on the first Expose event that finds the window exposed, then ends the event loop.
class ShownProbe : public QObject {
public:
    // The window becomes the probe's parent and deletes it, so main can create it with a bare new
    // and keep no pointer.
    ShownProbe(QWindow* window, long long launched) : QObject(window), m_launched(launched) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt also sends Expose when a window stops being visible, so the event type alone does not
        // prove that anything is shown.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // The zero timer fires only after control is back in the event loop, so the window
            // handles this Expose, with the painting it causes, before the clock is read.
            QTimer::singleShot(0, this, [this] {
                const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count();
                // The difference holds only if the launch value is also in nanoseconds and on the
                // steady clock's time base.
                std::printf("shown_ns=%lld\n", now - m_launched);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    long long m_launched;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A missing or non-numeric argument gives 0 rows and so an empty table.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 0;

    QMainWindow window;
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* list = new QListWidget(client);
    for (int i = 0; i < 36; ++i)
        list->addItem(QStringLiteral("Category %1").arg(i));
    list->setGeometry(0, 49, 97, 207);
    auto* table = new QTableWidget(rows, 2, client);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(16);
    for (int r = 0; r < rows; ++r) {
        table->setItem(r, 0, new QTableWidgetItem(QStringLiteral("u%1 (unit %1)").arg(r)));
        // Six significant digits: row 1 shows 1.14286 and row 7 shows 2.
        table->setItem(r, 1, new QTableWidgetItem(QString::number(1.0 + r / 7.0, 'g', 6)));
    }
    table->setGeometry(105, 87, 499, 169);
    window.setStatusBar(new QStatusBar(&window));
    window.statusBar()->showMessage(QStringLiteral("Length, 1 m = 1 m"));
    window.resize(604, 275);
    window.show();

    bool given = false;
    const long long launched = qEnvironmentVariable("QUANTIX_EXIT_WHEN_SHOWN").toLongLong(&given);
    // windowHandle() is null until the native window exists, so this has to follow show(). If the
    // variable is unset or not a number, no probe is made and the window stays until it is closed.
    if (given) new ShownProbe(window.windowHandle(), launched);
    return app.exec();
}
