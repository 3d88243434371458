#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QMimeData;

namespace quantix {

// The conversion table as the clipboard takes it: a first line with the heading (the status
// line), then one "label<TAB>value" line per row; and the same as an HTML table, so it pastes
// into a spreadsheet as columns and into a document as a table.
struct TableCopy {
    QString text;
    QString html;
};

TableCopy copyTable(const QString& heading, const QList<QPair<QString, QString>>& rows);
QMimeData* tableMimeData(const TableCopy& table);

} // namespace quantix
