#pragma once

#include "HttpReply.h"

#include <QByteArray>
#include <QString>

// The image files below one directory, as images-dir/unique-code/image-path. Only regular files
// whose canonical path lies inside the directory are served: dot segments, encoded separators,
// drive or stream colons and symbolic links that lead out are refused.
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
    HttpReply serve(const QByteArray &encodedPath) const;

    QString rootDirectory() const { return m_root; }

    static constexpr qint64 maxFileBytes = 64 * 1024 * 1024;

private:
    QString m_root;
};
