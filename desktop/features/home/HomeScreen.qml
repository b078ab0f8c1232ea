// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Lumora
import Lumora.Widgets as W

// Page 0 of the shell: the courses banner and the three home cards.
Flickable {
    id: home
    objectName: "homeScreen"
    clip: true
    contentWidth: width
    contentHeight: content.height
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: content
        width: home.width
        bottomPadding: W.Units.h(24)
        spacing: W.Units.h(24)

        Rectangle {
            id: banner
            objectName: "homeBanner"
            width: parent.width
            height: W.Units.h(300)
            color: "#72A0C1"

            Column {
                anchors.left: parent.left
                anchors.leftMargin: W.Units.w(18)
                anchors.verticalCenter: parent.verticalCenter
                spacing: W.Units.h(12)

                W.CustomTextWidget {
                    label: "الدورات"
                    fontSize: 8
                    color: "#FFFFFFFF"
                }
                W.CustomButton {
                    objectName: "bannerContinue"
                    color: "#FFFFFFFF"
                    height: W.Units.h(48)
                    width: W.Units.w(50)
                    accessibleName: "متابعة"
                    content: W.CustomTextWidget {
                        label: "متابعة"
                        fontSize: 6
                    }
                    onPressed: ShellActions.openCourses()
                }
            }

            Image {
                anchors.right: parent.right
                anchors.rightMargin: W.Units.w(18)
                anchors.verticalCenter: parent.verticalCenter
                width: W.Units.w(120)
                height: Math.min(parent.height - 16, implicitHeight * width / Math.max(1, implicitWidth))
                fillMode: Image.PreserveAspectFit
                mirror: false
                smooth: true
                mipmap: true
                // Decoded at the width it is drawn, not the file's.
                sourceSize.width: Math.ceil(width)
                source: "qrc:/Lumora/assets/images/desktop_learning.png"
            }
        }

        // Wraps onto further lines when the window is narrow; the order stays.
        Flow {
            id: cards
            objectName: "homeCards"
            width: parent.width
            leftPadding: W.Units.w(18)
            rightPadding: W.Units.w(18)
            spacing: W.Units.w(10)

            HomeIconCard {
                objectName: "teachersCard"
                image: "qrc:/Lumora/assets/images/teachers.jpg"
                label: "معلمونا"
                onTapped: ShellActions.openInstructors()
            }
            HomeIconCard {
                objectName: "blogsCard"
                image: "qrc:/Lumora/assets/images/blogs.jpg"
                label: "الاخبار"
                onTapped: ShellActions.openBlogs()
            }
            HomeIconCard {
                objectName: "contactCard"
                image: "qrc:/Lumora/assets/images/contact_us.jpg"
                label: "اتصل بنا"
                onTapped: SheetLauncher.open(home, Pages.ContactSheet)
            }
        }
    }
}
