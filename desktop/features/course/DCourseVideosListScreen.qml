import QtQuick
import Lumora

// Filled in by its feature.
Item {
    property var routeArgument
}
