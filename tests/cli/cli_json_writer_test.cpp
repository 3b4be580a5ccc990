// The command line's streaming JSON against QJsonDocument, which it stands in for: the same
// values must give the same bytes.

#include "../support/test_main.h"
#include "cli/cli_json_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cmath>
#include <limits>

// The tests feed the same values to a CliJsonWriter and to Qt's JSON types and compare the
// finished bytes, so layout, key order, escapes and number format are covered together. Qt builds
// the expected side at run time, so it follows the Qt that the tests are built with.
class CliJsonWriterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbersAsQt_data();
    void numbersAsQt();
    void textAsQt_data();
    void textAsQt();
    void objectsAndArraysAsQt();
};

namespace {

// Indented is the layout the writer has to match, down to the line breaks.
QByteArray QtText(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

} // namespace

void CliJsonWriterTest::numbersAsQt_data()
{
    // The rows sit where number formatting can change course: signed zero, whole values, fractions
    // such as 0.1 without an exact binary form, and 2^53, above which neighbouring doubles lie 2
    // apart. JSON has no number for infinity or NaN, so the writer must put the same thing in
    // their place as Qt.
    QTest::addColumn<double>("value");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative zero") << -0.0;
    QTest::newRow("whole") << 12.0;
    QTest::newRow("million") << 1e6;
    QTest::newRow("half") << 2.5;
    QTest::newRow("tenth") << 0.1;
    QTest::newRow("negative fraction") << -7.25;
    QTest::newRow("small") << 1.5e-7;
    QTest::newRow("2^53") << 9007199254740992.0;
    QTest::newRow("beyond 2^53") << 9007199254740994.0;
    QTest::newRow("large") << 1e21;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void CliJsonWriterTest::numbersAsQt()
{
    QFETCH(double, value);
    CliJsonWriter writer;
    writer.BeginArray();
    // An integer goes along with the double, 7 for finite values and -7 otherwise. It is passed
    // after n although i sorts first, so key order is checked here too.
    writer.Object({{QLatin1StringView("n"), value}, {QLatin1StringView("i"), int(std::isfinite(value) ? 7 : -7)}});
    QCOMPARE(writer.Finish(), QtText(QJsonArray{QJsonObject{{QStringLiteral("n"), value},
                                                            {QStringLiteral("i"), std::isfinite(value) ? 7 : -7}}}));
}

void CliJsonWriterTest::textAsQt_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("plain") << QStringLiteral("Draft slides");
    QTest::newRow("quotes and backslash") << QStringLiteral("say \"hi\" \\ C:\\path /slash");
    QTest::newRow("line breaks and tabs") << QStringLiteral("one\r\ntwo\tthree\bfour\ffive");
    // JSON requires 0x01 and 0x1F to be escaped; 0x7F lies outside that range.
    QTest::newRow("other control") << QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f);
    QTest::newRow("accents and symbols") << QStringLiteral("Caf\u00e9 \u20ac \u4e2d\u6587 \u2028");
    QTest::newRow("beyond the BMP") << QString::fromUcs4(U"\U0001F600 ok");
    // This row and the next use the two halves of U+1F600 from the row before (D83D and DE00).
    // Neither half can stand alone in valid UTF-8, so the writer has to treat it as Qt does.
    QTest::newRow("lone high surrogate") << QString(QChar(0xd83d)) + QStringLiteral("x");
    QTest::newRow("lone low surrogate at end") << QStringLiteral("x") + QChar(0xde00);
}

void CliJsonWriterTest::textAsQt()
{
    QFETCH(QString, text);
    CliJsonWriter writer;
    writer.BeginArray();
    writer.Object({{QLatin1StringView("text"), text}});
    QCOMPARE(writer.Finish(), QtText(QJsonArray{QJsonObject{{QStringLiteral("text"), text}}}));
}

void CliJsonWriterTest::objectsAndArraysAsQt()
{
    // Members in any order come out by key; empty objects and an empty array as Qt writes them.
    const QString name = QStringLiteral("a");
    const QString path = QStringLiteral("Work / Slides");
    CliJsonWriter writer;
    writer.BeginArray();
    writer.Object({{QLatin1StringView("name"), name},
                   {QLatin1StringView("categoryPath"), path},
                   {QLatin1StringView("categoryId"), 3},
                   {QLatin1StringView("deadlineSet"), false},
                   {QLatin1StringView("originalEstimate"), CliJsonWriter::Value()},
                   {QLatin1StringView("Zeta"), true}});
    writer.Object({});
    QCOMPARE(writer.Finish(), QtText(QJsonArray{QJsonObject{{QStringLiteral("name"), name},
                                                            {QStringLiteral("categoryPath"), path},
                                                            {QStringLiteral("categoryId"), 3},
                                                            {QStringLiteral("deadlineSet"), false},
                                                            {QStringLiteral("originalEstimate"), QJsonValue()},
                                                            {QStringLiteral("Zeta"), true}},
                                                QJsonObject()}));
    // A fresh writer, because the first one is finished. Nothing is added between BeginArray() and
    // Finish().
    CliJsonWriter empty;
    empty.BeginArray();
    QCOMPARE(empty.Finish(), QtText(QJsonArray()));
}

ZENTORA_TEST_GUILESS_MAIN(CliJsonWriterTest)
#include "cli_json_writer_test.moc"
