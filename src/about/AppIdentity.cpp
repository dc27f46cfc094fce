#include "AppIdentity.h"

// The numbers come from the project's version in the top CMakeLists.txt.
QString AppIdentity::Title() { return QStringLiteral("Glyphoria"); }
int AppIdentity::Major() { return GLYPHORIA_VERSION_MAJOR; }
int AppIdentity::Minor() { return GLYPHORIA_VERSION_MINOR; }
int AppIdentity::Revision() { return GLYPHORIA_VERSION_REVISION; }

QString AppIdentity::VersionText() {
    return QStringLiteral("%1.%2.%3").arg(Major()).arg(Minor()).arg(Revision());
}
