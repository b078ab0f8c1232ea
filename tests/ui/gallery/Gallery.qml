// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Window
import Lumora
import Lumora.Widgets as W

Window {
    id: window
    width: 1200
    height: 800
    visible: true
    color: AppThemes.scaffoldBackgroundColor
    title: "Lumora controls"

    onWidthChanged: DesignUnits.setWindowSize(width, height)
    onHeightChanged: DesignUnits.setWindowSize(width, height)
    Component.onCompleted: DesignUnits.setWindowSize(width, height)

    Item {
        id: root
        anchors.fill: parent
        LayoutMirroring.enabled: Localization.rightToLeft
        LayoutMirroring.childrenInherit: true

        TextHolder { id: phone; text: "79a1" }
        TextHolder { id: password }

        W.CustomAppBar {
            id: bar
            title: "الدورات المشتراة"
            actions: [
                W.CircleIconButton {
                    icon: "qrc:/Lumora/assets/svgs/bottom_navbar/profile.svg"
                    iconSize: 8
                    accessibleName: "profile"
                    onPressed: ToastUtils.showSuccess("تم الحفظ بنجاح")
                }
            ]
        }

        Flickable {
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentHeight: content.height + 40
            clip: true

            Column {
                id: content
                x: 20
                width: parent.width - 40
                spacing: 14

                Row {
                    spacing: 20
                    W.CustomTextWidget { label: "عرض متوسط افتراضي" }
                    W.CustomTextWidget { label: "عنوان كبير"; style: "titleLarge" }
                    W.CustomTextWidget { label: "Label small"; style: "labelSmall" }
                    W.CustomTextWidget { label: "أساسي ٨"; fontSize: 8; fontWeight: 500; color: AppThemes.primary }
                    W.CustomTextWidget { label: "تحته خط"; style: "bodyLarge"; decoration: "underline"; decorationColor: "red" }
                    W.CustomTextWidget { label: "مشطوب"; style: "bodyLarge"; decoration: "lineThrough" }
                }
                W.CustomTextWidget {
                    width: 380
                    label: "نص طويل جدا لا يتسع في المساحة المتاحة له فينتهي بعلامة الحذف في آخر السطر الواحد"
                    style: "bodyLarge"
                }
                W.CustomTextWidget {
                    width: 380
                    maxLines: 2
                    label: "نص طويل جدا لا يتسع في المساحة المتاحة له فيلتف على سطرين ثم ينتهي بعلامة الحذف في آخر السطر الثاني بعد ذلك"
                    style: "bodyLarge"
                }

                Row {
                    spacing: 16
                    W.CustomButton {
                        width: W.Units.w(60); height: W.Units.h(48); radius: 10
                        text: "تسجيل الدخول"
                        onPressed: ToastUtils.showError("auth.unauthorized")
                    }
                    W.CustomButton {
                        width: W.Units.w(60); height: W.Units.h(48); radius: 10
                        content: W.Loader {}
                        accessibleName: "loading"
                        onPressed: {}
                    }
                    W.CustomButton {
                        width: W.Units.w(60); height: W.Units.h(48); radius: 10
                        text: "معطل"
                    }
                    W.CustomButton {
                        height: W.Units.h(48); radius: 10
                        color: "#FFFFFFFF"; borderColor: AppThemes.primary
                        content: W.CustomTextWidget { label: "إطار"; color: AppThemes.primary; fontSize: 6 }
                        accessibleName: "outlined"
                        onPressed: ToastUtils.showError("رسالة خطأ من الخادم")
                    }
                    W.CircleIconButton {
                        icon: "qrc:/Lumora/assets/svgs/arrow_back.svg"
                        mirrorIcon: true
                        iconSize: 8
                        useSecondaryBorder: true
                        backgroundColor: AppThemes.primaryContainer
                        accessibleName: "back"
                        onPressed: {}
                    }
                }

                Row {
                    spacing: 30
                    W.TextWithTextField {
                        width: window.width * 0.35
                        label: "رقم الهاتف"
                        hint: "7XXXXXXX"
                        textHolder: phone
                        digitsOnly: true
                        radius: W.Units.r(4)
                        filled: true
                        validator: (t) => t.length === 0 ? "لا يمكن أن يكون فارغا" : null
                        suffix: W.CustomTextWidget { label: "🇯🇴"; fontSize: 10 }
                    }
                    W.TextWithTextField {
                        id: pw
                        width: window.width * 0.35
                        label: "كلمة المرور"
                        hint: "*********"
                        textHolder: password
                        obscure: true
                        radius: W.Units.r(4)
                        filled: true
                        validator: (t) => t.length < 8 ? "يجب أن تكون كلمة المرور 8 أحرف على الأقل" : null
                        Component.onCompleted: validate()
                    }
                }

                Row {
                    spacing: 20
                    W.CustomImage { width: 80; height: 80; url: "" }
                    W.CustomImage { width: 80; height: 80; url: "http://127.0.0.1:9/missing.png" }
                    W.CustomCachedImage { width: 80; height: 80; url: "" }
                    W.Loader { width: 60; height: 60 }
                    W.LoadingAnimation { color: AppThemes.primary }
                    W.CustomRichText { onTap: ToastUtils.showSuccess("resend") }
                }
            }
        }

        W.ToastOverlay {
            anchors.fill: parent
            z: 100
        }
        FocusReleaser {}
    }
}
