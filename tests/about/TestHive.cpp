// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "TestHive.h"

#include <vector>

namespace glyphoria::about {

// Turns the names into UTF-8 and copies the data byte for byte, so a text's ending zero must
// already be in it.
void TestHive::Set(const QString& keyPath, const QString& valueName, quint32 type,
                   const QByteArray& data) {
    Hive.SetValue(Registry::kLocalMachine, keyPath.toStdString(), valueName.toStdString(), type,
                  std::vector<unsigned char>(data.begin(), data.end()));
}

}  // namespace glyphoria::about
