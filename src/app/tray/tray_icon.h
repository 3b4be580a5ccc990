#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class QMenu;
class QSystemTrayIcon;

// The notification-area icon that stands in for the main window while it is hidden. It is created
// hidden with the frame; Show puts it into the tray (or changes the one shown), Hide takes it out.
// Clicking it asks for the tray menu's first command (Restore); its context menu offers "&Restore"
// and "&Exit", which reach the frame as commands.
class CTrayIcon : public QObject
{
    Q_OBJECT

public:
    static constexpr int Identifier = 10113;
    // The icon and tooltip the frame shows when it hides to the tray.
    static constexpr int FrameIcon = 173;

    explicit CTrayIcon(QObject *parent = nullptr);
    ~CTrayIcon() override;

    // Whether the desktop has a notification area. Without one the frame must not hide itself.
    static bool IsAvailable();
    // Tests pretend a tray exists (or not); std::nullopt asks the desktop again.
    static void ForceAvailability(std::optional<bool> available);

    // Loads the icon and tooltip of that number and puts the icon into the tray; false (and no icon
    // remembered) when the desktop has no tray.
    bool Show(int iconNumber);
    void Hide();
    bool IsShown() const { return m_shownIcon != 0; }
    int ShownIcon() const { return m_shownIcon; }
    QString ToolTip() const { return m_toolTip; }
    // A line below the tooltip's own text (what is being tracked); empty removes it.
    void SetStatus(const QString &status);

    QMenu *Menu() const { return m_menu.get(); }

    // Icons and texts by their resource number.
    static QIcon IconFor(int number);
    static QString ToolTipFor(int number);

    // A click or double-click on the icon; the menu's first command.
    void ActivatedByClick();

Q_SIGNALS:
    // A command of the tray menu (Restore 32810, Exit 32811) for the frame.
    void commandRequested(int id);

private:
    void BuildMenu();

    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon *m_icon = nullptr; // created when first shown
    int m_shownIcon = 0;
    QString m_toolTip;
    QString m_baseToolTip;
    QString m_status;
    static std::optional<bool> s_forcedAvailability;
};
