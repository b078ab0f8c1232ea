import QtQuick
import Lumora
import Lumora.Widgets as W

// The free courses of the catalogue, in the same grid as my courses; each
// card opens the course videos route with a purchase built from the course.
Rectangle {
    id: page
    objectName: "desktopFreeCoursesScreen"
    color: AppThemes.scaffoldBackgroundColor

    readonly property var catalogue: Services.find("SharedCoursesController")

    // Opening the page retries only when nothing is held yet.
    Component.onCompleted: catalogue.openFreeCourses()

    W.CustomAppBar {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: "دورات مجانيه"
        centerTitle: true
    }

    W.LoadingAnimation {
        objectName: "freeCoursesLoading"
        anchors.centerIn: parent
        visible: page.catalogue.isLoading
    }

    CourseCardGrid {
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        visible: !page.catalogue.isLoading
        model: page.catalogue.freeCoursePurchases
    }
}
