#pragma once

#include <QObject>

namespace lumora {

// Base of every controller kept in the ServiceRegistry. The registry calls
// onInit() as soon as it creates or registers the instance, onReady() after
// the next frame has been drawn, and onClose() when it releases it.
class Controller : public QObject
{
    Q_OBJECT
public:
    explicit Controller(QObject *parent = nullptr) : QObject(parent) {}

    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}

    bool isClosed() const { return m_closed; }

private:
    friend class ServiceRegistry;
    bool m_closed = false;
};

} // namespace lumora
