#pragma once

#include <QString>

namespace lumora {

// Checks that the video player's native side can be created: makes and
// frees one libmpv handle. Returns false with the reason otherwise.
bool initMediaPlayback(QString *error);

} // namespace lumora
