/*
 * Draws the tip panel by hand inside its sunken frame. SetTip stores the text and asks for a
 * repaint of the text area alone; paintEvent then draws strip, bulb, heading, rule and text from
 * fixed pixel offsets. TextRect and paintEvent use the same offsets, so a change to one layout
 * must be made in the other.
 */
#include "app/tips/tip_panel.h"

#include "app/commands/app_resources.h"

#include <QIcon>
#include <QPainter>

namespace {
constexpr int kStripWidth = 60;
constexpr int kTextLeft = 65;
constexpr int kHeadingBottom = 35;
constexpr int kRuleTop = 33;
constexpr int kTextTop = 40;
const QColor kGrey(153, 153, 153);
} // namespace

CTipPanel::CTipPanel(QWidget *parent) : QFrame(parent)
{
    EnsureAppResources();
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void CTipPanel::SetTip(const QString &tip)
{
    if (tip == m_tip)
        return;
    m_tip = tip;
    update(TextRect());
}

QRect CTipPanel::TextRect() const
{
    // In widget coordinates, frame included. At 380 x 180 with a one-pixel frame the contents
    // start at (1, 1), so the text starts at (66, 41).
    const QRect inside = contentsRect();
    return QRect(QPoint(inside.left() + kTextLeft, inside.top() + kTextTop), inside.bottomRight());
}

void CTipPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inside = contentsRect();
    // From here on (0, 0) is the corner inside the frame, so the offsets below leave out
    // inside.left() and inside.top(), which TextRect adds.
    painter.translate(inside.topLeft());
    const int width = inside.width();
    const int height = inside.height();

    painter.fillRect(QRect(0, 0, kStripWidth, height), kGrey);
    const QIcon bulb(QStringLiteral(":/zentora/icons/tip_32.png"));
    painter.drawPixmap(14, 14, bulb.pixmap(32, 32));

    QFont heading(QStringLiteral("Times New Roman"), 15, QFont::Bold);
    heading.setStyleHint(QFont::Serif);
    painter.setFont(heading);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(kTextLeft, 0, width - kTextLeft, kHeadingBottom),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, tr("Did you know..."));

    // The rule is 35 - 33 = 2 pixels high and starts at the strip's edge, not at the text margin.
    painter.fillRect(QRect(kStripWidth, kRuleTop, width - kStripWidth, kHeadingBottom - kRuleTop), kGrey);

    QFont text(QStringLiteral("Arial"), 10);
    text.setStyleHint(QFont::SansSerif);
    painter.setFont(text);
    painter.drawText(QRect(kTextLeft, kTextTop, width - kTextLeft, height - kTextTop),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_tip);
}
