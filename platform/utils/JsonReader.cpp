/*
 * Looks values up by key and checks their type before converting them. A missing value gives the
 * default (an empty one for objects and arrays), while a wrong type calls fail(). JSON null is not
 * undefined, so it counts as a wrong type. Nothing here sets m_bOk back to true, so a caller can
 * read a whole file and test it once at the end.
 */
#include "utils/JsonReader.h"

#include <cmath>

namespace utils {

bool CJsonReader::readBool(const QJsonObject& obj, const char* key, bool def)
{
    const QJsonValue v = obj.value(QLatin1String(key));
    if (v.isUndefined())
        return def;
    if (!v.isBool()) {
        fail();
        return def;
    }
    return v.toBool();
}

int CJsonReader::readInt(const QJsonValue& v, int def)
{
    if (v.isUndefined())
        return def;
    const double d = v.toDouble(std::nan(""));
    // The range is tested before the cast, which is undefined for values an int cannot hold. 3.0
    // gives 3, while 3.5 and 2147483648 fail.
    if (!v.isDouble() || !(d >= -2147483648.0 && d <= 2147483647.0) || d != std::trunc(d)) {
        fail();
        return def;
    }
    return static_cast<int>(d);
}

double CJsonReader::readDouble(const QJsonObject& obj, const char* key, double def)
{
    const QJsonValue v = obj.value(QLatin1String(key));
    if (v.isUndefined())
        return def;
    const double d = v.toDouble(std::nan(""));
    if (!v.isDouble() || !std::isfinite(d)) {
        fail();
        return def;
    }
    return d;
}

QString CJsonReader::readString(const QJsonObject& obj, const char* key, const QString& def)
{
    const QJsonValue v = obj.value(QLatin1String(key));
    if (v.isUndefined())
        return def;
    if (!v.isString()) {
        fail();
        return def;
    }
    return v.toString();
}

std::string CJsonReader::readStdString(const QJsonObject& obj, const char* key, const std::string& def)
{
    // Settled first, so def comes back byte for byte, without a trip through QString.
    if (obj.value(QLatin1String(key)).isUndefined())
        return def;
    return readString(obj, key).toStdString();
}

QJsonObject CJsonReader::asObject(const QJsonValue& v)
{
    if (!v.isUndefined() && !v.isObject())
        fail();
    // A missing or mistyped value gives an empty object, from which further reads yield their
    // defaults.
    return v.toObject();
}

QJsonArray CJsonReader::readArray(const QJsonObject& obj, const char* key)
{
    const QJsonValue v = obj.value(QLatin1String(key));
    if (!v.isUndefined() && !v.isArray())
        fail();
    return v.toArray();
}

} // namespace utils
