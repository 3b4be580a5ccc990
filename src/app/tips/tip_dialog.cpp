/*
 * Lays out the tip window and steps through its tips. The constructor builds the widgets and then
 * asks for a first tip, so opening the dialog moves the stored tip position on just as a press of
 * Next does. The check box is filled from the settings when the dialog is built and written back
 * in accept().
 */
#include "app/tips/tip_dialog.h"

#include "app/tips/tip_panel.h"
#include "app/tips/tip_store.h"
#include "foundation/options_settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CTipDialog::CTipDialog(QWidget *parent) : CTipDialog(TipStore::LoadTips(), parent) {}

CTipDialog::CTipDialog(const QStringList &tips, QWidget *parent) : QDialog(parent), m_tips(tips)
{
    // Build has to run first: ShowNextTip writes into m_panel, which is null until then.
    Build();
    ShowNextTip();
}

void CTipDialog::Build()
{
    setWindowTitle(tr("Tip of the Day"));
    m_panel = new CTipPanel(this);
    m_showOnStartup = new QCheckBox(tr("&Show Tips on StartUp"), this);
    m_showOnStartup->setChecked(OptionsSettings::GetShowTipOnSturtup() != 0);
    m_next = new QPushButton(tr("&Next"), this);
    // Buttons in a dialog are auto-default, so a focused Next would take Enter; with this off,
    // Enter stays with Close.
    m_next->setAutoDefault(false);
    m_close = new QPushButton(tr("&Close"), this);
    m_close->setDefault(true);
    connect(m_next, &QPushButton::clicked, this, &CTipDialog::ShowNextTip);
    connect(m_close, &QPushButton::clicked, this, &CTipDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_showOnStartup);
    buttons->addStretch();
    buttons->addWidget(m_next);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addLayout(buttons);
    resize(440, 260);
}

QString CTipDialog::CurrentTip() const
{
    return m_panel->Tip();
}

void CTipDialog::ShowNextTip()
{
    if (m_tips.isEmpty())
        return;
    m_panel->SetTip(TipStore::TakeNextTip(m_tips));
}

void CTipDialog::accept()
{
    OptionsSettings::SetShowTipOnSturtup(m_showOnStartup->isChecked() ? 1 : 0);
    QDialog::accept();
}
