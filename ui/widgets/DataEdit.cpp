#include "ui/widgets/DataEdit.h"

#include "entry/Misc.h"
#include "entry/NumberText.h"
#include "platform/Exception.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/EventException.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Translations.h"
#include "ui/widgets/FocusLeave.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quantix {

namespace {

// The exit check's own rejections; they never leave ExitCheck.
class EIntError : public Exception {
public:
    EIntError() : Exception(std::string()) {}
};
class EMinError : public Exception {
public:
    EMinError() : Exception(std::string()) {}
};
class EMaxError : public Exception {
public:
    EMaxError() : Exception(std::string()) {}
};

constexpr Extended kInt32Min = -2147483648.0L;
constexpr Extended kInt32Max = 2147483647.0L;
constexpr char16_t kEnter = 13;

bool isAppendingOperator(QChar c) {
    return QStringView(u"+-/*^=%").contains(c);
}

} // namespace

TDataEdit::TDataEdit(QWidget* parent) : QLineEdit(parent) {
    setText(QStringLiteral("0"));
}

void TDataEdit::setIntegerOnly(bool on) {
    m_integerOnly = on;
    if (on && !m_loading) {
        // Writing the limits again brings them, and the number, into the 32-bit range.
        setMaxVal(m_maxVal);
        setMinVal(m_minVal);
    }
}

void TDataEdit::setCaption(const QString& caption) {
    m_caption = caption;
    UpdateLabel();
}

void TDataEdit::setEditLabel(QLabel* label) {
    if (m_label && m_label != label && m_label->buddy() == this) m_label->setBuddy(nullptr);
    m_label = label;
    if (m_label) {
        // Plain text keeps catalogue-derived unit texts inert; a buddy label still shows and
        // honours its "&" accelerator in plain text.
        m_label->setTextFormat(Qt::PlainText);
        m_label->setBuddy(this);
    }
    UpdateLabel();
}

void TDataEdit::setHex(bool on) {
    m_hex = on;
}

void TDataEdit::setMaxVal(Extended v) {
    if (!m_loading) {
        if (v < m_minVal) v = m_minVal;
        if (m_integerOnly) v = std::clamp(v, kInt32Min, kInt32Max);
        if (Number() > v) setNumber(v);
    }
    m_maxVal = v;
}

void TDataEdit::setMinVal(Extended v) {
    if (m_loading) {
        m_minVal = v;
        return;
    }
    if (v > m_maxVal) v = m_maxVal;
    if (m_integerOnly) v = std::clamp(v, kInt32Min, kInt32Max);
    m_minVal = v;
    if (v > Number()) setNumber(v);
}

Extended TDataEdit::Number() const {
    const std::optional<std::string> bytes = toAnsi(text());
    if (!bytes) throw EAssignError("Entry could not be evaluated");
    return EvaluateExpression(*bytes);
}

void TDataEdit::setNumber(Extended x) {
    if (!m_loading) {
        if (x < m_minVal) x = m_minVal;
        if (x > m_maxVal) x = m_maxVal;
    }
    setText(FormatNumber(x));
}

void TDataEdit::setUnitsString(const QString& units) {
    m_unitsString = units;
    UpdateLabel();
}

void TDataEdit::setUnits(int units) {
    m_units = std::clamp(units, 1, 3);
    UpdateLabel();
}

QString TDataEdit::FormatNumber(Extended x) const {
    if (m_hex) {
        const std::int32_t n = xRound32(x);
        // A negative number shows its 32-bit pattern.
        return QStringLiteral("$") + QString::number(static_cast<std::uint32_t>(n), 16)
                                         .toUpper()
                                         .rightJustified(n < 0 ? 8 : 4, QLatin1Char('0'));
    }
    return fromAnsi(FormatGeneral(x, 11, 'E'));
}

QString TDataEdit::UnitsText() const {
    if (m_units == 3) return m_unitsString;
    const bool us = m_units == 1;
    struct Code {
        const char* code;
        const char* usSymbol;
        const char* metricSymbol;
    };
    // Most specific code first; only the first one present in the text is replaced.
    static const Code kForce[] = {{"F2", "tons", "kN"}, {"F1", "kips", "kN"}, {"F", "lbs", "kN"}};
    static const Code kLength[] = {{"L2", "ft", "m"}, {"L1", "in", "mm"}, {"L", "in", "m"}};
    QString result = m_unitsString;
    for (const auto* group : {kForce, kLength}) {
        for (int i = 0; i < 3; ++i) {
            const QString code = QLatin1String(group[i].code);
            if (result.contains(code, Qt::CaseSensitive)) {
                result.replace(code, QLatin1String(us ? group[i].usSymbol : group[i].metricSymbol),
                               Qt::CaseSensitive);
                break;
            }
        }
    }
    return result;
}

void TDataEdit::UpdateLabel() {
    if (!m_label) return;
    m_label->setEnabled(isEnabled());
    m_label->setText(m_unitsString.isEmpty()
                         ? m_caption
                         : m_caption + QStringLiteral(" (") + UnitsText() + QStringLiteral(")"));
}

bool TDataEdit::ExitCheck() {
    if (OnExit) OnExit();

    const auto reject = [this](const QString& message) {
        MessageBoxes().Information(window(), message);
        if (isVisible() && !hasFocus()) {
            takeFocusBack(*this);
            // Back in the field with the text ready to be typed over, as on entering it.
            selectAll();
        }
        return false;
    };

    Extended n;
    try {
        n = Number();
    } catch (const EAssignError& e) {
        return reject(m_integerOnly ? tr("Entry must be a valid integer.") : CoreMessage(e.what()));
    }

    try {
        // A NaN passes every comparison below; it is no number to accept.
        if (std::isnan(n)) throw EInvalidOp();
        if (m_integerOnly && n != std::trunc(n)) throw EIntError();
        if (n < m_minVal) throw EMinError();
        if (n > m_maxVal) throw EMaxError();
    } catch (const EIntError&) {
        return reject(tr("Entry must be an integer."));
    } catch (const EMinError&) {
        // The field shows the limit first, so the message quotes exactly what it shows.
        setNumber(m_minVal);
        return reject(tr("Entry must be greater than or equal to %1").arg(FormatNumber(m_minVal)));
    } catch (const EMaxError&) {
        setNumber(m_maxVal);
        return reject(tr("Entry must be less than or equal to %1").arg(FormatNumber(m_maxVal)));
    }
    setText(FormatNumber(n));
    return true;
}

void TDataEdit::keyPressEvent(QKeyEvent* event) {
    bool done = false;
    guardEventHandler([&] {
        keyPress(event);
        done = true;
    });
    // After an error the key stops here; TApplication shows the error.
    if (!done) event->accept();
}

void TDataEdit::keyPress(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = event->text();
    if (!enter && typed.isEmpty()) {
        // No character: navigation, modifiers, function keys.
        QLineEdit::keyPressEvent(event);
        return;
    }

    const QChar original = enter ? QChar(kEnter) : typed.at(0);
    QChar key = original;
    if (OnKeyPress) OnKeyPress(key);

    if (key == QChar(kEnter)) {
        const bool accepted = ExitCheck();
        selectAll();
        // Swallowed here; an accepted entry lets the key go on to the dialog's default button.
        if (accepted)
            event->ignore();
        else
            event->accept();
        return;
    }

    if (key.isNull()) {
        event->accept();
        return;
    }

    if (isAppendingOperator(key) && selectedText().size() == text().size()) {
        // Continue the calculation on the shown number instead of replacing it.
        end(false);
    }

    if (key == original) {
        QLineEdit::keyPressEvent(event);
    } else {
        QKeyEvent changed(QEvent::KeyPress, Qt::Key_unknown, event->modifiers(), QString(key));
        QLineEdit::keyPressEvent(&changed);
        event->setAccepted(changed.isAccepted());
    }
}

void TDataEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (focusLeaves(*this, *event)) guardEventHandler([this] { ExitCheck(); });
}

void TDataEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) UpdateLabel();
}

} // namespace quantix
