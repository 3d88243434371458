/*
 * Reads the calculator's command line and the rates address from one settings source. Each reader
 * opens the settings anew through openSettings, which asks the installed source or, when none is
 * installed, the default one. A replaced source therefore takes effect at the next read.
 */
#include "platform/Settings.h"

#include <QSettings>
#include <QVariant>

namespace quantix {

namespace {

std::unique_ptr<QSettings> defaultSource() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Velmora"), QStringLiteral("Calculator"));
}

// Built on first use and kept for the whole run; access to it is not locked.
SettingsSource& currentSource() {
    static SettingsSource source;
    return source;
}

std::unique_ptr<QSettings> openSettings() {
    const SettingsSource& source = currentSource();
    return source ? source() : defaultSource();
}

} // namespace

SettingsSource SetCalculatorSettingsSource(SettingsSource source) {
    // A moved-from function has no specified content, so the new source is assigned straight
    // after.
    SettingsSource previous = std::move(currentSource());
    currentSource() = std::move(source);
    return previous;
}

QString ReadCalculatorCommandLine(const QSettings& settings) {
    // In the registry "Default" is the key's unnamed value. Any other type (a number, binary
    // data, a list) counts as no command line.
    const QVariant value = settings.value(QStringLiteral("Default"));
    if (value.typeId() != QMetaType::QString) return QString();
    return value.toString();
}

QString CalculatorCommandLine() {
    std::unique_ptr<QSettings> settings = openSettings();
    // An installed source may return null, which reads as a missing value.
    if (!settings) return QString();
    return ReadCalculatorCommandLine(*settings);
}

QString RatesSourceSetting() {
    std::unique_ptr<QSettings> settings = openSettings();
    if (!settings) return QString();
    const QVariant value = settings->value(QStringLiteral("RatesSource"));
    if (value.typeId() != QMetaType::QString) return QString();
    return value.toString();
}

} // namespace quantix
