pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Lumora
import Lumora.Widgets as W

// The chapters of the course, each a card that folds its lessons.
Item {
    id: sidebar
    objectName: "courseSidebar"

    property DPurchasedCourseVideosController controller
    property DCourseVideosScreenState screen

    readonly property bool loading: controller ? controller.isLoading : false
    readonly property int chapterCount: controller ? controller.chapters.count : 0

    W.LoadingAnimation {
        objectName: "sidebarLoading"
        anchors.centerIn: parent
        visible: sidebar.loading
    }

    W.CustomTextWidget {
        objectName: "noContentText"
        anchors.centerIn: parent
        visible: !sidebar.loading && sidebar.chapterCount === 0
        label: "No content available"
        fontSize: 5
        color: AppThemes.primary
    }

    ListView {
        id: chapterList
        objectName: "chapterList"
        anchors.fill: parent
        anchors.margins: W.Units.w(4)
        visible: !sidebar.loading && sidebar.chapterCount > 0
        clip: true
        spacing: 16
        // Room for the cards' shadows.
        topMargin: 8
        bottomMargin: 8
        model: sidebar.controller ? sidebar.controller.chapters : null
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        // Tab moves through the tiles inside the delegates.
        keyNavigationEnabled: false
        delegate: ChapterTile {
            width: chapterList.width
            controller: sidebar.controller
            screen: sidebar.screen
        }
    }
}
