// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The checks of the sign-in and recovery forms, with their looked-up texts
// and lengths counted in UTF-16 code units.

#include "core/localization.h"
#include "core/validators/general_validations.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace lumora;

// Checks the form validators, which return no value for valid input and an error text otherwise.
// The rows name a localization key; expected() turns it into the looked-up text and shown() turns
// the validator's result into a comparable string, with "<valid>" standing for no error on both
// sides. Registering the optional string as a metatype lets rows tell an absent value from an
// empty one.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The looked-up text of a key; "<valid>" for no error.
QString expected(const QString &key)
{
    if (key.isEmpty())
        return QStringLiteral("<valid>");
    // Stands for an error that is present but has no text, which must not be confused with an
    // empty key, meaning valid.
    if (key == QLatin1String("<empty>"))
        return QString();
    return Localization::instance().tr(key);
}

QString shown(const std::optional<QString> &error)
{
    // Keeps an empty error text apart from no error; falling back to an empty string would make
    // the two look alike.
    return error ? *error : QStringLiteral("<valid>");
}

} // namespace

class TestValidators : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once, before the other tests.
    void initTestCase()
    {
        // The keys must resolve, or the comparisons below would compare keys.
        QVERIFY(Localization::instance().tr(QStringLiteral("cantBeEmpty")) != QLatin1String("cantBeEmpty"));
    }

    void isNotEmpty_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("key");
        QTest::newRow("empty") << QString() << "cantBeEmpty";
        // The value is not trimmed before the check, so blanks alone pass.
        QTest::newRow("spaces count as text") << "   " << "";
        QTest::newRow("digits") << "790000000" << "";
    }

    void isNotEmpty()
    {
        QFETCH(QString, value);
        QFETCH(QString, key);
        QCOMPARE(shown(GeneralValidations::isNotEmpty(value)), expected(key));
    }

    void passwordValidator_data()
    {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::addColumn<QString>("key");
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // outside the BMP: two units
        QTest::newRow("absent") << std::optional<QString>() << "PasswordIsRequired";
        // An empty password gets the "required" message, not the one about length.
        QTest::newRow("empty") << std::optional<QString>(QString()) << "PasswordIsRequired";
        QTest::newRow("7 characters") << std::optional<QString>("abcdefg") << "PasswordMustbeAtLeast8Characters";
        QTest::newRow("8 characters") << std::optional<QString>("abcdefgh") << "";
        // Spaces count towards the length, and a password made of nothing else is accepted.
        QTest::newRow("8 spaces") << std::optional<QString>("        ") << "";
        // 6 + 2 = 8 units, so this passes although a person sees seven characters.
        QTest::newRow("6 letters and an emoji make 8 units") << std::optional<QString>("abcdef" + emoji) << "";
        // 5 + 2 = 7 units, one short of the limit.
        QTest::newRow("5 letters and an emoji make 7 units")
            << std::optional<QString>("abcde" + emoji) << "PasswordMustbeAtLeast8Characters";
        // Eight letters of one unit each. In UTF-8 they take 16 bytes, so this row alone would not
        // reveal a count in bytes; the emoji rows pin the unit down.
        QTest::newRow("Arabic letters, 8") << std::optional<QString>(QStringLiteral("كلمةسرية")) << "";
    }

    void passwordValidator()
    {
        QFETCH(std::optional<QString>, value);
        QFETCH(QString, key);
        QCOMPARE(shown(GeneralValidations::passwordValidator(value)), expected(key));
    }

    void confirmPasswordValidator_data()
    {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("key");
        // An empty confirmation is invalid without a message.
        QTest::newRow("absent") << std::optional<QString>() << "secret12" << "<empty>";
        // An error is returned, so the field is invalid, but its text is empty and there is
        // nothing to display.
        QTest::newRow("empty") << std::optional<QString>(QString()) << "secret12" << "<empty>";
        QTest::newRow("equal") << std::optional<QString>("secret12") << "secret12" << "";
        // The spaces are around the confirmation; the password itself has none, so this row says
        // nothing about trimming the password.
        QTest::newRow("surrounding spaces ignored") << std::optional<QString>("  secret12 ") << "secret12" << "";
        QTest::newRow("differs") << std::optional<QString>("secret13") << "secret12" << "passwordDoesntMatch";
        QTest::newRow("case matters") << std::optional<QString>("Secret12") << "secret12" << "passwordDoesntMatch";
    }

    void confirmPasswordValidator()
    {
        QFETCH(std::optional<QString>, value);
        QFETCH(QString, password);
        QFETCH(QString, key);
        // The confirmation may be absent, while the password it is compared with is a plain
        // string.
        const std::optional<QString> error = GeneralValidations::confirmPasswordValidator(value, password);
        QCOMPARE(shown(error), expected(key));
    }
};

LUMORA_TEST_MAIN(TestValidators)
#include "tst_validators.moc"
