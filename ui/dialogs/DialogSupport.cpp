#include "ui/dialogs/DialogSupport.h"

#include "model/Category.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/MessageBoxes.h"
#include "ui/widgets/PlainLabel.h"

#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

namespace quantix {

namespace {

// The first character (a whole surrogate pair where there is one) that the code page
// cannot store.
QString firstUnstorable(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                ? 2
                : 1;
        const QString piece = text.mid(i, length);
        if (!toAnsi(piece)) return piece;
        i += length - 1;
    }
    return QString();
}

} // namespace

void setUpEditDialog(QDialog* dialog, const QString& caption, int clientWidth, int clientHeight) {
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    dialog->setWindowTitle(caption);
    dialog->setFont(designFont());
    dialog->setFixedSize(clientWidth, clientHeight);
}

void setFittingText(QLabel* label, const QString& text) {
    constexpr int kSmallestPixels = 8;
    if (label->wordWrap()) {
        label->setText(text);
        return;
    }
    QFont font = label->parentWidget() ? label->parentWidget()->font() : label->font();
    const int available = label->width() - 2 * label->margin();
    int pixels = QFontInfo(font).pixelSize();
    while (QFontMetrics(font).horizontalAdvance(text) > available && pixels > kSmallestPixels)
        font.setPixelSize(--pixels);
    label->setFont(font);
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) > available) {
        label->setText(metrics.elidedText(text, Qt::ElideRight, available));
        label->setToolTip(text);
    } else {
        label->setText(text);
        label->setToolTip(QString());
    }
}

QLabel* makeFittingLabel(QWidget* parent, const QString& text, const QRect& geometry,
                         Qt::Alignment alignment) {
    QLabel* label = makePlainLabel(parent, QString(), alignment);
    label->setGeometry(geometry);
    setFittingText(label, text);
    return label;
}

std::string unitLabel(const TUnit& unit) {
    return unit.Symbol + " (" + unit.Name + ")";
}

std::optional<std::string> typedTextToAnsi(QWidget* parent, const QString& text,
                                           const QString& message) {
    std::optional<std::string> bytes = toAnsi(text);
    if (!bytes) MessageBoxes().Information(parent, message.arg(firstUnstorable(text)));
    return bytes;
}

} // namespace quantix
