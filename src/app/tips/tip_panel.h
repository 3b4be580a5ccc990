#pragma once

#include <QFrame>
#include <QString>

// The drawn panel of the tip dialog: a grey strip with the bulb on the left, the heading "Did you
// know..." with a rule under it, and the tip text below.
class CTipPanel : public QFrame
{
    Q_OBJECT

public:
    explicit CTipPanel(QWidget *parent = nullptr);

    void SetTip(const QString &tip);
    QString Tip() const { return m_tip; }
    // The area the tip text is drawn in; only it is repainted when the tip changes.
    QRect TextRect() const;

    QSize sizeHint() const override { return QSize(380, 180); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_tip;
};
