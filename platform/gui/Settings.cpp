#include "platform/gui/Settings.h"

#include <QSettings>
#include <QVariant>

namespace quantix {

namespace {

SettingsSource& currentSource() {
    static SettingsSource source;
    return source;
}

// Any other type (a number, binary data, a list) counts as no text.
QString readText(const QSettings& settings, const QString& name) {
    const QVariant value = settings.value(name);
    if (value.typeId() != QMetaType::QString) return QString();
    return value.toString();
}

QString settingText(const QString& name) {
    const SettingsSource& source = currentSource();
    if (!source) return SystemSettingText(name);
    std::unique_ptr<QSettings> settings = source();
    if (!settings) return QString();
    return readText(*settings, name);
}

} // namespace

SettingsSource SetCalculatorSettingsSource(SettingsSource source) {
    SettingsSource previous = std::move(currentSource());
    currentSource() = std::move(source);
    return previous;
}

QString ReadCalculatorCommandLine(const QSettings& settings) {
    return readText(settings, QStringLiteral("Default"));
}

QString CalculatorCommandLine() {
    return settingText(QStringLiteral("Default"));
}

QString RatesSourceSetting() {
    return settingText(QStringLiteral("RatesSource"));
}

QString WorldRatesSourceSetting() {
    return settingText(QStringLiteral("WorldRatesSource"));
}

bool AutoRateUpdateSetting() {
    return settingText(QStringLiteral("UpdateRatesAutomatically")) == QLatin1String("true");
}

namespace {

void writeSetting(const QString& name, const QString& value) {
    const SettingsSource& source = currentSource();
    std::unique_ptr<QSettings> settings =
        source ? source()
               : std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Velmora"),
                                             QStringLiteral("Calculator"));
    if (settings) settings->setValue(name, value);
}

} // namespace

void SetAutoRateUpdateSetting(bool on) {
    writeSetting(QStringLiteral("UpdateRatesAutomatically"),
                 on ? QStringLiteral("true") : QStringLiteral("false"));
}

QString LastAutoRateUpdateDay() {
    return settingText(QStringLiteral("RatesAutoUpdateDay"));
}

void SetLastAutoRateUpdateDay(const QString& day) {
    writeSetting(QStringLiteral("RatesAutoUpdateDay"), day);
}

} // namespace quantix
