#pragma once

#include <QObject>
#include <qcoro/qcorotask.h>

namespace lumora {

// Keeps the display awake for the whole run.
class KeepAwake : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Completes with false (and a reason) where the platform has no such
    // facility; the run goes on.
    virtual QCoro::Task<bool> enable(QString *reason) = 0;
};

} // namespace lumora
