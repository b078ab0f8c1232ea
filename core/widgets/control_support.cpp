// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/widgets/control_support.h"

#include "core/utils/logging.h"
#include "core/widgets/cached_image_network.h"
#include "core/widgets/custom_form_field.h"
#include "core/widgets/custom_text_widget.h"

#include <QColor>
#include <QMetaMethod>
#include <QtDebug>

#include <cmath>

namespace lumora {

namespace {

// QObject::receivers() is protected; a member pointer formed inside a
// subclass may be applied to any QObject. It also counts QML handlers.
struct ReceiverCount : QObject {
    // `signal` must have the form the SIGNAL() macro gives, code digit first, or receivers() finds
    // no match.
    static int of(const QObject *object, const char *signal)
    {
        return (object->*(&ReceiverCount::receivers))(signal);
    }
};

bool absent(const QJSValue &value) { return value.isUndefined() || value.isNull(); }

std::optional<QColor> colorOf(const QJSValue &value)
{
    if (absent(value))
        return std::nullopt;
    // A QML color property arrives as a QColor; anything else is read as text, such as "red" or
    // "#ff0000". A value that gives no valid colour is logged and treated as absent, so the style
    // falls back to its default.
    const QVariant variant = value.toVariant();
    QColor color;
    if (variant.metaType() == QMetaType::fromType<QColor>())
        color = variant.value<QColor>();
    else
        color = QColor::fromString(value.toString());
    if (!color.isValid()) {
        qCInfo(lcUi).noquote() << "CustomTextWidget: not a colour:" << value.toString().left(40);
        return std::nullopt;
    }
    return color;
}

// Accepts JavaScript numbers only: the string "12" counts as absent, and so do NaN and the
// infinities, which would otherwise get into the size arithmetic.
std::optional<qreal> numberOf(const QJSValue &value)
{
    if (!value.isNumber())
        return std::nullopt;
    const double number = value.toNumber();
    return std::isfinite(number) ? std::optional<qreal>(number) : std::nullopt;
}

} // namespace

// Finds the signal by bare name, then asks for its receivers by full signature. A null object or
// an unknown signal name gives false.
bool ControlSupport::hasHandler(QObject *object, const QString &signalName)
{
    if (!object)
        return false;
    const QMetaObject *meta = object->metaObject();
    const QByteArray name = signalName.toLatin1();
    // Starts at 0 and not at methodOffset(), so inherited signals are found too. The first signal
    // with the name decides.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal || method.name() != name)
            continue;
        // receivers() wants the signal code in front of the normalized signature, for example
        // "2pressed()" for a signal without arguments.
        const QByteArray signature = QByteArray::number(QSIGNAL_CODE) + method.methodSignature();
        return ReceiverCount::of(object, signature.constData()) > 0;
    }
    return false;
}

int ControlSupport::tabStep(int key, int modifiers)
{
    // Backtab goes back whatever the modifiers; Tab needs Shift for that. A key that is neither
    // gives 0, so the caller can leave it alone.
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier)))
        return -1;
    return key == Qt::Key_Tab ? 1 : 0;
}

// Reads each property into TextStyleInputs, lets CustomTextWidget resolve the style and packs the
// result for QML. A missing property reads as undefined and so stays absent; a bad value is
// treated the same way, so one wrong input does not spoil the others.
QVariantMap ControlSupport::buildTextStyle(const QJSValue &inputs) const
{
    TextStyleInputs in;
    in.fontSize = numberOf(inputs.property(QStringLiteral("fontSize")));
    // QML numbers are doubles, so the weight is rounded: 599.6 becomes 600. The range is enforced
    // later, in _buildTextStyle.
    if (auto weight = numberOf(inputs.property(QStringLiteral("fontWeight"))))
        in.fontWeight = int(std::lround(*weight));
    in.color = colorOf(inputs.property(QStringLiteral("color")));
    const QJSValue decoration = inputs.property(QStringLiteral("decoration"));
    // An unknown name leaves the default, no decoration.
    if (!absent(decoration)) {
        const QString name = decoration.toString();
        if (auto value = CustomTextWidget::decorationFromName(name))
            in.decoration = *value;
        else
            qCInfo(lcUi).noquote() << "CustomTextWidget: unknown decoration" << name.left(40);
    }
    in.decorationColor = colorOf(inputs.property(QStringLiteral("decorationColor")));
    in.decorationThickness = numberOf(inputs.property(QStringLiteral("decorationThickness")));
    const QJSValue style = inputs.property(QStringLiteral("style"));
    // An empty style name counts as absent and is not logged.
    if (!absent(style) && !style.toString().isEmpty()) {
        in.style = textThemeStyleFromName(style.toString());
        if (!in.style)
            qCInfo(lcUi).noquote() << "CustomTextWidget: unknown style" << style.toString().left(40);
    }

    const TextStyle out = CustomTextWidget::_buildTextStyle(in);
    // The keys are what QML reads, so they must change together with it. The decoration goes out
    // under its one output name: "line-through" comes back as "lineThrough".
    return {
        {QStringLiteral("fontSize"), out.fontSize},
        {QStringLiteral("fontWeight"), out.fontWeight},
        {QStringLiteral("color"), out.color},
        {QStringLiteral("decoration"), CustomTextWidget::decorationName(out.decoration)},
        {QStringLiteral("decorationColor"), out.decorationColor},
        {QStringLiteral("decorationThickness"), out.decorationThickness},
        {QStringLiteral("letterSpacing"), out.letterSpacing},
        {QStringLiteral("fontFamily"), out.fontFamily},
    };
}

QString ControlSupport::filterInput(const QString &text, const QString &previous, bool digitsOnly,
                                    const QJSValue &inputFilters) const
{
    // The filter list is read from QML again on each call, so a changed list takes effect at the
    // next edit.
    return CustomFormField::applyInputFilters(text, previous, digitsOnly,
                                              CustomFormField::filtersFromJs(inputFilters));
}

QUrl ControlSupport::cachedImageUrl(const QString &url) const
{
    // Text without a scheme, such as a relative path, gives an empty URL.
    return CachedImageNetwork::markForDiskCache(QUrl(url));
}

} // namespace lumora
