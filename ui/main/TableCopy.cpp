/*
 * Puts the conversion table on the clipboard as plain text and as HTML together, so the receiving
 * program can take the form it understands. The click handler gathers the label and value texts
 * from the grid, copyTable builds both forms in one pass over the rows, and tableMimeData packs
 * them for the clipboard.
 */
#include "ui/main/TableCopy.h"

#include "ui/main/FrmMain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>

namespace quantix {

TableCopy copyTable(const QString& heading, const QList<QPair<QString, QString>>& rows) {
    TableCopy copy;
    copy.text = heading + QLatin1Char('\n');
    // Unit names are the user's text: escaped, never read as markup.
    copy.html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table>"
                               "<tr><th colspan=\"2\">") +
                heading.toHtmlEscaped() + QStringLiteral("</th></tr>");
    for (const auto& [label, value] : rows) {
        copy.text += label + QLatin1Char('\t') + value + QLatin1Char('\n');
        copy.html += QStringLiteral("<tr><td>") + label.toHtmlEscaped() +
                     QStringLiteral("</td><td>") + value.toHtmlEscaped() +
                     QStringLiteral("</td></tr>");
    }
    copy.html += QStringLiteral("</table></body></html>");
    return copy;
}

// The caller owns the result until it hands it on; in CopyTableClick the clipboard takes it over.
QMimeData* tableMimeData(const TableCopy& table) {
    auto* data = new QMimeData;
    data->setText(table.text);
    data->setHtml(table.html);
    return data;
}

void TFrmMain::CopyTableClick() {
    QList<QPair<QString, QString>> rows;
    // The texts come from the grid's cells, so the copy carries the values as they are formatted
    // there.
    for (int r = 0; r < Grid2->rowCount(); ++r) {
        const QString label = Grid2->cellText(r, 0);
        if (label.isEmpty()) continue; // the blank row of an empty table
        rows.append({label, Grid2->cellText(r, 1)});
    }
    QGuiApplication::clipboard()->setMimeData(
        tableMimeData(copyTable(StatusLinePanel->text(), rows)));
}

} // namespace quantix
