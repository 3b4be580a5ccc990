#pragma once

// What the planning views' test programs share: settings and documents of their own, "now" pinned,
// a document over a plan fragment, and prompts that write down what they were asked.

#include "test_home.h"

#include "app/document/headless_prompts.h"
#include "app/document/zentora_doc.h"
#include "foundation/clock.h"
#include "foundation/settings_store.h"
#include "model/data_manager.h"
#include "model/document_properties.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <memory>

// Whether the plan holds a task or an entry, asked through the records as a view would.
inline bool HasTask(DataManager &data, int id)
{
    try {
        Task task;
        data.GetTask(id, task);
        return true;
    } catch (...) {
        return false;
    }
}

inline bool HasEntry(DataManager &data, int id)
{
    try {
        PlanEntry entry;
        data.GetEntry(id, entry);
        return true;
    } catch (...) {
        return false;
    }
}

// Nobody answers in a view test unless the test says so; errors are kept for the checks.
using ViewTestPrompts = HeadlessPrompts;

class ViewTestCase : public QObject
{
    Q_OBJECT

protected:
    // Writes the fragment into the test's folder and opens it in a fresh document.
    bool OpenPlan(const char *xml, const QString &name = QStringLiteral("plan.znt"))
    {
        m_planPath = m_home.filePath(name);
        QFile file(m_planPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(xml);
        file.close();
        return m_doc->OpenDocumentFile(m_planPath);
    }
    CZentoraDoc &Doc() { return *m_doc; }
    const QString &PlanPath() const { return m_planPath; }
    QString SavedText() const
    {
        QFile file(m_planPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Per-test set-up and tear-down of the derived test program (its own init and cleanup would
    // hide these).
    virtual void InitEach() {}
    virtual void CleanupEach() {}

    QTemporaryDir m_home;
    ViewTestPrompts m_prompts;
    std::unique_ptr<CZentoraDoc> m_doc;
    QString m_planPath;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
        QStandardPaths::setTestModeEnabled(true);
    }
    void init()
    {
        SettingsStore().clear();
        Clock::Pin(QDateTime(QDate(2024, 5, 8), QTime(10, 0)));
        m_prompts.errors.clear();
        m_doc = std::make_unique<CZentoraDoc>();
        m_doc->SetPrompts(&m_prompts);
        InitEach();
    }
    void cleanup()
    {
        CleanupEach();
        m_doc.reset();
        Clock::Pin(QDateTime());
    }
};
