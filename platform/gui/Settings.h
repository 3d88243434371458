#pragma once

#include <QString>

#include <functional>
#include <memory>

class QSettings;

namespace quantix {

// Where the external calculator's command line and the rate address are read from. By default
// the system's own place (SystemSettingText); tests install their own settings (e.g. an ini
// file in a temporary folder), read by the same rule as ReadCalculatorCommandLine.
using SettingsSource = std::function<std::unique_ptr<QSettings>()>;

// Installs `source` and returns the previous one; an empty source restores the default.
SettingsSource SetCalculatorSettingsSource(SettingsSource source);

// The command line, or "" when it is missing or not a string. Never writes the settings.
QString CalculatorCommandLine();

// The same rule on given settings: key "Default".
QString ReadCalculatorCommandLine(const QSettings& settings);

// The address the currency rates are fetched from: value "RatesSource" of the same settings,
// "" when it is missing or not a string. Never writes the settings.
QString RatesSourceSetting();

// The address of the world rate feed, for the currencies the bank does not list: value
// "WorldRatesSource", read by the same rule as RatesSourceSetting.
QString WorldRatesSourceSetting();

// "Update Automatically" of the rate button: value "UpdateRatesAutomatically" of the same
// settings, "true" for on; off when missing or anything else. The setter writes it there.
bool AutoRateUpdateSetting();
void SetAutoRateUpdateSetting(bool on);
// The day (yyyy-mm-dd) the daily update last ran: value "RatesAutoUpdateDay".
QString LastAutoRateUpdateDay();
void SetLastAutoRateUpdateDay(const QString& day);

// Value `name` of the user's own settings where the system keeps them, "" when it is missing
// or not a string. On Windows a value of the key HKEY_CURRENT_USER\Software\Velmora\Calculator
// ("Default" is the key's unnamed default value), REG_SZ or REG_EXPAND_SZ only (see
// platform/Registry.h); elsewhere QSettings(NativeFormat, UserScope, "Velmora", "Calculator"),
// an ini file in the user's configuration folder.
QString SystemSettingText(const QString& name);

} // namespace quantix
