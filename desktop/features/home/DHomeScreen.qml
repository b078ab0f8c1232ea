import QtQuick
import Lumora
import Lumora.Widgets as W

// The signed-in window: the navigation bar on top and, below it, the page
// that DNavController's index names.
// No fill of its own: the window's background is the page colour (Main.qml).
Item {
    id: shell
    objectName: "dHomeScreen"

    property var routeArgument
    readonly property DNavController nav: Controllers.dNavController()

    DNavbar {
        id: navbar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: preferredHeight
        z: 1
    }

    Loader {
        id: body
        objectName: "shellBody"
        anchors.top: navbar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sourceComponent: {
            switch (shell.nav.page) {
            case DNavController.HomePage: return homePage
            case DNavController.NotificationsPage: return notificationsPage
            default: return textPage
            }
        }
    }

    Component {
        id: homePage
        HomeScreen {}
    }
    Component {
        id: notificationsPage
        DNotificationsWidget {}
    }
    Component {
        id: textPage
        Item {
            objectName: "shellTextPage"
            W.CustomTextWidget {
                objectName: "shellPageText"
                anchors.centerIn: parent
                label: Controllers.dNavController().pageText
            }
        }
    }
}
