// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Download URLs of exam images below one image server base URL: the base URL's path segments,
// the unique code as one segment and the image name split at "/" and "\", each segment
// percent-encoded. The base URL is parsed once, for all the images of an import.
class ExamImageUrlBuilder
{
public:
    explicit ExamImageUrlBuilder(const QString &baseUrl);

    QUrl url(const QString &uniqueCode, const QString &imageName) const;

private:
    QUrl m_base;
    QByteArray m_basePath; // the encoded segments of the base URL, each with its leading "/"
};
