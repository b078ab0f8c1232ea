#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// HTML from the server made inert before Qt's rich text sees it: nothing in
// it may make the client fetch or read anything by itself. Images, style
// sheets, scripts, frames and forms go (with the contents of scripts, styles
// and titles); of the attributes only layout ones stay, and a link's href
// only when it is an http or https address. The text and the markup of
// paragraphs, emphasis, lists and tables are kept.
class HtmlSanitizer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QString sanitize(const QString &html);
    // The text of the sanitized HTML without its markup, as a screen reader
    // should read it.
    Q_INVOKABLE static QString plainText(const QString &html);
};

} // namespace lumora
