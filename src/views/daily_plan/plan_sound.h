#pragma once

#include <QObject>
#include <QString>
#include <functional>

#ifdef ZENTORA_HAVE_MULTIMEDIA
class QSoundEffect;
#endif

// The short sound that announces a planned entry beginning: the wave file of the "PlanSound"
// setting, played without waiting. An empty setting plays nothing; a file that is missing or a
// machine without an audio device stays silent, and nothing is reported.
class PlanSound : public QObject
{
    Q_OBJECT

public:
    explicit PlanSound(QObject *parent = nullptr);
    ~PlanSound() override;

    // The sound that ships with the program ("plan.wav" in its sounds folder), empty when missing.
    static QString ShippedSoundPath();

    // Reads the setting and plays its file.
    void Play();
    // Where a played path goes instead of the speaker (tests).
    void SetSink(std::function<void(const QString &path)> sink) { m_sink = std::move(sink); }

private:
    std::function<void(const QString &)> m_sink;
#ifdef ZENTORA_HAVE_MULTIMEDIA
    QSoundEffect *m_effect = nullptr;
#endif
};
