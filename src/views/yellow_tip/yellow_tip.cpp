/*
 * Shows a text in a small tooltip-like window once the pointer has rested over the owner widget.
 * The event filter restarts a single-shot timer at each new pointer position; when it runs out,
 * the provider is asked for the text at that point, and an empty answer shows nothing. A second
 * timer hides the tip again, unless pointer or key events do so sooner.
 */
#include "views/yellow_tip/yellow_tip.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>

CYellowTip::CYellowTip(QWidget *owner, TextProvider provider)
    : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_owner(owner),
      m_provider(std::move(provider))
{
    setObjectName(QStringLiteral("YellowTip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(QToolTip::font());
    setPalette(QToolTip::palette());
    setAutoFillBackground(true);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setMargin(2);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_restTimer.setSingleShot(true);
    m_restTimer.setInterval(RestDelay);
    connect(&m_restTimer, &QTimer::timeout, this, &CYellowTip::ShowForLastPosition);
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(ShowDuration);
    connect(&m_hideTimer, &QTimer::timeout, this, &CYellowTip::HideTip);
    // Moves without a pressed button are reported only with mouse tracking on, and the rest timer
    // depends on them.
    if (owner) {
        owner->setMouseTracking(true);
        owner->installEventFilter(this);
        // Keys reach the list itself, not its viewport.
        if (QWidget *list = owner->parentWidget())
            list->installEventFilter(this);
    }
}

CYellowTip::~CYellowTip() = default;

bool CYellowTip::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (watched == m_owner) {
            HideTip();
            const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
            // A move reported at the same point hides the tip without starting the timer, so it
            // stays away until the pointer really moves.
            if (pos != m_lastPos) {
                m_lastPos = pos;
                m_restTimer.start();
            }
        }
        break;
    case QEvent::KeyPress:
        // Keys that produce no text, such as Shift alone, leave the tip up.
        if (!static_cast<QKeyEvent *>(event)->text().isEmpty())
            HideTip();
        break;
    case QEvent::MouseButtonDblClick:
    case QEvent::Leave:
    case QEvent::Hide:
        HideTip();
        // Without this a tip still waiting could appear after the pointer has left.
        m_restTimer.stop();
        break;
    default:
        break;
    }
    return false;
}

void CYellowTip::ShowForLastPosition()
{
    if (!m_owner || !m_provider || !m_owner->isVisible())
        return;
    const QRect inner = m_owner->rect().adjusted(Margin, Margin, -Margin, -Margin);
    if (!inner.contains(m_lastPos))
        return;
    const QString text = m_provider(m_lastPos);
    if (text.isEmpty())
        return;
    PlaceAndShow(text, m_owner->mapToGlobal(m_lastPos));
}

void CYellowTip::PlaceAndShow(const QString &text, const QPoint &globalPos)
{
    setText(text);
    QScreen *screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int maxWidth = qMax(100, work.width() / 2);
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, maxWidth, 100000), Qt::TextWordWrap, text);
    // With the margin of 2 this adds 10 to the width and 8 to the height: a text of 200 by 30 gets
    // a tip of 210 by 38.
    const QSize size(bounds.width() + 6 + 2 * margin(), bounds.height() + 4 + 2 * margin());
    QRect place(globalPos + QPoint(0, OffsetBelowPointer), size);
    if (place.right() > work.right())
        place.moveRight(work.right());
    if (place.bottom() > work.bottom())
        place.moveBottom(work.bottom());
    // Left and top are corrected last, so a tip larger than the work area still shows the start of
    // its text.
    if (place.left() < work.left())
        place.moveLeft(work.left());
    if (place.top() < work.top())
        place.moveTop(work.top());
    setGeometry(place);
    show();
    raise();
    m_hideTimer.start();
}

void CYellowTip::HideTip()
{
    m_hideTimer.stop();
    if (isVisible())
        hide();
}
