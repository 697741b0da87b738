// SPDX-License-Identifier: GPL-3.0-or-later
// Anchors the resource library; the resources themselves are added by CMake.
