#pragma once

#include "core/platform/connectivity.h"
#include "core/platform/keep_awake.h"

#include <QStringList>

namespace lumora::test {

// A connectivity facility whose kinds the test sets and changes.
class FakeConnectivity : public Connectivity
{
    Q_OBJECT
public:
    QStringList kinds{QStringLiteral("wifi")};
    bool failCheck = false;

    QCoro::Task<QStringList> checkConnectivity() override;
    void change(const QStringList &newKinds)
    {
        kinds = newKinds;
        emit connectivityChanged(kinds);
    }
};

class FakeKeepAwake : public KeepAwake
{
    Q_OBJECT
public:
    bool available = true;
    int calls = 0;
    QCoro::Task<bool> enable(QString *reason) override;
};

} // namespace lumora::test
