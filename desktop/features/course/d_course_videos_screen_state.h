// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/single_course/content_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class DPurchasedCourseVideosController;
class DocumentDownload;

// What the course videos screen keeps while it is shown: its course (the
// route's PurchaseCourseModel), the download flag, and its rules: the
// start, a click on a lesson, the read mark and the document download.
class DCourseVideosScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's argument, a PurchaseCourseModel (or nothing).
    Q_PROPERTY(QVariant argument READ argument WRITE setArgument NOTIFY argumentChanged)
    Q_PROPERTY(QString courseId READ courseId NOTIFY argumentChanged)
    // The course's title, or "Course Content".
    Q_PROPERTY(QString title READ title NOTIFY argumentChanged)
    // The course's picture (its image, else its thumbnail), for the
    // desktop's player controls.
    Q_PROPERTY(QString courseImage READ courseImage NOTIFY argumentChanged)
    Q_PROPERTY(bool isDownloading READ isDownloading NOTIFY isDownloadingChanged)
public:
    // Looks up DPurchasedCourseVideosController.
    explicit DCourseVideosScreenState(QObject *parent = nullptr);
    ~DCourseVideosScreenState() override;

    QVariant argument() const { return m_argument; }
    void setArgument(const QVariant &argument);
    QString courseId() const;
    QString title() const;
    QString courseImage() const;
    bool isDownloading() const { return m_isDownloading; }

    // Fetches the content and, after every change of it, selects the first
    // playable lesson.
    Q_INVOKABLE void start();
    // A click on a lesson line: nothing while downloading; a document is
    // downloaded, any other item selected.
    Q_INVOKABLE void activate(int chapter, int row);
    // A click on a read mark: flips it at once and tells the server.
    Q_INVOKABLE void toggleRead(int chapter, int row);

    // The read-mark request's body for an item and its new mark.
    static boost::json::object toggleBody(const ContentItem &item, bool status);

    // The download of a document (address, title). No title: nothing.
    void downloadPdf(const QString &address, const std::optional<QString> &title);
    // The dialog after a download closed; `open` opens the file.
    Q_INVOKABLE void closeDownloadDialog(bool open);

    // How a downloaded file is opened: with the desktop's application unless
    // replaced (tests).
    void setFileOpener(std::function<void(const QUrl &)> opener);

signals:
    void argumentChanged();
    void isDownloadingChanged();
    // The dialog "تم تحميل الملف" for this path.
    void downloadSucceeded(const QString &path);
    // The message bar, with its whole text.
    void downloadFailed(const QString &message);

private slots:
    void onContentChanged();

private:
    std::optional<qint64> courseNumber() const;
    void setDownloading(bool downloading);
    void failDownload(const QString &error);

    QPointer<DPurchasedCourseVideosController> m_controller;
    QVariant m_argument;
    bool m_isDownloading = false;
    QPointer<DocumentDownload> m_download;
    QString m_downloadedPath;
    std::function<void(const QUrl &)> m_openFile;
};

} // namespace lumora
