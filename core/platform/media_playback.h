#pragma once

#include <QString>

namespace lumora {

// Checks that the video player's native side is present: libmpv with the
// client API the player needs and every library it depends on. Returns
// false with the reason otherwise.
bool initMediaPlayback(QString *error);

} // namespace lumora
