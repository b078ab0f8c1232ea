// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The holder of a form field's text: the screen (or its controller) creates
// it, reads it and listens to it; CustomFormField keeps it in step with
// what the person types.
class TextHolder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    explicit TextHolder(QObject *parent = nullptr) : QObject(parent) {}

    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        emit textChanged(m_text);
    }
    Q_INVOKABLE void clear() { setText(QString()); }

signals:
    void textChanged(const QString &text);

private:
    QString m_text;
};

} // namespace lumora
