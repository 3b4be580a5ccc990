#pragma once

#include <QSettings>
#include <QVariant>

#include <limits>

// The per-user settings file, $XDG_CONFIG_HOME/Zentora/Zentora.ini. Both the options scope and the
// profile sections live in it, each in its own group. A fresh object per access keeps every read
// current with what another part of the program (or another run) wrote a moment ago; the
// destructor writes pending changes to disk.
class SettingsStore : public QSettings
{
public:
    SettingsStore()
        : QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zentora"), QStringLiteral("Zentora"))
    {
    }

    // A stored number as the store's 32-bit value: anything from INT32_MIN up to UINT32_MAX is a
    // valid bit pattern; text that is no number, and numbers beyond that, are unreadable.
    static bool ToInt32(const QVariant &v, qint32 *out)
    {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<quint32>::max())
            return false;
        *out = static_cast<qint32>(static_cast<quint32>(n));
        return true;
    }
};
