/*
 * Reads a file in one go through QFile.
 */
#include "utils/FileHelper.h"

#include <QFile>

namespace utils {

bool FileHelper::open(const std::string& path, std::string& out)
{
    out.clear();
    QFile file(QString::fromLocal8Bit(path.data(), static_cast<int>(path.size())));
    if (path.empty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // The result of readAll cannot signal a failure, so the error state tells a broken read from
    // an empty file.
    if (file.error() != QFileDevice::NoError)
        return false;
    out.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

} // namespace utils
