#include <QtTest>

// Moods, document properties and view state of the plan store.
class MoodsTest : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(MoodsTest)
#include "moods_test.moc"
