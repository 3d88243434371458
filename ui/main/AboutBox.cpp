#include "ui/main/AboutBox.h"

#include "builtin/RateSources.h"
#include "platform/gui/ConnectGuarded.h"
#include "platform/gui/EventException.h"
#include "platform/gui/Widgets.h"
#include "ui/main/Application.h"
#include "ui/widgets/PlainLabel.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quantix {

namespace {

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

    QLabel* what = makePlainLabel(
        this, tr("Converts a quantity into every unit of its category at once."), Qt::AlignCenter);
    what->setWordWrap(true);
    layout->addWidget(what);

    // The address is ours, not the user's: a link the user may follow.
    auto* issues = new QLabel(this);
    issues->setObjectName(QStringLiteral("issues"));
    issues->setTextFormat(Qt::RichText);
    issues->setText(
        tr("Please report problems at %1.")
            .arg(QStringLiteral("<a href=\"%1\">%1</a>").arg(IssuesUrl().toHtmlEscaped())));
    issues->setOpenExternalLinks(true);
    issues->setTextInteractionFlags(Qt::TextBrowserInteraction);
    issues->setAlignment(Qt::AlignCenter);
    issues->setWordWrap(true);
    layout->addWidget(issues);

    // The world feed's terms ask for its name with a link wherever its rates are used.
    auto* rates = new QLabel(this);
    rates->setObjectName(QStringLiteral("rateSources"));
    rates->setTextFormat(Qt::RichText);
    rates->setText(tr("Currency rates: the euro reference rates of the European Central Bank, "
                      "and for the other currencies %1.")
                       .arg(QStringLiteral("<a href=\"%1\">%2</a>")
                                .arg(QString::fromLatin1(kWorldRatesLink).toHtmlEscaped(),
                                     QString::fromLatin1(kWorldRatesSource).toHtmlEscaped())));
    rates->setOpenExternalLinks(true);
    rates->setTextInteractionFlags(Qt::TextBrowserInteraction);
    rates->setAlignment(Qt::AlignCenter);
    rates->setWordWrap(true);
    layout->addWidget(rates);

    QLabel* licenceName =
        makePlainLabel(this, tr("Quantix is released under the MIT licence:"), Qt::AlignCenter);
    licenceName->setObjectName(QStringLiteral("licenceName"));
    layout->addWidget(licenceName);

    // The licence is the legal text in its own language.
    auto* licence = new QPlainTextEdit(QString::fromLatin1(kLicence), this);
    licence->setObjectName(QStringLiteral("licence"));
    licence->setReadOnly(true);
    licence->setMinimumSize(380, 180);
    layout->addWidget(licence);

    // A button of our own: the standard OK button makes the style search the icon theme for a
    // picture the button does not show, thousands of file look-ups at every start.
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connectGuarded(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void TfrmAbout::setVisible(bool visible) {
    if (visible && !m_laidOut) {
        m_laidOut = true;
        guardEventHandler([this] {
            m_icon->setPixmap(
                pictureIcon(QStringLiteral(":/icons/quantix-48.argb32pm")).pixmap(48, 48));
            // Centred on the screen, as every dialog, before it first appears.
            adjustSize();
            centreOnScreen(this);
        });
    }
    QDialog::setVisible(visible);
}

QString TfrmAbout::Version() {
    return QStringLiteral(QUANTIX_VERSION);
}

QString TfrmAbout::IssuesUrl() {
    return QStringLiteral(QUANTIX_ISSUES_URL);
}

} // namespace quantix
