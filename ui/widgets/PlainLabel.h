#pragma once

#include <QString>
#include <Qt>

class QLabel;
class QWidget;

namespace quantix {

// A label that shows its text as plain text: catalogue and user texts are never read as markup.
// A buddy label still shows and honours its "&" accelerator.
QLabel* makePlainLabel(QWidget* parent, const QString& text = QString(),
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

} // namespace quantix
