#pragma once

#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <functional>

// The description tip of the lists: resting the pointer on an item for half a second shows the
// item's description in a small pop-up below the pointer for five seconds. Any character key or a
// double-click in the owner hides it. It uses the desktop's tooltip font and colours.
class CYellowTip : public QLabel
{
    Q_OBJECT

public:
    static constexpr int RestDelay = 500;     // ms
    static constexpr int ShowDuration = 5000; // ms
    static constexpr int Margin = 4;          // pointer positions this close to the edge show nothing
    static constexpr int OffsetBelowPointer = 21;

    // The text for a point of the owner (in owner coordinates); empty shows nothing.
    using TextProvider = std::function<QString(const QPoint &point)>;

    // Watches `owner` (a list's viewport, usually); the tip is a top-level pop-up of its own.
    CYellowTip(QWidget *owner, TextProvider provider);
    ~CYellowTip() override;

    bool IsRestTimerActive() const { return m_restTimer.isActive(); }
    // What the rest timer does when it fires: ask for the text of the last position and show it.
    void ShowForLastPosition();
    void HideTip();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PlaceAndShow(const QString &text, const QPoint &globalPos);

    QPointer<QWidget> m_owner;
    TextProvider m_provider;
    QPoint m_lastPos{-1, -1};
    QTimer m_restTimer;
    QTimer m_hideTimer;
};
