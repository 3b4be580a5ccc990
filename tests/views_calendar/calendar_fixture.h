#pragma once

#include "../app_document/doc_fixture.h"

#include "app/notify/observer.h"
#include "app/notify/observer_registry.h"
#include "zenfind/xml/xml_doc.h"

#include <QFile>
#include <QList>
#include <QWidget>

// A plan document opened from a plan fragment, with the clock on Wednesday 2024-05-08 noon, for
// the calendar, arrangement and moods tests.
class PlanViewFixture
{
public:
    DocFixture fixture;

    bool InitTestCase() { return fixture.InitTestCase(); }
    void Init() { fixture.Init(); }
    void Cleanup() { fixture.Cleanup(); }
    CZentoraDoc &Doc() { return *fixture.doc; }

    bool Open(const char *planText, int currentCategory = 0)
    {
        if (!Doc().OpenDocumentFile(fixture.PlanFile("plan.znt", planText)))
            return false;
        Doc().ViewState().SetCurrentCategory(currentCategory);
        return true;
    }

    // The plan as the file holds it after a save.
    QString SavedText()
    {
        const QString path = Doc().PathName();
        if (!Doc().OnSaveDocument(path))
            return {};
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

// Hears every hint sent through the registry.
class HintRecorder : public IObserver
{
public:
    QList<int> hints;
    void update(ObserverRegistry *, int hint) override { hints.append(hint); }
};

// With ZENTORA_TEST_SHOTS naming a folder, what a widget shows is written there as a PNG, so that
// the look can be checked by eye after a change.
inline void SaveShot(QWidget &widget, const QString &name)
{
    const QByteArray folder = qgetenv("ZENTORA_TEST_SHOTS");
    if (folder.isEmpty())
        return;
    widget.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png"));
}
