// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCache>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QString>

#include <atomic>

// Decodes the pictures of question pages. Keeps the last pictures decoded, so a page rebuilt by
// a toggle, or shown again soon, does not decode its pictures again. The pictures of the pages
// next to the shown one can be decoded ahead on a worker thread (prefetch); a page shown before
// its picture is ready waits for that decoding instead of starting another.
// Used from the UI thread only; only the decoding itself runs elsewhere.
class QuestionImageLoader
{
public:
    QuestionImageLoader() = delete;

    static constexpr int cacheKilobytes = 48 * 1024;
    // At most this many pictures are decoded ahead at once; further requests are dropped.
    static constexpr int maxPending = 4;

    // The decoded picture, or a null image when the file cannot be read or decoded.
    static QImage load(const QString &file);
    // Starts decoding the picture on a worker thread unless it is kept or on its way already.
    static void prefetch(const QString &file);
    // How many decodes were done so far (ahead or not); the benchmark and the tests count them.
    static quint64 decodeCount() { return s_decodes.load(std::memory_order_relaxed); }
    // How many pictures are being decoded ahead and not yet taken.
    static qsizetype pendingCount() { return pending().size(); }
    // Waits until every decoding ahead has ended (the pictures stay ready to be taken).
    static void waitForPrefetches();
    // Waits for the decodings ahead, then forgets every picture.
    static void clear();

private:
    static QImage decode(const QString &file);
    static void keep(const QString &file, const QImage &image);
    static void collectFinished();
    static QCache<QString, QImage> &cache();
    static QHash<QString, QFuture<QImage>> &pending();
    static inline std::atomic<quint64> s_decodes = 0;
};
