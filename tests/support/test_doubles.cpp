#include "tests/support/test_doubles.h"

#include <stdexcept>

namespace lumora::test {

QCoro::Task<QStringList> FakeConnectivity::checkConnectivity()
{
    if (failCheck)
        throw std::runtime_error("connectivity check failed");
    co_return kinds;
}

QCoro::Task<bool> FakeKeepAwake::enable(QString *reason)
{
    ++calls;
    if (!available)
        *reason = QStringLiteral("no screen saver service");
    co_return available;
}

} // namespace lumora::test
