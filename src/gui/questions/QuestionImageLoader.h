// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCache>
#include <QImage>
#include <QString>

// Decodes the pictures of question pages. Keeps the last pictures decoded, so a page rebuilt by
// a toggle, or shown again soon, does not decode its pictures again.
class QuestionImageLoader
{
public:
    QuestionImageLoader() = delete;

    static constexpr int cacheKilobytes = 48 * 1024;

    // The decoded picture, or a null image when the file cannot be read or decoded.
    static QImage load(const QString &file);
    // How many decodes were done so far; the benchmark and the tests count them.
    static quint64 decodeCount() { return s_decodes; }
    static void clear();

private:
    static QCache<QString, QImage> &cache();
    static inline quint64 s_decodes = 0;
};
