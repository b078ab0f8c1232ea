pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl as Impl
import Lumora
import Lumora.Widgets as W

// One chapter: a white card whose header folds or unfolds its lessons. The
// folded state lives in the chapter's record, so it survives rebuilds.
Item {
    id: tile
    objectName: "chapterTile"

    required property int index
    required property string title
    required property bool isExpanded
    required property CourseLessonsModel lessons
    property DPurchasedCourseVideosController controller
    property DCourseVideosScreenState screen

    implicitHeight: card.height

    function toggle() {
        if (tile.controller)
            tile.controller.setChapterExpanded(tile.index, !tile.isExpanded)
    }

    CardShadow {
        target: card
        radius: card.radius
        offsetY: 6
        blur: 24
        shadowColor: Qt.rgba(0, 0, 0, 0.12)
    }
    Rectangle {
        id: card
        width: parent.width
        height: column.height
        radius: 10
        color: "#FFFFFFFF"

        Column {
            id: column
            width: parent.width

            T.AbstractButton {
                id: header
                objectName: "chapterHeader"
                width: parent.width
                height: Math.max(48, titleText.implicitHeight + 24)
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true

                Accessible.role: Accessible.Button
                Accessible.name: tile.title
                Accessible.onPressAction: tile.toggle()
                Keys.onReturnPressed: tile.toggle()
                Keys.onEnterPressed: tile.toggle()
                onClicked: tile.toggle()

                HoverHandler { cursorShape: Qt.PointingHandCursor }

                background: Rectangle {
                    radius: 10
                    color: AppThemes.primary
                    opacity: header.pressed ? 0.08 : header.hovered ? 0.04 : 0
                }
                // The content as a plain child: the header has no padding.
                Item {
                    anchors.fill: parent
                    W.CustomTextWidget {
                        id: titleText
                        objectName: "chapterTitle"
                        anchors.left: parent.left
                        anchors.right: chevron.left
                        anchors.leftMargin: 16
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        label: tile.title
                        maxLines: 2
                        fontSize: 8
                        fontWeight: 500
                        color: AppThemes.primary
                    }
                    Impl.IconImage {
                        id: chevron
                        objectName: tile.isExpanded ? "chevronUp" : "chevronDown"
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        source: tile.isExpanded ? "qrc:/Lumora/assets/svgs/icons/chevron_up.svg"
                                                : "qrc:/Lumora/assets/svgs/icons/chevron_down.svg"
                        sourceSize.width: 24
                        sourceSize.height: 24
                        width: 24
                        height: 24
                        color: AppThemes.primary
                    }
                }
                FocusRing { visible: header.visualFocus }
            }

            Column {
                id: lessonColumn
                objectName: "lessonList"
                visible: tile.isExpanded
                width: parent.width
                padding: 12
                topPadding: 0
                spacing: 8
                Repeater {
                    model: tile.isExpanded ? tile.lessons : null
                    delegate: LessonLine {
                        width: lessonColumn.width - lessonColumn.leftPadding - lessonColumn.rightPadding
                        lessons: tile.lessons
                        chapter: tile.index
                        screen: tile.screen
                    }
                }
            }
        }
    }
}
