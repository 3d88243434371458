/*
 * Makes a QLabel with the automatic detection of rich text turned off; a given parent owns it.
 */
#include "ui/widgets/PlainLabel.h"

#include <QLabel>

namespace quantix {

QLabel* makePlainLabel(QWidget* parent, const QString& text, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

} // namespace quantix
