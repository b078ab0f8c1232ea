#include "core/platform/media_playback.h"

#include <clocale>
#include <mpv/client.h>

namespace lumora {

bool initMediaPlayback(QString *error)
{
    // libmpv refuses to start unless numbers are formatted the C way.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *handle = mpv_create();
    if (!handle) {
        *error = QStringLiteral("mpv_create failed");
        return false;
    }
    mpv_set_option_string(handle, "vo", "null");
    mpv_set_option_string(handle, "ao", "null");
    const int rc = mpv_initialize(handle);
    mpv_terminate_destroy(handle);
    if (rc < 0) {
        *error = QString::fromUtf8(mpv_error_string(rc));
        return false;
    }
    return true;
}

} // namespace lumora
