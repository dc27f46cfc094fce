// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/AccessibleRoles.h"

#include <QAbstractSlider>
#include <QAccessibleWidget>

#include "mainwindow/ColourSwatch.h"
#include "mainwindow/PictureBox.h"
#include "mainwindow/SelectorBar.h"
#include "mainwindow/frmMain.h"

namespace glyphoria::mainwindow {

namespace {

// A colour patch: a button that opens the colour chooser.
class SwatchInterface : public QAccessibleWidget {
public:
    explicit SwatchInterface(QWidget* swatch) : QAccessibleWidget(swatch, QAccessible::Button) {}

    // Replaces the base class's list of actions; doAction must answer to the same name.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // The cast is unchecked: it holds because Factory makes this interface only for the
        // ColourSwatch class name. Press emits the same signal as a mouse click.
        if (name == pressAction()) static_cast<ColourSwatch*>(widget())->Press();
    }
};

// The font and zoom bars: sliders, their value a screen reader can read and set.
class BarInterface : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit BarInterface(QWidget* bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

    // Qt finds the value methods below only through this call. The cast to the second base class
    // matters: that base lies at another address than the object's start, and a void pointer could
    // not be adjusted afterwards.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return Bar()->value(); }
    // QAbstractSlider keeps the value within its range and signals a change as it does for a move
    // of the bar.
    void setCurrentValue(const QVariant& value) override { Bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return Bar()->maximum(); }
    QVariant minimumValue() const override { return Bar()->minimum(); }
    QVariant minimumStepSize() const override { return Bar()->singleStep(); }

private:
    // Unchecked as well: it relies on Factory pairing this interface with SelectorBar, and on that
    // being a QAbstractSlider.
    QAbstractSlider* Bar() const { return static_cast<QAbstractSlider*>(widget()); }
};

// Qt calls this with an object's class name, then with those of its base classes, until some
// factory returns an interface, which Qt then owns.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    // The names come from the meta-objects, so they include the namespace and follow a renamed
    // class.
    if (className == QLatin1String(frmMain::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String(ColourSwatch::staticMetaObject.className()))
        return new SwatchInterface(widget);
    if (className == QLatin1String(PictureBox::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String(SelectorBar::staticMetaObject.className()))
        return new BarInterface(widget);
    // Null leaves all other classes to Qt's own interfaces.
    return nullptr;
}

}  // namespace

void AccessibleRoles::Install() {
    // Qt keeps the factories for the whole run; once is enough.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace glyphoria::mainwindow
