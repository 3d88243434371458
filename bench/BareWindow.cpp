// The floor of the start-up measurement: a bare Qt Widgets window of the main window's size
// with a 36-item list, a two-column table of the given number of rows and a status bar.
// Like Quantix it knows nothing of the measurement: it ends when its window is closed.
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMainWindow>
#include <QStatusBar>
#include <QTableWidget>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
        table->setItem(r, 1, new QTableWidgetItem(QString::number(1.0 + r / 7.0, 'g', 6)));
    }
    table->setGeometry(105, 87, 499, 169);
    window.setStatusBar(new QStatusBar(&window));
    window.statusBar()->showMessage(QStringLiteral("Length, 1 m = 1 m"));
    window.resize(604, 275);
    window.show();
    return app.exec();
}
