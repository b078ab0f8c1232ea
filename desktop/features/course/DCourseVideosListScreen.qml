import QtQuick
import Lumora
import Lumora.Widgets as W

// The course player fills this page in with its feature; until then the
// page at least leads back to where the student came from.
Rectangle {
    objectName: "dCourseVideosListScreen"
    color: AppThemes.scaffoldBackgroundColor
    property var routeArgument

    W.CustomAppBar {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
    }
}
