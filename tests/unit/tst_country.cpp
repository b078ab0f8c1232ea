// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The supported countries, the country search and the country list model.

#include "config/countries_list.h"
#include "config/country_code.h"
#include "desktop/features/auth/country_list_model.h"
#include "tests/support/test_main.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace lumora;

namespace {

// Pins the built-in countries, the text search over them and the list model that is filled from
// both. The cases share the one list that countriesList() returns by reference, and later cases
// rely on Iraq being at index 1. Search results are reduced to English names here, keeping their
// order and any duplicates, so a row can compare plain string lists. Models and other values are
// built inside each slot, so the slots don't depend on one another.
QStringList names(const QList<Country> &countries)
{
    QStringList out;
    for (const Country &c : countries)
        out << c.nameText();
    return out;
}

} // namespace

class TestCountry : public QObject
{
    Q_OBJECT

private slots:
    void listHoldsJordanThenIraq()
    {
        const QList<Country> &list = countriesList();
        QCOMPARE(list.size(), 2);
        const Country jordan{QStringLiteral("Jordan"), QStringLiteral("الاردن"), QStringLiteral("962"),
                             QStringLiteral("JO"), QStringLiteral("🇯🇴")};
        const Country iraq{QStringLiteral("Iraq"), QStringLiteral("العراق"), QStringLiteral("964"),
                           QStringLiteral("IQ"), QStringLiteral("🇮🇶")};
        QCOMPARE(list.at(0), jordan);
        QCOMPARE(list.at(1), iraq);
        QCOMPARE(&countriesList(), &list); // built once
        // Each has a flag we can draw.
        for (const Country &c : list)
            QVERIFY2(!c.flagImage().isEmpty(), qPrintable(c.nameText()));
    }

    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        const QStringList both{QStringLiteral("Jordan"), QStringLiteral("Iraq")};
        QTest::newRow("empty keeps all") << QString() << both;
        QTest::newRow("only spaces keeps all") << "   " << both;
        QTest::newRow("ir") << "ir" << QStringList{QStringLiteral("Iraq")};
        QTest::newRow("capitals with spaces") << "  JOR " << QStringList{QStringLiteral("Jordan")};
        // Both Arabic names open with these two letters, so one query finds both, still in list
        // order.
        QTest::newRow("Arabic article matches both") << QStringLiteral("ال") << both;
        // Matches after the article in العراق, so the search can't be a prefix test.
        QTest::newRow("Arabic name") << QStringLiteral("عراق") << QStringList{QStringLiteral("Iraq")};
        QTest::newRow("middle of a name") << "rda" << QStringList{QStringLiteral("Jordan")};
        QTest::newRow("no match") << "xyz" << QStringList();
        QTest::newRow("dial code is not searched") << "962" << QStringList();
    }

    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QCOMPARE(names(searchCountries(countriesList(), query)), expected);
    }

    void displayNameFollowsTheLanguage()
    {
        const Country &iraq = countriesList().at(1);
        QCOMPARE(iraq.displayName(QStringLiteral("ar")), QStringLiteral("العراق"));
        QCOMPARE(iraq.displayName(QStringLiteral("en")), QStringLiteral("Iraq"));
        // A country without a flag asset or names reads as empty texts.
        const Country none;
        QCOMPARE(none.flagImage(), QString());
        QCOMPARE(none.displayName(QStringLiteral("ar")), QString());
    }

    void countryCodeCarriesThePlusSign()
    {
        QCOMPARE(CountryCode::fromCountry(countriesList().at(1)).dialCode, QStringLiteral("+964"));
        // An empty country gives an empty text, not a lone plus sign.
        QCOMPARE(CountryCode::fromCountry(Country{}).dialCode, QString());
    }

    void listModelKeepsItsContract()
    {
        CountryListModel model;
        // Attached while the model is still empty, so every later setCountries() runs under the
        // tester, which turns a broken row or signal contract into a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setCountries(countriesList());
        QCOMPARE(model.rowCount(), 2);
        // The pending row is found by ISO code: IQ belongs to Iraq, so index 1 is marked and index
        // 0 is not.
        model.setPendingIsoCode(QStringLiteral("IQ"));
        QCOMPARE(model.index(0).data(CountryListModel::PendingRole).toBool(), false);
        QCOMPARE(model.index(1).data(CountryListModel::PendingRole).toBool(), true);
        QCOMPARE(model.index(1).data(CountryListModel::DialCodeRole).toString(), QStringLiteral("964"));
        model.setCountries(searchCountries(countriesList(), QStringLiteral("xyz")));
        QCOMPARE(model.rowCount(), 0);
        // Cleared while the model has no rows. After the refill Iraq must come back unmarked,
        // which shows that the earlier IQ is not remembered.
        model.setPendingIsoCode(QString());
        model.setCountries(countriesList());
        QCOMPARE(model.index(1).data(CountryListModel::PendingRole).toBool(), false);
    }
};

LUMORA_TEST_MAIN(TestCountry)
#include "tst_country.moc"
