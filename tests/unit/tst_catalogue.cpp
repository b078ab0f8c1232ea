// The course pages' layout rules.

#include "desktop/features/course/course_grid.h"

#include <QTest>

using namespace lumora;

class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void gridColumns_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qreal>("windowWidth");
        QTest::addColumn<int>("columns");
        QTest::newRow("one course, wide window") << 1 << 1920.0 << 1;
        QTest::newRow("two courses, wide window") << 2 << 1920.0 << 2;
        QTest::newRow("two courses, narrow window") << 2 << 950.0 << 2;
        QTest::newRow("three courses at 1401") << 3 << 1401.0 << 4;
        QTest::newRow("three courses at 1400") << 3 << 1400.0 << 3;
        QTest::newRow("many courses at 1400.5") << 12 << 1400.5 << 4;
        QTest::newRow("no course") << 0 << 1920.0 << 4;
    }
    void gridColumns()
    {
        QFETCH(int, count);
        QFETCH(qreal, windowWidth);
        QFETCH(int, columns);
        QCOMPARE(CourseGrid::columns(count, windowWidth), columns);
    }

    void entryCards_data()
    {
        QTest::addColumn<qreal>("contentWidth");
        QTest::addColumn<qreal>("imageHeight");
        QTest::addColumn<qreal>("spacing");
        QTest::newRow("1200 is not wide") << 1200.0 << 560.0 << 24.0;
        QTest::newRow("1201 is wide") << 1201.0 << 800.0 << 48.0;
        QTest::newRow("narrowest window") << 600.0 << 560.0 << 24.0;
    }
    void entryCards()
    {
        QFETCH(qreal, contentWidth);
        QFETCH(qreal, imageHeight);
        QFETCH(qreal, spacing);
        QCOMPARE(CourseGrid::catalogueImageHeight(contentWidth), imageHeight);
        QCOMPARE(CourseGrid::catalogueCardSpacing(contentWidth), spacing);
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
