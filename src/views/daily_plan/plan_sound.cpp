/*
 * Plays the wave file named in the settings, or hands its path to a sink when one is set. The
 * setting is read on each call, so a newly chosen file is used at the next sound.
 */
#include "views/daily_plan/plan_sound.h"

#include "foundation/file_paths.h"
#include "foundation/options_settings.h"

#include <QFileInfo>
#include <QUrl>

#ifdef ZENTORA_HAVE_MULTIMEDIA
#include <QSoundEffect>
#endif

PlanSound::PlanSound(QObject *parent) : QObject(parent) {}

PlanSound::~PlanSound() = default;

QString PlanSound::ShippedSoundPath()
{
    const QString path = DataFolderFile(QStringLiteral("sounds/plan.wav"));
    return QFileInfo(path).isFile() ? QFileInfo(path).absoluteFilePath() : QString();
}

void PlanSound::Play()
{
    const QString path = OptionsSettings::GetPlanSound();
    if (path.isEmpty())
        return;
    // The sink comes before the file check, so it receives the path even when no such file exists.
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
