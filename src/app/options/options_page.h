#pragma once

#include <QWidget>

// One page of the options sheet: it reads its settings when it is first shown, marks the sheet
// changed on every edit that counts, and writes all of its settings when the user applies.
class COptionsPageBase : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Reads the settings into the controls (once, when the page is first shown).
    void EnsureLoaded()
    {
        if (m_loaded)
            return;
        m_loaded = true;
        Load();
    }
    bool IsLoaded() const { return m_loaded; }

    // An empty text when the page's values can be written; otherwise the message that keeps the
    // sheet open, with the control to give the focus.
    virtual QString Refusal(QWidget *&focus) const
    {
        (void)focus;
        return QString();
    }
    // Writes every setting of the page, in the page's fixed order.
    virtual void Apply() = 0;

Q_SIGNALS:
    void Changed();

protected:
    virtual void Load() = 0;

private:
    bool m_loaded = false;
};
