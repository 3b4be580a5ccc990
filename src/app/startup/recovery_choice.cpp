#include "app/startup/recovery_choice.h"

#include <QFile>
#include <QFileInfo>

namespace {
bool Readable(const QString &path)
{
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}
} // namespace

RecoveryChoice ChooseRecovery(const QString &restorePath)
{
    RecoveryChoice choice;
    if (restorePath.isEmpty() || !Readable(restorePath))
        return choice;

    const QFileInfo recovery(restorePath);
    QString planPath = restorePath;
    const QString suffix = recovery.suffix();
    if (!suffix.isEmpty())
        planPath.chop(suffix.size() + 1);
    choice.recoveryPath = restorePath;

    if (!Readable(planPath)) {
        choice.kind = RecoveryChoice::RecoveryCopy;
        return choice;
    }
    // Whatever the times: the open of the plan file looks at what each holds and offers the work.
    choice.planPath = planPath;
    choice.kind = RecoveryChoice::PlanFile;
    return choice;
}
