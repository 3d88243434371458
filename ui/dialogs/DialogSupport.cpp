#include "ui/dialogs/DialogSupport.h"

#include "model/Category.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/MessageBoxes.h"
#include "ui/widgets/PlainLabel.h"

#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QList>
#include <QVariant>

namespace quantix {

namespace {

// The first character (a whole surrogate pair where there is one) that the code page
// cannot store.
QString firstUnstorable(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone surrogate counts as one unit and is tried by itself.
        const qsizetype length =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                ? 2
                : 1;
        const QString piece = text.mid(i, length);
        if (!toAnsi(piece)) return piece;
        // Skips the second half of a pair: a pair at 3 sets i to 4, and the loop goes on at 5.
        i += length - 1;
    }
    return QString();
}

// The whole text of a label shown by setFittingText, which may show it cut.
constexpr char kWholeText[] = "quantix_wholeText";

// One size for every one-line label of a window, the largest at which each text fits (down
// to 8 px): labels side by side in one font size, never one smaller than its neighbour. A
// text that does not fit even then is elided, with the whole of it in the tool tip.
void fitLabels(const QList<QLabel*>& labels, QFont font) {
    constexpr int kSmallestPixels = 8;
    const auto fitsAll = [&labels](const QFont& f) {
        const QFontMetrics metrics(f);
        for (const QLabel* label : labels) {
            const QString text = label->property(kWholeText).toString();
            if (metrics.horizontalAdvance(text) > label->width() - 2 * label->margin())
                return false;
        }
        return true;
    };
    int pixels = QFontInfo(font).pixelSize();
    while (!fitsAll(font) && pixels > kSmallestPixels)
        font.setPixelSize(--pixels);
    const QFontMetrics metrics(font);
    for (QLabel* label : labels) {
        const QString text = label->property(kWholeText).toString();
        const int available = label->width() - 2 * label->margin();
        label->setFont(font);
        if (metrics.horizontalAdvance(text) > available) {
            label->setText(metrics.elidedText(text, Qt::ElideRight, available));
            label->setToolTip(text);
        } else {
            label->setText(text);
            label->setToolTip(QString());
        }
    }
}

} // namespace

void setUpEditDialog(QDialog* dialog, const QString& caption, int clientWidth, int clientHeight) {
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    dialog->setWindowTitle(caption);
    dialog->setFont(designFont());
    dialog->setFixedSize(clientWidth, clientHeight);
}

void setFittingText(QLabel* label, const QString& text) {
    if (label->wordWrap()) {
        label->setText(text);
        return;
    }
    label->setProperty(kWholeText, text);
    QWidget* parent = label->parentWidget();
    QList<QLabel*> labels;
    if (parent) {
        for (QLabel* other : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (!other->wordWrap() && other->property(kWholeText).isValid()) labels.append(other);
    } else {
        labels.append(label);
    }
    fitLabels(labels, parent ? parent->font() : label->font());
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
    // A failed conversion means some piece of the text is unstorable, so there is one to name.
    if (!bytes) MessageBoxes().Information(parent, message.arg(firstUnstorable(text)));
    return bytes;
}

} // namespace quantix
