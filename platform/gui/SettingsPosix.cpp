#include "platform/gui/Settings.h"

#include <QSettings>
#include <QVariant>

namespace quantix {

QString SystemSettingText(const QString& name) {
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("Velmora"), QStringLiteral("Calculator"));
    const QVariant value = settings.value(name);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace quantix
