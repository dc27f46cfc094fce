// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>

namespace glyphoria {

// The file types a picture is saved as: BMP (24-bit, opaque, the program's
// own type) and PNG (with transparency when asked for).
namespace PictureFormat {
enum Type { kBmp, kPng };

// The resolution every picture file states, 72 dots an inch: the same
// whichever front end and writer makes it (Qt's writer would otherwise store
// the screen's, which the command line does not have).
inline constexpr int kPixelsPerMetre = 2835;

// The type a file name asks for by its extension (any letter case), or
// `otherwise` when it has neither ".bmp" nor ".png".
Type FromFileName(const QString& path, Type otherwise = kBmp);
// The type of the Save dialog's filter pair (1: Bitmap, 2: PNG image).
Type FromFilterIndex(int filterIndex);
// Only PNG files keep an alpha channel.
inline bool KeepsTransparency(Type type) { return type == kPng; }
}  // namespace PictureFormat

}  // namespace glyphoria
