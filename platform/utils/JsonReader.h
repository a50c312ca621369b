#pragma once
// Typed reads of a JSON object for the libraries' data files. A value of the
// wrong type clears m_bOk (the caller then refuses the whole file); a missing
// value gives the default.

#include "utils/WnPlatformExport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <string>

namespace utils {

class WNPLATFORM_EXPORT CJsonReader
{
public:
    bool m_bOk = true;

    bool readBool(const QJsonObject& obj, const char* key, bool def);
    int readInt(const QJsonValue& v, int def);
    int readInt(const QJsonObject& obj, const char* key, int def) { return readInt(obj.value(QLatin1String(key)), def); }
    // A finite number.
    double readDouble(const QJsonObject& obj, const char* key, double def);
    QString readString(const QJsonObject& obj, const char* key, const QString& def = QString());
    // The text's UTF-8 bytes.
    std::string readStdString(const QJsonObject& obj, const char* key, const std::string& def = std::string());
    QJsonObject readObject(const QJsonObject& obj, const char* key) { return asObject(obj.value(QLatin1String(key))); }
    // An element that must be an object.
    QJsonObject asObject(const QJsonValue& v);
    QJsonArray readArray(const QJsonObject& obj, const char* key);

    void fail() { m_bOk = false; }
};

} // namespace utils
