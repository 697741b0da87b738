// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HttpReply.h"
#include "IncomingRequest.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The image files below one directory, as images-dir/unique-code/image-path. Only regular files
// whose canonical path lies inside the directory are served: dot segments, encoded separators,
// drive or stream colons and symbolic links that lead out are refused, and hidden entries (a
// name starting with ".") are not found. A file is sent from disk
// as it is read (any size), with Last-Modified and a strong ETag; a request naming the version it
// holds gets 304, and a Range asks for part of it (206), so a broken download can resume.
class ImageStore
{
public:
    explicit ImageStore(QString rootDirectory);

    struct Lookup
    {
        int status = 404;
        QString filePath; // the canonical path when status is 200
    };

    // encodedPath: the percent-encoded request path below "/images/".
    Lookup resolve(const QByteArray &encodedPath) const;
    // request: its conditional and Range headers.
    HttpReply serve(const QByteArray &encodedPath, const IncomingRequest &request = {}) const;

    QString rootDirectory() const { return m_root; }

private:
    static bool notModified(const IncomingRequest &request, const QByteArray &etag, const QDateTime &modified);

    QString m_root;
};
