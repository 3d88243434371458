// The floor of the start-up measurement (startup.py): a bare Qt Widgets window of the main
// window's size with a list (36 items, or the number given second), a two-column table of the
// number of rows given first and a status bar. The table is a view over a model that makes a cell's
// text only when the view asks for it, as Quantix's own table does, so only the rows in sight cost
// a text. Like Quantix it knows nothing of the measurement: it ends when its window is closed.
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMainWindow>
#include <QStatusBar>
#include <QTableView>

#include <cstdlib>

namespace {

class Rows : public QAbstractTableModel {
public:
    explicit Rows(int rows, QObject* parent) : QAbstractTableModel(parent), m_rows(rows) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return QVariant();
        const int r = index.row();
        return index.column() == 0 ? QStringLiteral("u%1 (unit %1)").arg(r)
                                   : QString::number(1.0 + r / 7.0, 'g', 6);
    }

private:
    int m_rows;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 0;
    const int items = argc > 2 ? std::atoi(argv[2]) : 36;

    QMainWindow window;
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* list = new QListWidget(client);
    for (int i = 0; i < items; ++i)
        list->addItem(QStringLiteral("Category %1").arg(i));
    list->setGeometry(0, 49, 97, 207);
    auto* table = new QTableView(client);
    table->setModel(new Rows(rows, table));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(16);
    table->setGeometry(105, 87, 499, 169);
    window.setStatusBar(new QStatusBar(&window));
    window.statusBar()->showMessage(QStringLiteral("Length, 1 m = 1 m"));
    window.resize(604, 275);
    window.show();
    return app.exec();
}
