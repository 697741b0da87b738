#include "core/store/FileExistenceCache.h"

#include <QFileInfo>

bool FileExistenceCache::exists(const QString &file)
{
    const auto known = s_known.constFind(file);
    if (known != s_known.constEnd())
        return known.value();
    const bool present = QFileInfo(file).isFile();
    s_known.insert(file, present);
    return present;
}

void FileExistenceCache::reset()
{
    s_known.clear();
}
