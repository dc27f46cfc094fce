// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QByteArray>
#include <QString>

#include "about/MemoryRegistry.h"

namespace glyphoria::about {

// A hive for one test, filled below HKEY_LOCAL_MACHINE with Qt texts.
class TestHive {
public:
    void Set(const QString& keyPath, const QString& valueName, quint32 type,
             const QByteArray& data);

    MemoryRegistry Hive;
};

}  // namespace glyphoria::about
