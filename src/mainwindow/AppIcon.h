#pragma once

#include <QIcon>
#include <QImage>

// The program's icon: one 32 x 32 picture in 16 colours, shown by the main
// window and the About box.
class AppIcon {
public:
    static QImage Image();
    static QIcon Icon();
};
