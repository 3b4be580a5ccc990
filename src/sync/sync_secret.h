#pragma once

#include <QString>

// The password of a sync account lives in the desktop's secret service (through qtkeychain on
// libsecret), never in the plan, the settings or the sync state. Where there is no secret service
// the caller asks each time.
namespace SyncSecret {

// Empty when none is stored or there is no secret service to ask.
QString Read(const QString &server, const QString &user);
// False when there is no secret service; the reason in *error.
bool Store(const QString &server, const QString &user, const QString &password, QString *error = nullptr);

} // namespace SyncSecret
