// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The C++ side of the common controls in Lumora.Widgets: the rules they
// follow live here, where tests reach them.
class ControlSupport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ControlSupport(QObject *parent = nullptr) : QObject(parent) {}

    // True when a handler (onX: ... or a Connections) is attached to the
    // signal `signalName` of `object`. Controls whose action is optional
    // (CustomButton.onPressed, CustomAppBar.onBack) use it to tell "absent"
    // from "given". Handlers attached later than the check are not seen.
    Q_INVOKABLE static bool hasHandler(QObject *object, const QString &signalName);

    // Where a key press moves the keyboard focus, for controls that move it
    // themselves: 1 forward (Tab), -1 back, 0 not at all. Shift+Tab comes
    // as Backtab from some platforms and as Tab with Shift from others
    // (and from QTest); both go back.
    Q_INVOKABLE static int tabStep(int key, int modifiers);

    // CustomTextWidget's style from its inputs ({fontSize, fontWeight,
    // color, decoration, decorationColor, decorationThickness, style};
    // undefined = absent) as {fontSize (font units), fontWeight, color,
    // decoration, decorationColor, decorationThickness, letterSpacing,
    // fontFamily}.
    Q_INVOKABLE QVariantMap buildTextStyle(const QJSValue &inputs) const;

    // CustomFormField's input filtering (see CustomFormField in
    // custom_form_field.h for the shapes of `inputFilters`).
    Q_INVOKABLE QString filterInput(const QString &text, const QString &previous, bool digitsOnly,
                                    const QJSValue &inputFilters) const;

    // The address CustomCachedImage loads: it is routed through the
    // disk-cached network manager (cached_image_network.h). Empty for
    // anything but http(s).
    Q_INVOKABLE QUrl cachedImageUrl(const QString &url) const;
};

} // namespace lumora
