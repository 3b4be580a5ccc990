#pragma once

// What the main frame's test programs share: settings of their own, a fake document, "now" pinned
// and the tray forced available around every test function.

#include "fake_frame_document.h"

#include "app/frame/main_frame.h"
#include "app/tray/tray_icon.h"
#include "foundation/clock.h"
#include "foundation/settings_store.h"

#include "test_home.h"

#include <QObject>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class FrameTestCase : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<CMainFrame> NewFrame()
    {
        auto frame = std::make_unique<CMainFrame>();
        frame->SetDocument(&m_doc);
        return frame;
    }

    QTemporaryDir m_config;
    FakeFrameDocument m_doc;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // In test mode the settings live under HOME, so HOME must be ours too: another test program
        // running at the same time would otherwise share the settings file.
        TestHome::UseAsConfigAndHome(m_config);
    }
    void init()
    {
        SettingsStore().clear();
        m_doc = FakeFrameDocument();
        Clock::Pin(QDateTime(QDate(2026, 3, 2), QTime(18, 0)));
        CTrayIcon::ForceAvailability(true);
    }
    void cleanup()
    {
        CTrayIcon::ForceAvailability(std::nullopt);
        Clock::Pin(QDateTime());
    }
};
