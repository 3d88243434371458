#pragma once

#include <QString>

#include <functional>
#include <memory>

class QSettings;

namespace quantix {

// Where the external calculator's command line is read from: by default
// QSettings(NativeFormat, UserScope, "Velmora", "Calculator"), key "Default". Tests install
// their own settings (e.g. an ini file in a temporary folder).
using SettingsSource = std::function<std::unique_ptr<QSettings>()>;

// Installs `source` and returns the previous one; an empty source restores the default.
SettingsSource SetCalculatorSettingsSource(SettingsSource source);

// The command line, or "" when it is missing or not a string. Never writes the settings.
QString CalculatorCommandLine();

// The same rule on given settings.
QString ReadCalculatorCommandLine(const QSettings& settings);

// The address the currency rates are fetched from: value "RatesSource" of the same settings,
// "" when it is missing or not a string. Never writes the settings.
QString RatesSourceSetting();

} // namespace quantix
