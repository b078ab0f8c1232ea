import QtQuick
import QtQuick.Templates as T
import Lumora
import Lumora.Widgets as W

// The application root: the route stack, laid out right to left for Arabic,
// with the one toast overlay above every page.
Item {
    id: appRoot
    objectName: "appRoot"

    LayoutMirroring.enabled: Localization.rightToLeft
    LayoutMirroring.childrenInherit: true

    // The pages; off the accessibility tree while a modal sheet or dialog
    // is open above them.
    ModalScope {
        objectName: "pageScope"
        anchors.fill: parent
        Accessible.role: Accessible.Pane

        // The template with the transitions of the Controls' stack: the
        // Controls and their style load with the first page that uses them,
        // not before the start gate's first frame.
        T.StackView {
            id: stack
            objectName: "routeStack"
            anchors.fill: parent
            focus: true

            popEnter: Transition {
                XAnimator { from: (stack.mirrored ? -1 : 1) * -stack.width; to: 0; duration: 400; easing.type: Easing.OutCubic }
            }
            popExit: Transition {
                XAnimator { from: 0; to: (stack.mirrored ? -1 : 1) * stack.width; duration: 400; easing.type: Easing.OutCubic }
            }
            pushEnter: Transition {
                XAnimator { from: (stack.mirrored ? -1 : 1) * stack.width; to: 0; duration: 400; easing.type: Easing.OutCubic }
            }
            pushExit: Transition {
                XAnimator { from: 0; to: (stack.mirrored ? -1 : 1) * -stack.width; duration: 400; easing.type: Easing.OutCubic }
            }
            replaceEnter: Transition {
                XAnimator { from: (stack.mirrored ? -1 : 1) * stack.width; to: 0; duration: 400; easing.type: Easing.OutCubic }
            }
            replaceExit: Transition {
                XAnimator { from: 0; to: (stack.mirrored ? -1 : 1) * -stack.width; duration: 400; easing.type: Easing.OutCubic }
            }

            Connections {
                target: Navigator
                function onReplaced(page, properties) { stack.replace(null, page, properties) }
                function onPushed(page, properties) { stack.push(page, properties) }
                function onPopped() { stack.pop() }
            }
        }
    }

    // Above every page: the one toast on screen.
    W.ToastOverlay {
        anchors.fill: parent
        z: 100
    }

    // A press outside the focused text field takes the focus from it.
    FocusReleaser {}

    Component.onCompleted: Navigator.goTo("/")
}
