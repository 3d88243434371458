#include "platform/gui/Settings.h"

#include "platform/Registry.h"

namespace quantix {

// QSettings would also read HKEY_LOCAL_MACHINE and the organisation's defaults and turn any
// value type into text; the registry call reads the user's key alone and only string values.
QString SystemSettingText(const QString& name) {
    const std::string valueName =
        name == QLatin1String("Default") ? std::string() : name.toStdString();
    const std::optional<std::string> value =
        ReadUserRegistryString("Software\\Velmora\\Calculator", valueName);
    return value ? QString::fromStdString(*value) : QString();
}

} // namespace quantix
