#include "ui/main/AboutBox.h"

#include "platform/gui/Accessibility.h"
#include "platform/gui/ConnectGuarded.h"
#include "platform/gui/EventException.h"
#include "platform/gui/Widgets.h"
#include "ui/main/Application.h"
#include "ui/widgets/PlainLabel.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quantix {

namespace {

// The width of the keyboard list and the licence text, at least.
constexpr int kListWidth = 380;

// The pieces join into one string, so a piece that breaks off inside a sentence must end with a
// space. The constructor reads it as Latin-1, one character per byte; a UTF-8 character beyond
// ASCII would show as several.
const char* const kLicence =
    "MIT License\n"
    "\n"
    "Copyright (c) 2026 The Quantix developers\n"
    "\n"
    "Permission is hereby granted, free of charge, to any person obtaining a copy of this "
    "software and associated documentation files (the \"Software\"), to deal in the Software "
    "without restriction, including without limitation the rights to use, copy, modify, merge, "
    "publish, distribute, sublicense, and/or sell copies of the Software, and to permit persons "
    "to whom the Software is furnished to do so, subject to the following conditions:\n"
    "\n"
    "The above copyright notice and this permission notice shall be included in all copies or "
    "substantial portions of the Software.\n"
    "\n"
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, "
    "INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR "
    "PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE "
    "FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR "
    "OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER "
    "DEALINGS IN THE SOFTWARE.\n";

// The narrowest width at which a wrapped label takes no more lines than at `width`: its lines
// as even as they can be, so that the last does not hold a word alone.
int balancedWidth(const QLabel* label, int width) {
    const int height = label->heightForWidth(width);
    int low = width / 3;
    int high = width;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (label->heightForWidth(middle) <= height)
            high = middle;
        else
            low = middle + 1;
    }
    return high;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Quantix"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);

    m_icon = new QLabel(this);
    m_icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_icon);

    QLabel* name = makePlainLabel(this, kTitle, Qt::AlignCenter);
    QFont big = name->font();
    big.setBold(true);
    big.setPixelSize(18);
    name->setFont(big);
    layout->addWidget(name);

    QLabel* version = makePlainLabel(this, tr("Version %1").arg(Version()), Qt::AlignCenter);
    version->setObjectName(QStringLiteral("version"));
    layout->addWidget(version);

    m_what = makePlainLabel(
        this, tr("Converts a quantity into every unit of its category at once."), Qt::AlignCenter);
    m_what->setObjectName(QStringLiteral("what"));
    m_what->setWordWrap(true);
    layout->addWidget(m_what, 0, Qt::AlignHCenter);

    // The address is ours, not the user's: a link the user may follow, on a line of its own,
    // where it is never split at a slash.
    auto* issues = new QLabel(this);
    m_issues = issues;
    issues->setObjectName(QStringLiteral("issues"));
    issues->setTextFormat(Qt::RichText);
    issues->setText(
        tr("Please report problems at %1.")
            .arg(QStringLiteral("<br><a href=\"%1\">%1</a>").arg(IssuesUrl().toHtmlEscaped())));
    issues->setOpenExternalLinks(true);
    issues->setTextInteractionFlags(Qt::TextBrowserInteraction);
    issues->setAlignment(Qt::AlignCenter);
    issues->setWordWrap(true);
    layout->addWidget(issues, 0, Qt::AlignHCenter);

    // Without a menu, the one place that names every key.
    QLabel* keyboardName = makePlainLabel(this, tr("Keyboard:"), Qt::AlignCenter);
    keyboardName->setObjectName(QStringLiteral("keyboardName"));
    layout->addWidget(keyboardName);
    m_keyboard = new QTreeWidget(this);
    m_keyboard->setObjectName(QStringLiteral("keyboard"));
    m_keyboard->setColumnCount(2);
    // Hidden, but read out by screen readers with each cell.
    m_keyboard->setHeaderLabels({tr("Command"), tr("Key")});
    m_keyboard->setHeaderHidden(true);
    m_keyboard->setAccessibleName(accessibleLabelText(keyboardName->text()));
    m_keyboard->setRootIsDecorated(false);
    m_keyboard->setItemsExpandable(false);
    m_keyboard->setSelectionMode(QAbstractItemView::NoSelection);
    m_keyboard->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_keyboard->setMinimumSize(kListWidth, 150);
    keyboardName->setBuddy(m_keyboard);
    layout->addWidget(m_keyboard);

    QLabel* licenceName =
        makePlainLabel(this, tr("Quantix is released under the MIT licence:"), Qt::AlignCenter);
    licenceName->setObjectName(QStringLiteral("licenceName"));
    layout->addWidget(licenceName);

    // The licence is the legal text in its own language.
    auto* licence = new QPlainTextEdit(QString::fromLatin1(kLicence), this);
    licence->setObjectName(QStringLiteral("licence"));
    licence->setReadOnly(true);
    licence->setMinimumSize(kListWidth, 180);
    layout->addWidget(licence);

    // A button of our own: the standard OK button makes the style search the icon theme for a
    // picture the button does not show, thousands of file look-ups at every start.
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    connectGuarded(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);

    licence->setAccessibleName(accessibleLabelText(licenceName->text()));
}

void TfrmAbout::setVisible(bool visible) {
    // Every showing starts on OK, not on the link above it, which comes first in the Tab order.
    if (visible) m_ok->setFocus();
    if (visible && !m_laidOut) {
        m_laidOut = true;
        guardEventHandler([this] {
            m_icon->setPixmap(
                pictureIcon(QStringLiteral(":/icons/quantix-48.argb32pm")).pixmap(48, 48));
            // The wrapped texts as wide as their even lines need, centred in the box's width.
            adjustSize();
            const QMargins margins = layout()->contentsMargins();
            const int available = width() - margins.left() - margins.right();
            for (QLabel* label : {m_what, m_issues})
                label->setFixedWidth(balancedWidth(label, available));
            // Centred on the screen, as every dialog, before it first appears.
            adjustSize();
            centreOnScreen(this);
        });
    }
    QDialog::setVisible(visible);
}

void TfrmAbout::setKeyboard(const QList<KeyboardGroup>& groups) {
    m_keyboard->clear();
    QFont bold = m_keyboard->font();
    bold.setBold(true);
    int widest = 0;
    for (const KeyboardGroup& group : groups) {
        if (group.commands.isEmpty()) continue;
        auto* place = new QTreeWidgetItem(m_keyboard, {group.place});
        place->setFirstColumnSpanned(true);
        place->setFont(0, bold);
        for (const KeyboardCommand& command : group.commands) {
            new QTreeWidgetItem(place, {command.command, command.key});
            widest = std::max(widest, m_keyboard->fontMetrics().horizontalAdvance(command.command));
        }
    }
    m_keyboard->expandAll();
    // The keys a little apart from the longest command, indented under its place, and the
    // list wide enough for the longest key beside them.
    const int commands = m_keyboard->indentation() + widest + 24;
    m_keyboard->setColumnWidth(0, commands);
    m_keyboard->resizeColumnToContents(1);
    const int keys = m_keyboard->columnWidth(1);
    m_keyboard->setMinimumWidth(
        std::max(kListWidth, commands + keys + 2 * m_keyboard->frameWidth() +
                                 m_keyboard->style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
}

// The macro must expand to a string literal, since QStringLiteral builds the string at compile
// time.
QString TfrmAbout::Version() {
    return QStringLiteral(QUANTIX_VERSION);
}

QString TfrmAbout::IssuesUrl() {
    return QStringLiteral(QUANTIX_ISSUES_URL);
}

} // namespace quantix
