/*
 * Runs the tray icon and turns its clicks into commands. The menu is built with the object, while
 * the system icon is made by the first Show that finds a tray. A left click triggers the menu's
 * first action, so clicks and menu choices both leave through commandRequested. The tooltip is put
 * together from a base text and an optional status line, which are kept apart so that either can
 * change alone.
 */
#include "app/tray/tray_icon.h"

#include "app/commands/app_resources.h"
#include "app/commands/command_ids.h"
#include "app/commands/command_table.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

// Three states: no value asks the desktop, while true or false overrides its answer.
std::optional<bool> CTrayIcon::s_forcedAvailability;

// The tooltip is filled in here so that ToolTip and SetStatus have a text to work with before the
// first Show.
CTrayIcon::CTrayIcon(QObject *parent) : QObject(parent), m_toolTip(ToolTipFor(Identifier))
{
    BuildMenu();
}

CTrayIcon::~CTrayIcon()
{
    Hide();
    // The icon refers to the menu, which goes first otherwise.
    delete m_icon;
    m_icon = nullptr;
}

bool CTrayIcon::IsAvailable()
{
    if (s_forcedAvailability)
        return *s_forcedAvailability;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void CTrayIcon::ForceAvailability(std::optional<bool> available)
{
    s_forcedAvailability = available;
}

void CTrayIcon::BuildMenu()
{
    m_menu = std::make_unique<QMenu>();
    // Restore must stay the first action: ActivatedByClick triggers whatever stands first, not the
    // default action set below.
    QAction *restore = m_menu->addAction(CommandTable::Text(Cmd::TrayRestore));
    connect(restore, &QAction::triggered, this, [this] { Q_EMIT commandRequested(Cmd::TrayRestore); });
    m_menu->addSeparator();
    QAction *exit = m_menu->addAction(CommandTable::Text(Cmd::TrayExit));
    connect(exit, &QAction::triggered, this, [this] { Q_EMIT commandRequested(Cmd::TrayExit); });
    m_menu->setDefaultAction(restore);
}

bool CTrayIcon::Show(int iconNumber)
{
    if (!IsAvailable()) {
        m_shownIcon = 0;
        return false;
    }
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(this);
        m_icon->setContextMenu(m_menu.get());
        connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // The context menu opens by itself on a right click; a left click or double-click
            // brings the window back.
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                ActivatedByClick();
        });
    }
    m_baseToolTip = ToolTipFor(iconNumber);
    // A status set earlier survives a change of icon. The limit of 256 characters applies to base
    // text and status together, so a long status loses its end.
    m_toolTip = (m_status.isEmpty() ? m_baseToolTip : m_baseToolTip + u'\n' + m_status).left(256);
    m_icon->setIcon(IconFor(iconNumber));
    m_icon->setToolTip(m_toolTip);
    m_icon->show();
    m_shownIcon = iconNumber;
    return true;
}

void CTrayIcon::SetStatus(const QString &status)
{
    m_status = status;
    // Before the first Show there is no base text yet, and m_toolTip still holds the plain one.
    // Building on the base makes a new status replace the old: "A" with "x" and then "y" ends as
    // "A", line feed, "y".
    if (m_baseToolTip.isEmpty())
        m_baseToolTip = m_toolTip;
    m_toolTip = (status.isEmpty() ? m_baseToolTip : m_baseToolTip + u'\n' + status).left(256);
    if (m_icon)
        m_icon->setToolTip(m_toolTip);
}

void CTrayIcon::Hide()
{
    if (m_icon && m_shownIcon)
        m_icon->hide();
    m_shownIcon = 0;
}

void CTrayIcon::ActivatedByClick()
{
    const QList<QAction *> actions = m_menu->actions();
    if (!actions.isEmpty())
        actions.first()->trigger();
}

QIcon CTrayIcon::IconFor(int number)
{
    EnsureAppResources();
    Q_UNUSED(number); // the program has one icon for the window and the tray
    QIcon icon;
    icon.addFile(QStringLiteral(":/zentora/icons/zentora_16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/zentora/icons/zentora_32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/zentora/icons/zentora_48.png"), QSize(48, 48));
    return icon;
}

QString CTrayIcon::ToolTipFor(int number)
{
    switch (number) {
    case FrameIcon:
    case Identifier:
        return tr("Zentora - personal planning tool");
    default:
        return QString();
    }
}
