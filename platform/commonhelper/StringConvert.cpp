/*
 * Decodes byte strings by explicit length, so a zero byte inside does not end the text.
 */
#include "commonhelper/StringConvert.h"

#include <QTextCodec>

namespace QY {

QString sToQs(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

QString sToQsGBK(const std::string& text)
{
    static QTextCodec* const codec = QTextCodec::codecForName("GBK");
    // Without a GBK codec in Qt, the system's local encoding is used.
    if (!codec)
        return QString::fromLocal8Bit(text.data(), static_cast<int>(text.size()));
    return codec->toUnicode(text.data(), static_cast<int>(text.size()));
}

} // namespace QY
