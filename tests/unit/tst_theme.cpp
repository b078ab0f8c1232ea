// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Theme, text styles, colour parsing and design units.
#include "config/app_themes.h"
#include "core/utils/color_utils.h"
#include "core/utils/design_units.h"
#include "core/utils/responsive.h"
#include "core/utils/ui_constants.h"
#include "core/widgets/control_support.h"
#include "core/widgets/custom_text_widget.h"
#include "tests/support/test_main.h"

#include <QJSEngine>
#include <QtTest>

using namespace lumora;

// Runs table-driven checks of colour parsing, text styles and size scaling. Each _data slot fills
// rows that Qt Test hands one at a time to the slot of the same name, which fetches the columns by
// name; registering TextStyleInputs as a metatype lets it travel as such a column. The scaling
// tests share the DesignUnits instance and leave their window size behind, so each sets the size
// before it reads. The slot for UIConstants also needs the first read of those constants in the
// process to be its own.
Q_DECLARE_METATYPE(lumora::TextStyleInputs)

namespace {
const QColor kPrimary = QColor::fromRgba(0xFF762D51);
const QColor kGrey = QColor::fromRgba(0xFF868686);
// The leading byte is alpha, here 0xDD or 221 of 255, so this colour is not opaque and a
// comparison that dropped alpha would lose part of the check.
const QColor kDark = QColor::fromRgba(0xDD000000);
} // namespace

class TstTheme : public QObject
{
    Q_OBJECT

private slots:
    void colorFromRgbString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("rgb()") << "rgb(255, 0, 0)" << QColor(255, 0, 0);
        QTest::newRow("bare triple") << "255, 0, 0" << QColor(255, 0, 0);
        QTest::newRow("three channels") << "rgb(0, 128, 255)" << QColor(0, 128, 255);
        QTest::newRow("empty -> primary") << "" << kPrimary;
        // A channel keeps its low eight bits and is not clamped: 300 - 256 = 44.
        QTest::newRow("300 wraps to 44") << "rgb(300,0,0)" << QColor(44, 0, 0);
        // The low byte of -1 is all ones, giving 255, and 256 leaves 0.
        QTest::newRow("negative keeps low bits") << "-1, 0, 256" << QColor(255, 0, 0);
        // The 0.5 is no integer, yet it neither spoils the text nor becomes alpha.
        QTest::newRow("fourth part ignored") << "1, 2, 3, 0.5" << QColor(1, 2, 3);
        QTest::newRow("spaces around") << "  rgb( 10 ,20,  30 ) " << QColor(10, 20, 30);
        // Left open: any text that is not three integers gives the primary.
        QTest::newRow("hex") << "#FF0000" << kPrimary;
        // Same numbers as the row with the ignored fourth part; the prefix alone turns the result
        // into the primary.
        QTest::newRow("rgba form") << "rgba(1, 2, 3, 0.5)" << kPrimary;
        QTest::newRow("two parts") << "1, 2" << kPrimary;
        QTest::newRow("empty part") << "1,,3" << kPrimary;
        QTest::newRow("fraction") << "1.5, 2, 3" << kPrimary;
        QTest::newRow("words") << "red, green, blue" << kPrimary;
        // Twenty digits do not fit in 64 bits. Such a part counts as no integer, unlike 300, which
        // is read and then wrapped.
        QTest::newRow("overflowing integer") << "99999999999999999999, 0, 0" << kPrimary;
    }
    void colorFromRgbString()
    {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        const QColor color = ColorUtils::getColorFromRGBString(text);
        // Packed 8-bit values are compared because QColor's own equality also looks at the colour
        // spec and its 16-bit channels.
        QCOMPARE(color.rgba(), expected.rgba());
        QCOMPARE(color.alpha(), 255);
    }

    void buildTextStyle_data()
    {
        QTest::addColumn<TextStyleInputs>("inputs");
        // Qt Test requires the streamed type to match the column, which is why the sizes below are
        // written 16.0 and not 16.
        QTest::addColumn<qreal>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QColor>("color");

        QTest::newRow("no inputs: display medium") << TextStyleInputs{} << 16.0 << 700 << kGrey;
        {
            TextStyleInputs in;
            in.fontSize = 8;
            in.fontWeight = 500;
            in.color = kPrimary;
            QTest::newRow("size, weight, colour given") << in << 8.0 << 500 << kPrimary;
        }
        {
            // By itself titleLarge gives 16, 500 and the dark colour, as the table below shows.
            // With a size given, weight and colour are instead those of the row without inputs,
            // 700 and grey.
            TextStyleInputs in;
            in.fontSize = 6;
            in.style = TextThemeStyleEnum::titleLarge;
            QTest::newRow("a size ignores the role") << in << 6.0 << 700 << kGrey;
        }
        {
            // Without a size the role supplies the base, and a given weight replaces just that
            // part: size 6 and grey stay, 400 becomes 500.
            TextStyleInputs in;
            in.style = TextThemeStyleEnum::labelSmall;
            in.fontWeight = 500;
            QTest::newRow("role + weight") << in << 6.0 << 500 << kGrey;
        }
        // Each role by its name.
        const struct { TextThemeStyleEnum style; qreal size; int weight; QColor color; } roles[] = {
            {TextThemeStyleEnum::labelSmall, 6, 400, kGrey},
            {TextThemeStyleEnum::labelMedium, 9, 400, kGrey},
            {TextThemeStyleEnum::labelLarge, 10, 400, kGrey},
            {TextThemeStyleEnum::bodySmall, 11, 400, kGrey},
            {TextThemeStyleEnum::bodyMedium, 12, 400, kDark},
            {TextThemeStyleEnum::bodyLarge, 13, 400, kDark},
            {TextThemeStyleEnum::titleSmall, 14, 400, kGrey},
            {TextThemeStyleEnum::titleMedium, 15, 400, kGrey},
            {TextThemeStyleEnum::titleLarge, 16, 500, kDark},
            {TextThemeStyleEnum::headlineSmall, 17, 600, kDark},
            {TextThemeStyleEnum::headlineMedium, 22, 700, kDark},
            {TextThemeStyleEnum::headlineLarge, 28, 600, kDark},
            {TextThemeStyleEnum::displayLarge, 18, 600, kDark},
        };
        // Nothing but the style is set, so size, weight and colour must all come from the role.
        for (const auto &role : roles) {
            TextStyleInputs in;
            in.style = role.style;
            QTest::newRow(qPrintable(textThemeStyleName(role.style))) << in << role.size << role.weight << role.color;
        }
    }
    void buildTextStyle()
    {
        QFETCH(TextStyleInputs, inputs);
        QFETCH(qreal, size);
        QFETCH(int, weight);
        QFETCH(QColor, color);
        const TextStyle style = CustomTextWidget::_buildTextStyle(inputs);
        QCOMPARE(style.fontSize, size);
        QCOMPARE(style.fontWeight, weight);
        QCOMPARE(style.color.rgba(), color.rgba());
        QCOMPARE(style.fontFamily, QStringLiteral("Cairo"));
        // QCOMPARE is relative for doubles, so against 0.0 nothing but an exact zero passes.
        QCOMPARE(style.letterSpacing, 0.0);
    }

    void textDecoration()
    {
        // These inputs are reused and added to, so each later build also sees what was set before
        // it.
        TextStyleInputs in;
        TextStyle style = CustomTextWidget::_buildTextStyle(in);
        QCOMPARE(style.decoration, TextDecoration::none);
        QCOMPARE(style.decorationThickness, 1.5);

        // Drawn in the text colour unless a decoration colour is given.
        in.decoration = TextDecoration::underline;
        in.color = QColor(Qt::blue);
        style = CustomTextWidget::_buildTextStyle(in);
        QCOMPARE(style.decorationColor, QColor(Qt::blue));
        // The text colour is still blue here, so a red result shows that the decoration colour
        // wins over it.
        in.decorationColor = QColor(Qt::red);
        in.decorationThickness = 3;
        style = CustomTextWidget::_buildTextStyle(in);
        QCOMPARE(style.decorationColor, QColor(Qt::red));
        QCOMPARE(style.decorationThickness, 3.0);
    }

    // What QML hands over: undefined means absent, names for roles.
    void textStyleFromQml_data()
    {
        // Holds JavaScript source; the outer parentheses in the rows make the braces an object
        // literal and not a block.
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("decoration");
        QTest::newRow("all undefined")
            << "({fontSize: undefined, fontWeight: undefined, color: undefined, style: ''})"
            << 16.0 << 700 << kGrey << "none";
        // Size 22 and weight 700 come from the role, while the colour text replaces the role's
        // dark colour.
        QTest::newRow("role by name, colour text")
            << "({style: 'headlineMedium', color: '#ff0000', decoration: 'lineThrough'})"
            << 22.0 << 700 << QColor(Qt::red) << "lineThrough";
        QTest::newRow("unknown names fall back")
            << "({style: 'huge', decoration: 'wavy', color: 'not a colour'})" << 16.0 << 700 << kGrey << "none";
        QTest::newRow("null and NaN are absent")
            << "({fontSize: NaN, fontWeight: null, style: null})" << 16.0 << 700 << kGrey << "none";
    }
    void textStyleFromQml()
    {
        QFETCH(QString, inputs);
        QFETCH(qreal, size);
        QFETCH(int, weight);
        QFETCH(QColor, color);
        QFETCH(QString, decoration);
        // The evaluated value belongs to this engine, so the engine has to live until the style is
        // built.
        QJSEngine engine;
        const QVariantMap style = ControlSupport().buildTextStyle(engine.evaluate(inputs));
        // A missing key would read as 0 here and fail, since no row expects a size of 0.
        QCOMPARE(style.value("fontSize").toReal(), size);
        QCOMPARE(style.value("fontWeight").toInt(), weight);
        QCOMPARE(style.value("color").value<QColor>().rgba(), color.rgba());
        QCOMPARE(style.value("decoration").toString(), decoration);
    }

    void designUnits()
    {
        DesignUnits &units = DesignUnits::instance();
        units.setWindowSize(950, 750);
        const qreal w = units.w(10), sp = units.sp(10), h = units.h(10);
        // The design is 375 wide and 812 high. At 950 by 750 the factors are about 2.53 and 0.92,
        // so 10 units become about 25.3 across and 9.2 down.
        QCOMPARE(w, 10 * 950 / 375.0);
        QCOMPARE(h, 10 * 750 / 812.0);

        units.setWindowSize(1900, 750);
        // Only the width has doubled: w and sp double with it, so text size follows the width,
        // while h stays as it was.
        QCOMPARE(units.w(10), 2 * w);
        QCOMPARE(units.sp(10), 2 * sp);
        QCOMPARE(units.h(10), h);
        QCOMPARE(units.r(10), units.h(10)); // the smaller factor

        // Height units never drop below their value at 700 pixels.
        units.setWindowSize(1900, 500);
        // Asking for 812 units returns the height in use itself, since 812 * H / 812 = H. A window
        // of 500 is therefore counted as 700.
        QCOMPARE(units.h(812), 700.0);
        units.setWindowSize(1900, 1624);
        // There is no matching cap at 1624, where the height factor is a plain 2.
        QCOMPARE(units.h(812), 1624.0);
    }

    void responsiveIsTablet()
    {
        // 599 and 600 stand on either side of the limit, and 600 already counts as a tablet. The
        // height is the same in both, so the width decides.
        DesignUnits::instance().setWindowSize(599, 750);
        QVERIFY(!Responsive::isTablet());
        DesignUnits::instance().setWindowSize(600, 750);
        QVERIFY(Responsive::isTablet());
    }

    // Any earlier read of UIConstants in this process would fix the values at another window size
    // and break the first comparisons, so tests added before this one must not touch them.
    void uiConstantsComputedOnceAtFirstUse()
    {
        DesignUnits::instance().setWindowSize(750, 812);
        QCOMPARE(UIConstants::horizontalPaddingValue(), 36.0);
        // QMarginsF takes left, top, right, bottom. The window gives a width factor of 2 and a
        // height factor of 1.
        QCOMPARE(UIConstants::mobileBodyPadding(), QMarginsF(36, 20, 36, 40));
        QCOMPARE(UIConstants::horizontalPadding(), QMarginsF(36, 0, 36, 0));
        // Both factors double, to 4 and 2, yet the values below must stay what the first read made
        // them.
        DesignUnits::instance().setWindowSize(1500, 1624);
        QCOMPARE(UIConstants::horizontalPaddingValue(), 36.0);
        QCOMPARE(UIConstants::mobileBodyPadding(), QMarginsF(36, 20, 36, 40));
    }
};

LUMORA_TEST_GUILESS_MAIN(TstTheme)
#include "tst_theme.moc"
