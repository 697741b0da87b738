// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/importer/AxoImageDownloader.h"

#include <QString>

// The pictures of an import taken from a folder instead of the image server: the file named by
// the last part of each picture's address (the picture's own name) is copied from the folder, as
// `quizmere-cli import --images-from DIR` and the designer's "Try in Quizmere" want. A picture
// that is not there fails as a download does; the copy is written whole or not at all.
class LocalPictureSource : public AxoImageDownloader
{
public:
    explicit LocalPictureSource(QString folder);

    QCoro::Task<QString> download(QUrl url, QString savePath, QString containingDirectory) override;

private:
    QString m_folder;
};
