// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <qcoro/qcorotask.h>

namespace lumora {

class Connectivity;

// The question every remote data source asks before it calls the server.
class NetworkMixin
{
public:
    explicit NetworkMixin(Connectivity *connectivity) : m_connectivity(connectivity) {}

    // True unless the current connection kinds contain "none". A facility
    // that cannot answer does not block requests: the request itself will
    // tell.
    QCoro::Task<bool> isConnected() const;
    Connectivity *connectivity() const { return m_connectivity; }

private:
    Connectivity *m_connectivity;
};

} // namespace lumora
