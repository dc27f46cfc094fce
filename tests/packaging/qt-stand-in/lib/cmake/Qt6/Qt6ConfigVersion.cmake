# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
set(PACKAGE_VERSION 6.4.2)
set(PACKAGE_VERSION_COMPATIBLE TRUE)
