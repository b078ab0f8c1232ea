// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/localization.h"
#include "tests/support/test_main.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace lumora;

namespace {

// Gives the rows of the tests that run once per language. A language added here is also held to
// every key listed below.
const QStringList kLocales{QStringLiteral("ar"), QStringLiteral("en")};

// Every key the screens, validators, toasts and failures look up.
const QStringList kScreenKeys{
    // start gate, connectivity, failures, toasts, resend line
    "errorOccuredPleaseCloseTheAppAndTryAgain",
    "noInternet",
    "Invalidcredentials,pleasecheckyourphoneNumberorpassword",
    "haventRecievedCode",
    "resend",
    // sign-in form and validators
    "phone",
    "password",
    "forgotPassword",
    "login",
    "cantBeEmpty",
    "PasswordIsRequired",
    "PasswordMustbeAtLeast8Characters",
    "passwordDoesntMatch",
    // country screen
    "countryList",
    "searchByCountryName",
    "noMatchingCountriesFound",
    "confirmSelection",
    // password recovery
    "passwordResetSuccess",
    "passwordResetFailed",
    "forgotPasswordMessage",
    "forgotPasswordResetMessage",
    "checkCode",
    "pleaseEnterOtp",
    "resendCodeIn",
    "check",
    "resetPassword",
    "newPassword",
    "confirmNewPassword",
    // desktop shell, notifications
    "home",
    "notifications",
    "3rd",
    "Unknown Screen",
    "username",
    "logout",
    "close",
    // course videos
    "selectAVideoToPlay",
    "pdfDownloadedTo",
    "markAsRead",
    "markAsUnread",
    "downloadDocument",
    "playLesson",
    "watchedPercent",
    // long texts
    "restNotShown",
    // blog
    "blog",
    "comments",
    "blogPost",
    "in_",
    "noComments",
    "noCommentsDesc",
    "leaveAComment",
    "commentOptions",
    "reply",
    "report",
    "replyToComment",
    "description",
    "submitComment",
    "messageToReviewer",
    // what a screen reader is told
    "loading",
    "Instructor Detail",
};

// Keys whose text is followed directly by a value (no separator added by the
// caller), so the text itself must end in white space.
const QSet<QString> kTextsFollowedByValue{QStringLiteral("pdfDownloadedTo")};

// Returns the raw bytes, since the check for repeated keys needs the text before a parser merges
// them. A file that cannot be opened gives an empty array, which the caller reports as a missing
// table.
QByteArray readTable(const QString &locale)
{
    QFile file(QStringLiteral(":/Lumora/assets/translations/%1.json").arg(locale));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The keys of a flat object of texts in the order they are written, repeated
// keys included (a JSON reader keeps only one of them, silently).
QStringList writtenKeys(const QByteArray &json)
{
    QStringList keys;
    int index = 0; // string literals alternate: key, text, key, text ...
    // Scanning bytes works for Arabic too: in UTF-8 no byte of a multi-byte character equals a
    // quote or a backslash.
    for (qsizetype i = 0; i < json.size(); ++i) {
        if (json[i] != '"')
            continue;
        const qsizetype start = i;
        // Runs to the closing quote. A backslash skips the byte after it, so an escaped quote does
        // not end the literal and upset the alternation.
        for (++i; i < json.size() && json[i] != '"'; ++i)
            if (json[i] == '\\')
                ++i;
        // Even positions are keys. {"a":"x","a":"y"} has the literals a, x, a, y and gives a, a. A
        // number or a nested value would shift the count, so this holds only for a flat object of
        // texts.
        if (index++ % 2 == 0) {
            // Wrapped in brackets because the parser is given a whole document, here an array of
            // one. Decoding the literal makes two spellings of one key, with and without escapes,
            // compare equal.
            const QByteArray literal = '[' + json.mid(start, i - start + 1) + ']';
            keys << QJsonDocument::fromJson(literal).array().at(0).toString();
        }
    }
    return keys;
}

} // namespace

// The two translation tables are checked first as written, then as the program loads them, and
// last through the running Localization object. The raw check finds faults that loading hides,
// such as repeated keys. The later ones compare the tables with each other, with the list of
// looked-up keys and with the names written in the views. The last test changes the locale of the
// whole process and saves it, so the settings are cleared before the first test and after the
// last.
class TestStringTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("lumora-test"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_string_tables"));
        // Has to follow the two names above: they select which settings are opened and emptied.
        QSettings().clear();
    }

    void cleanupTestCase() { QSettings().clear(); }

    void tableIsWellFormed_data()
    {
        QTest::addColumn<QString>("locale");
        for (const QString &locale : kLocales)
            QTest::newRow(qPrintable(locale)) << locale;
    }

    void tableIsWellFormed()
    {
        QFETCH(QString, locale);
        const QByteArray raw = readTable(locale);
        QVERIFY2(!raw.isEmpty(), "the table is not among the program's resources");

        QJsonParseError error;
        // Parsed before the key scan, which relies on well-formed JSON.
        const QJsonDocument document = QJsonDocument::fromJson(raw, &error);
        QVERIFY2(error.error == QJsonParseError::NoError,
                 qPrintable(QStringLiteral("offset %1: %2").arg(error.offset).arg(error.errorString())));
        QVERIFY(document.isObject());
        const QJsonObject table = document.object();
        QVERIFY(!table.isEmpty());

        const QStringList keys = writtenKeys(raw);
        // The parsed object holds a repeated key once, so {"a":"x","a":"y"} would give 2 written
        // keys against 1.
        QCOMPARE(keys.size(), table.size()); // no key written twice
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());

        for (auto it = table.begin(); it != table.end(); ++it) {
            const QString where = locale + QLatin1Char(':') + it.key();
            QVERIFY2(it.value().isString(), qPrintable(where + " is not a text"));
            const QString text = it.value().toString();
            // Also guards the calls to back and front below, which need a text that is not empty.
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(where + " is empty"));
            // The value is appended directly, so the trailing space belongs to the text. Trimming
            // such an entry in the table would join the words.
            if (kTextsFollowedByValue.contains(it.key())) {
                QVERIFY2(text.back().isSpace(), qPrintable(where + " runs into the value after it"));
                QVERIFY2(!text.front().isSpace(), qPrintable(where + " starts with white space"));
            } else {
                QVERIFY2(text == text.trimmed(), qPrintable(where + " has surrounding white space"));
            }
        }
    }

    void tablesHoldTheSameKeys()
    {
        const QHash<QString, QString> ar = Localization::loadTable(QStringLiteral("ar"));
        const QHash<QString, QString> en = Localization::loadTable(QStringLiteral("en"));
        // Collected in full before failing, so one run names every key that differs in either
        // direction.
        QStringList onlyAr, onlyEn;
        for (auto it = ar.keyBegin(); it != ar.keyEnd(); ++it)
            if (!en.contains(*it))
                onlyAr << *it;
        for (auto it = en.keyBegin(); it != en.keyEnd(); ++it)
            if (!ar.contains(*it))
                onlyEn << *it;
        QVERIFY2(onlyAr.isEmpty(), qPrintable("only in ar: " + onlyAr.join(", ")));
        QVERIFY2(onlyEn.isEmpty(), qPrintable("only in en: " + onlyEn.join(", ")));
        // Two tables that failed to load would also match each other. As the key sets are equal by
        // now, checking one is enough.
        QVERIFY(!ar.isEmpty());
    }

    // Shares the rows, one per language.
    void tablesHoldEveryLookedUpKey_data() { tableIsWellFormed_data(); }

    void tablesHoldEveryLookedUpKey()
    {
        QFETCH(QString, locale);
        const QHash<QString, QString> table = Localization::loadTable(locale);
        // Gathers all the gaps, so the failure message lists everything to add to this table.
        QStringList missing;
        for (const QString &key : kScreenKeys)
            if (!table.contains(key))
                missing << key;
        QVERIFY2(missing.isEmpty(), qPrintable("missing: " + missing.join(", ")));
    }

    // Toasts look their message up once more, also when it is already a looked-up
    // text; a text that is itself a key would then turn into another text.
    void textsAreNoKeys_data() { tableIsWellFormed_data(); }

    void textsAreNoKeys()
    {
        QFETCH(QString, locale);
        const QHash<QString, QString> table = Localization::loadTable(locale);
        for (auto it = table.begin(); it != table.end(); ++it) {
            // Looks the text up as if it were a key. If "login" gives "Sign in" and "Sign in" were
            // a key with other words, a second lookup would change the message. An entry that maps
            // to itself is harmless and allowed.
            const auto again = table.constFind(it.value());
            QVERIFY2(again == table.constEnd() || *again == it.value(),
                     qPrintable(locale + ':' + it.key() + " has a text that is another key"));
        }
    }

    // Screen readers read accessible names in the window's language: a name
    // written in a view is a key of both tables (the controls look it up) or
    // one of the program's literal Arabic texts, never a bare English word.
    void accessibleNamesAreKeysOrArabicTexts()
    {
        const QHash<QString, QString> ar = Localization::loadTable(QStringLiteral("ar"));
        const QHash<QString, QString> en = Localization::loadTable(QStringLiteral("en"));
        // Matches only a quoted string directly after the colon and captures what is between the
        // quotes. A name bound to an expression is not examined.
        static const QRegularExpression named(
            QStringLiteral("(?:accessibleName|Accessible\\.name)\\s*:\\s*\"([^\"]*)\""));
        // One character from the Arabic block is enough for a name to count as an Arabic text.
        static const QRegularExpression arabic(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
        QStringList wrong;
        // Counts the views read, so that a search that finds none fails instead of passing with
        // nothing checked.
        int files = 0;
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The resource tree can also hold QML from libraries, whose names are not looked up in
            // these tables.
            if (!path.startsWith(QLatin1String(":/Lumora/")))
                continue;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++files;
            const QString source = QString::fromUtf8(file.readAll());
            for (auto match = named.globalMatch(source); match.hasNext();) {
                const QString name = match.next().captured(1);
                // Being in one table is not enough: the name would stay untranslated in the other
                // language.
                if (name.isEmpty() || name.contains(arabic) || (ar.contains(name) && en.contains(name)))
                    continue;
                wrong << QFileInfo(path).fileName() + QLatin1Char(':') + name;
            }
        }
        QVERIFY2(files > 0, "no views among the resources");
        QVERIFY2(wrong.isEmpty(), qPrintable("not in the current language: " + wrong.join(", ")));
    }

    void lookupFollowsTheLocale()
    {
        Localization &localization = Localization::instance();
        // Relies on the settings emptied in initTestCase. A saved language would be used instead
        // of the default.
        localization.init(); // no saved choice: Arabic
        QCOMPARE(localization.locale(), QStringLiteral("ar"));
        QVERIFY(localization.rightToLeft());
        QCOMPARE(qGuiApp->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(localization.tr(QStringLiteral("noInternet")), QStringLiteral("لا يوجد اتصال بالإنترنت"));
        QCOMPARE(localization.tr(QStringLiteral("login")), QStringLiteral("تسجيل الدخول"));
        // A key without an entry comes back unchanged, in any script, so literal texts can pass
        // through the same lookup.
        QCOMPARE(localization.tr(QStringLiteral("Course Content")), QStringLiteral("Course Content"));
        QCOMPARE(localization.tr(QStringLiteral("دوراتي")), QStringLiteral("دوراتي"));

        // Created after init, so it counts just the changes made from here on.
        QSignalSpy changed(&localization, &Localization::localeChanged);
        localization.setLocale(QStringLiteral("en"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(localization.locale(), QStringLiteral("en"));
        // The direction of the whole application must follow the language, not only the texts.
        QCOMPARE(qGuiApp->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(localization.tr(QStringLiteral("noInternet")), QStringLiteral("No internet connection"));
        QCOMPARE(localization.tr(QStringLiteral("login")), QStringLiteral("Sign in"));
        QCOMPARE(localization.tr(QStringLiteral("Course Content")), QStringLiteral("Course Content"));

        // A language the program has no table for changes nothing.
        localization.setLocale(QStringLiteral("fr"));
        // The refused language leaves both the locale and the table in use as they were.
        QCOMPARE(localization.locale(), QStringLiteral("en"));
        QCOMPARE(localization.tr(QStringLiteral("login")), QStringLiteral("Sign in"));

        // The choice is kept for the next run.
        localization.init();
        // Still English after reading the settings again, so the refused language was not saved
        // either.
        QCOMPARE(localization.locale(), QStringLiteral("en"));

        localization.setLocale(QStringLiteral("ar"));
        QCOMPARE(localization.tr(QStringLiteral("login")), QStringLiteral("تسجيل الدخول"));
        // One signal for English and one for Arabic. The refused language and the second init
        // added none.
        QCOMPARE(changed.size(), 2);
    }
};

LUMORA_TEST_MAIN(TestStringTables)
#include "tst_string_tables.moc"
