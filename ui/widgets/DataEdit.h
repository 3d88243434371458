#pragma once

#include "platform/Extended.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <functional>

namespace quantix {

// Numeric entry field: accepts any value or expression the evaluator accepts, checks it
// against its limits when left (or on Enter), shows it in its standard text and reports a
// rejected entry itself in an information box.
class TDataEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDataEdit(QWidget* parent = nullptr);

    bool IntegerOnly() const { return m_integerOnly; }
    void setIntegerOnly(bool on);
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QLabel* EditLabel() const { return m_label; }
    void setEditLabel(QLabel* label);
    bool Hex() const { return m_hex; }
    void setHex(bool on);
    Extended MaxVal() const { return m_maxVal; }
    void setMaxVal(Extended v);
    Extended MinVal() const { return m_minVal; }
    void setMinVal(Extended v);
    // Reading evaluates the current text (throws the evaluator's errors); writing clamps to
    // the limits (outside loading) and shows FormatNumber.
    Extended Number() const;
    void setNumber(Extended x);
    QString UnitsString() const { return m_unitsString; }
    void setUnitsString(const QString& units);
    int Units() const { return m_units; }
    void setUnits(int units);

    // While loading, the limit, mode and number writers store without checks.
    void BeginLoading() { m_loading = true; }
    void EndLoading() { m_loading = false; }
    bool Loading() const { return m_loading; }

    QString FormatNumber(Extended x) const;
    QString UnitsText() const;
    void UpdateLabel();

    // The form's handlers; both run before the field's own treatment and may throw (the
    // error then goes to the program-wide error display and the field does nothing more).
    std::function<void()> OnExit;
    // Called with the typed character (13 for Enter); the handler may change it.
    std::function<void(QChar& key)> OnKeyPress;

    // The check run when the field is left and on Enter: OnExit, evaluate, whole-number and
    // limit checks, standard text. Returns false when the entry was rejected (message shown,
    // focus back in the field). Arithmetic errors and OnExit errors propagate.
    bool ExitCheck();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void keyPress(QKeyEvent* event);

    bool m_integerOnly = false;
    QString m_caption;
    QPointer<QLabel> m_label;
    bool m_hex = false;
    Extended m_maxVal = 0;
    Extended m_minVal = 0;
    QString m_unitsString;
    int m_units = 1;
    bool m_loading = false;
};

} // namespace quantix
