#pragma once

// What a status panel shows a user: its drawing and its tool tip.

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QTest>
#include <QToolTip>

namespace quantix::test {

// Whether the panel draws exactly what a plain label of its size, font and alignment draws
// for `text`.
inline bool drawnAs(QLabel* panel, const QString& text) {
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(panel->font());
    plain.setPalette(panel->palette());
    plain.setAlignment(panel->alignment());
    plain.setMargin(panel->margin());
    plain.resize(panel->size());
    plain.setText(text);
    // A window and a child keep their pixels in different formats.
    const auto pixels = [](QWidget* w) {
        return w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    return pixels(&plain) == pixels(panel);
}

// The tool tip that comes up when the pointer rests on the panel; empty for none.
inline QString toolTipOf(QLabel* panel) {
    if (QToolTip::isVisible()) {
        QToolTip::hideText();
        QTest::qWaitFor([] { return !QToolTip::isVisible(); });
    }
    const QPoint centre = panel->rect().center();
    QHelpEvent help(QEvent::ToolTip, centre, panel->mapToGlobal(centre));
    QCoreApplication::sendEvent(panel, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace quantix::test
