// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The start gate's logo must not make the renderer build its shared atlas
// for the first frame, and ids must not reach outside the resources.
#include "core/widgets/standalone_images.h"
#include "tests/support/test_main.h"

#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickTextureFactory>
#include <QQuickWindow>
#include <QSGTexture>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace lumora;

class TestStandaloneImages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Textures are made on the thread that calls, so the test can hold them.
        qputenv("QSG_RENDER_LOOP", "basic");
        // The atlas the application's window gets, whatever this window's size.
        qputenv("QSG_ATLAS_WIDTH", "2048");
        qputenv("QSG_ATLAS_HEIGHT", "1024");
    }

    void idsStayInsideTheResources_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("path");
        QTest::newRow("logo") << "assets/images/app_logo.png" << ":/Lumora/assets/images/app_logo.png";
        QTest::newRow("dot segments inside") << "assets/./x/../images/a.png" << ":/Lumora/assets/images/a.png";
        QTest::newRow("parent") << "../secret.png" << "";
        QTest::newRow("parent after a folder") << "assets/../../other/a.png" << "";
        QTest::newRow("absolute stays inside") << "/etc/passwd" << ":/Lumora/etc/passwd";
    }
    void idsStayInsideTheResources()
    {
        QFETCH(QString, id);
        QFETCH(QString, path);
        QCOMPARE(StandaloneImages::resourcePath(id), path);
    }

    // Decoded ahead on a worker: the same picture as read on the spot.
    void preloadedPictureIsThePicture()
    {
        QQmlEngine engine;
        StandaloneImages::install(engine);
        auto *provider = static_cast<QQuickImageProvider *>(engine.imageProvider(StandaloneImages::providerId));
        StandaloneImages::preload(QStringLiteral("../outside.png")); // ignored
        StandaloneImages::preload(QStringLiteral("assets/images/app_logo.png"));
        QSize size;
        std::unique_ptr<QQuickTextureFactory> factory(
            provider->requestTexture(QStringLiteral("assets/images/app_logo.png"), &size, QSize()));
        QVERIFY(factory);
        const QImage expected =
            QImage(QStringLiteral(":/Lumora/assets/images/app_logo.png")).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        QCOMPARE(factory->image(), expected);
        QCOMPARE(size, expected.size());
        // Taken once: asked again, it is read again, the same.
        std::unique_ptr<QQuickTextureFactory> again(
            provider->requestTexture(QStringLiteral("assets/images/app_logo.png"), &size, QSize()));
        QCOMPARE(again->image(), expected);
    }

    void logoGetsATextureOfItsOwn()
    {
        QQmlEngine engine;
        StandaloneImages::install(engine);
        auto *provider = static_cast<QQuickImageProvider *>(engine.imageProvider(StandaloneImages::providerId));
        QVERIFY(provider);
        QCOMPARE(provider->imageType(), QQuickImageProvider::Texture);

        QQuickWindow window;
        window.resize(400, 300);
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(swapped.count() > 0);

        QSize size;
        std::unique_ptr<QQuickTextureFactory> factory(
            provider->requestTexture(QStringLiteral("assets/images/app_logo.png"), &size, QSize()));
        QVERIFY(factory);
        QCOMPARE(size, QSize(512, 512));
        std::unique_ptr<QSGTexture> texture(factory->createTexture(&window));
        QVERIFY(texture);
        QVERIFY(!texture->isAtlasTexture());
        QCOMPARE(texture->textureSize(), QSize(512, 512));

        // The same picture through the default path lands in the atlas: the
        // check above is not true of every texture.
        std::unique_ptr<QQuickTextureFactory> atlased(QQuickTextureFactory::textureFactoryForImage(factory->image()));
        std::unique_ptr<QSGTexture> shared(atlased->createTexture(&window));
        QVERIFY(shared && shared->isAtlasTexture());

        QVERIFY(!provider->requestTexture(QStringLiteral("../outside.png"), &size, QSize()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot read the picture"));
        QVERIFY(!provider->requestTexture(QStringLiteral("assets/images/missing.png"), &size, QSize()));
    }
};

LUMORA_TEST_MAIN(TestStandaloneImages)
#include "tst_standalone_images.moc"
