// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl as Impl
import Lumora
import Lumora.Widgets as W

// The country screen, opened above the sign-in screen or the recovery
// sheet: search the supported countries, mark one, confirm it.
Item {
    id: page
    objectName: "countryScreen"

    property var routeArgument

    DCountryScreenState { id: countries }

    // Searched on every change, at once.
    TextHolder {
        id: searchHolder
        onTextChanged: countries.onSearchChanged(text)
    }

    Rectangle {
        anchors.fill: parent
        color: AppThemes.scaffoldBackgroundColor
    }

    W.CustomAppBar {
        id: bar
        objectName: "countryAppBar"
        anchors.top: parent.top
        width: parent.width
        title: "countryList"
        centerTitle: true
    }

    W.CustomFormField {
        id: search
        objectName: "countrySearch"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        focus: true
        hint: "searchByCountryName"
        maxLines: 1
        textHolder: searchHolder
        prefixIcon: "qrc:/Lumora/assets/svgs/auth/search.svg"
    }

    ListView {
        id: list
        objectName: "countryList"
        anchors.top: search.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        visible: count > 0
        model: countries.visibleCountries
        spacing: 0
        boundsBehavior: Flickable.StopAtBounds
        // Header, footer and delegates use this file's ids. qmllint 6.4
        // counts that as unqualified; the pragma that tells it otherwise
        // (ComponentBehavior: Bound) stops a 6.4 ListView from making its
        // header and footer.
        // qmllint disable unqualified
        // Room under the last card for the confirmation bar drawn over it.
        footer: Item { width: 1; height: countries.hasPendingCountry ? confirmBar.height : 0 }
        ScrollBar.vertical: ScrollBar {}

        delegate: Item {
            id: entry
            objectName: "countryCard_" + isoCode
            required property int index
            required property string name
            required property string arabicName
            required property string dialCode
            required property string isoCode
            required property bool pending

            width: ListView.view.width
            height: cardBox.height + 10

            // A card of elevation 2: 10 from the sides, 5 from its neighbours.
            Rectangle {
                anchors.fill: cardBox
                anchors.topMargin: 2
                anchors.bottomMargin: -2
                radius: cardBox.radius
                color: "#14000000"
            }
            Rectangle {
                id: cardBox
                x: 10
                y: 5
                width: entry.width - 20
                height: Math.max(W.Units.h(60), texts.implicitHeight + 24)
                radius: 4
                color: "#FFFFFFFF"
                border.width: 1
                border.color: "#0F000000"

                Column {
                    id: texts
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.right: mark.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter

                    W.CustomTextWidget {
                        objectName: "countryName"
                        width: parent.width
                        label: Localization.locale === "ar" ? entry.arabicName : entry.name
                        fontSize: 10
                    }
                    W.CustomTextWidget {
                        objectName: "countryDialCode"
                        width: parent.width
                        label: "+" + entry.dialCode
                        fontSize: 10
                    }
                }

                Rectangle {
                    id: mark
                    objectName: "pendingMark"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: W.Units.sp(9)
                    height: width
                    radius: width / 2
                    color: AppThemes.primary
                    visible: entry.pending
                    Impl.IconImage {
                        anchors.centerIn: parent
                        width: parent.width * 0.7
                        height: width
                        sourceSize.width: width
                        sourceSize.height: height
                        source: "qrc:/Lumora/assets/svgs/auth/check.svg"
                        color: "#FFFFFFFF"
                    }
                }

                Accessible.role: Accessible.CheckBox
                Accessible.name: Localization.locale === "ar" ? entry.arabicName : entry.name
                Accessible.checkable: true
                Accessible.checked: entry.pending
                Accessible.onPressAction: countries.tap(entry.index)

                // Each card a Tab stop, marked by the keys a press takes;
                // a card the Tab reaches scrolls into view.
                activeFocusOnTab: true
                Keys.onReturnPressed: countries.tap(entry.index)
                Keys.onEnterPressed: countries.tap(entry.index)
                Keys.onSpacePressed: countries.tap(entry.index)
                onActiveFocusChanged: if (activeFocus) list.positionViewAtIndex(entry.index, ListView.Contain)

                // No ripple: a tap only marks.
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: countries.tap(entry.index)
                }
                FocusRing {
                    cornerRadius: cardBox.radius
                    visible: cardBox.activeFocus
                }
            }
        }
        // qmllint enable unqualified
    }

    Column {
        id: emptyState
        objectName: "noCountries"
        anchors.centerIn: list
        visible: list.count === 0
        spacing: 10

        Impl.IconImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 60
            height: 60
            sourceSize.width: 60
            sourceSize.height: 60
            source: "qrc:/Lumora/assets/svgs/auth/search_off.svg"
            color: "#FFDCDCDC"
        }
        W.CustomTextWidget {
            anchors.horizontalCenter: parent.horizontalCenter
            label: "noMatchingCountriesFound"
            fontSize: 10
        }
    }

    // Over the lower end of the list, only while a country is marked.
    Item {
        id: confirmBar
        objectName: "confirmBar"
        anchors.bottom: parent.bottom
        width: parent.width
        height: confirmButton.height + 2 * W.Units.h(30)
        visible: countries.hasPendingCountry

        W.CustomButton {
            id: confirmButton
            objectName: "confirmSelection"
            anchors.centerIn: parent
            width: parent.width - 2 * W.Units.w(60)
            height: W.Units.h(50)
            radius: 10
            color: AppThemes.primary
            accessibleName: "confirmSelection"
            content: W.CustomTextWidget {
                label: "confirmSelection"
                fontSize: 10
                color: AppThemes.onSurface
            }
            onPressed: countries.confirmSelection()
        }
    }
}
