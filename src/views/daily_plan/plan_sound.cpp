#include "views/daily_plan/plan_sound.h"

#include "foundation/options_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#ifdef ZENTORA_HAVE_MULTIMEDIA
#include <QSoundEffect>
#endif

CPlanSound::CPlanSound(QObject *parent) : QObject(parent) {}

CPlanSound::~CPlanSound() = default;

QString CPlanSound::ShippedSoundPath()
{
    // Beside the program in the build tree, under share/zentora when installed.
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const QString &candidate : {bin.filePath(QStringLiteral("sounds/plan.wav")),
                                     bin.filePath(QStringLiteral("../share/zentora/sounds/plan.wav"))}) {
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).absoluteFilePath();
    }
    return QString();
}

void CPlanSound::Play()
{
    const QString path = OptionsSettings::GetPlanSound();
    if (path.isEmpty())
        return;
    if (m_sink) {
        m_sink(path);
        return;
    }
#ifdef ZENTORA_HAVE_MULTIMEDIA
    if (!QFileInfo(path).isFile())
        return;
    // Made on first use, so a plan that never sounds never opens the audio system.
    if (!m_effect)
        m_effect = new QSoundEffect(this);
    const QUrl url = QUrl::fromLocalFile(path);
    if (m_effect->source() != url)
        m_effect->setSource(url);
    m_effect->play();
#endif
}
