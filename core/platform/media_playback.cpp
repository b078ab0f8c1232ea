#include "core/platform/media_playback.h"

#include <QLibrary>

#include <clocale>

namespace lumora {

namespace {

// The few entry points of libmpv's client API the check needs; the core
// does not link libmpv, whose dependencies would be mapped for the whole run.
struct MpvApi {
    void *(*create)();
    int (*setOptionString)(void *, const char *, const char *);
    int (*initialize)(void *);
    void (*terminateDestroy)(void *);
    const char *(*errorString)(int);
};

} // namespace

bool initMediaPlayback(QString *error)
{
    QLibrary library(QStringLiteral("mpv"), 2);
    if (!library.load()) {
        *error = library.errorString();
        return false;
    }
    MpvApi api{};
    const auto resolve = [&library, error](auto &entry, const char *name) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(library.resolve(name));
        if (!entry)
            *error = QStringLiteral("libmpv has no %1").arg(QLatin1String(name));
        return entry != nullptr;
    };
    if (!resolve(api.create, "mpv_create") || !resolve(api.setOptionString, "mpv_set_option_string")
        || !resolve(api.initialize, "mpv_initialize") || !resolve(api.terminateDestroy, "mpv_terminate_destroy")
        || !resolve(api.errorString, "mpv_error_string")) {
        library.unload();
        return false;
    }
    // libmpv refuses to start unless numbers are formatted the C way.
    std::setlocale(LC_NUMERIC, "C");
    bool ok = true;
    if (void *handle = api.create()) {
        api.setOptionString(handle, "vo", "null");
        api.setOptionString(handle, "ao", "null");
        const int rc = api.initialize(handle);
        api.terminateDestroy(handle);
        if (rc < 0) {
            *error = QString::fromUtf8(api.errorString(rc));
            ok = false;
        }
    } else {
        *error = QStringLiteral("mpv_create failed");
        ok = false;
    }
    // Unmapped again until the first lesson is played.
    library.unload();
    return ok;
}

} // namespace lumora
