// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "host/single_instance.h"

#include "core/utils/logging.h"

#include <QLocalSocket>
#include <QUrl>
#include <QtDebug>

namespace lumora {

// Lets a second launch pass its links to the running client over a named local socket, one link
// per line in UTF-8. Call handOver first and listen only when it returns false, because listen
// removes a socket name that is already taken. Each received line is delivered as a deep link.
SingleInstance::SingleInstance(const QString &name, QObject *parent)
    : DeepLinkSource(parent), m_name(name)
{
}

bool SingleInstance::handOver(const QStringList &links)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(500))
        return false;
    for (const QString &link : links)
        socket.write(link.toUtf8() + '\n');
    // An empty line, which the receiver skips; a launch without links still sends something.
    socket.write("\n");
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(m_name)) {
        // A crashed instance leaves its socket behind.
        QLocalServer::removeServer(m_name);
        if (!m_server.listen(m_name)) {
            qCInfo(lcStartup).noquote() << "Deep links unavailable:" << m_server.errorString();
            return false;
        }
    }
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // A line may arrive in pieces; the unfinished part stays buffered until its
                // newline comes.
                while (socket->canReadLine()) {
                    const QString line = QString::fromUtf8(socket->readLine()).trimmed();
                    if (!line.isEmpty())
                        deliver(QUrl(line));
                }
            });
        }
    });
    return true;
}

} // namespace lumora
