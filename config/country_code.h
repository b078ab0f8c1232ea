#pragma once

#include <QString>

namespace lumora {

// A country's telephone code as sign-in and the application flags use it.
struct CountryCode {
    QString dialCode;

    bool operator==(const CountryCode &) const = default;
};

} // namespace lumora
