/*
 * Writes a table's column and sort settings as compact JSON text and reads them back. Loading
 * checks the version, then reads each part into a temporary object, and replaces the current
 * settings only when everything was accepted. A missing member takes a default in most places,
 * while one of the wrong type makes a part fail and with it the whole load.
 */
#include "basewidget/BaseTableSetting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <climits>
#include <cmath>

namespace QY {

namespace {

// Written into each text and compared for equality on loading, so raising it makes texts saved
// with the old number fail to load.
constexpr int kConfigVersion = 1;

// An integer member of a JSON object; a missing member gives the fallback,
// anything else that is not a whole int fails.
bool readInt(const QJsonObject& object, const char* name, int fallback, int& out)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined()) {
        out = fallback;
        return true;
    }
    // A JSON null is not undefined, so it fails here instead of taking the fallback.
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    // 12.0 is accepted as 12, while 12.5 and 3000000000 fail. The range test has to come before
    // the cast, because casting a double outside the range of int is undefined.
    if (d != std::trunc(d) || d < INT_MIN || d > INT_MAX)
        return false;
    out = static_cast<int>(d);
    return true;
}

// On failure the frame and columns may already be partly filled, so the caller must pass objects
// it can throw away. Only types are checked: column numbers and widths come through as written.
bool readPart(const QJsonValue& value, CBaseTableFrameSetting& frame, QList<CBaseTableColumnSetting>& columns)
{
    if (!value.isObject())
        return false;
    const QJsonObject part = value.toObject();
    if (!readInt(part, "sortColumn", -1, frame.m_iSortColumn) || !readInt(part, "sortOrder", 0, frame.m_iSortOrder))
        return false;
    const QJsonValue list = part.value(QLatin1String("columns"));
    if (!list.isUndefined() && !list.isArray())
        return false;
    // A missing list passes the check above, and toArray() then gives an empty array, so the part
    // has no columns.
    for (const QJsonValue& entry : list.toArray()) {
        if (!entry.isObject())
            return false;
        const QJsonObject object = entry.toObject();
        CBaseTableColumnSetting column;
        const QJsonValue header = object.value(QLatin1String("header"));
        if (!readInt(object, "column", -1, column.m_iColumn) || !readInt(object, "hidden", 0, column.m_iHidden)
            || !readInt(object, "user", 0, column.m_iUserData) || !readInt(object, "width", -1, column.m_iWidth)
            || !(header.isUndefined() || header.isString()))
            return false;
        column.m_qsHeader = header.toString();
        columns.append(column);
    }
    return true;
}

// The member names must match those readPart looks for, as a renamed one would be read as missing
// and fall back to its default. Columns keep their list order.
QJsonObject writePart(const CBaseTableFrameSetting& frame, const QList<CBaseTableColumnSetting>& columns)
{
    QJsonArray list;
    for (const CBaseTableColumnSetting& column : columns) {
        list.append(QJsonObject{{"column", column.m_iColumn},
                                {"hidden", column.m_iHidden},
                                {"user", column.m_iUserData},
                                {"width", column.m_iWidth},
                                {"header", column.m_qsHeader}});
    }
    return QJsonObject{{"sortColumn", frame.m_iSortColumn}, {"sortOrder", frame.m_iSortOrder}, {"columns", list}};
}

} // namespace

bool CBaseTableColumnSetting::operator==(const CBaseTableColumnSetting& other) const
{
    return m_iColumn == other.m_iColumn && m_iHidden == other.m_iHidden && m_iUserData == other.m_iUserData
           && m_iWidth == other.m_iWidth && m_qsHeader == other.m_qsHeader;
}

bool CBaseTableFrameSetting::operator==(const CBaseTableFrameSetting& other) const
{
    return m_iSortColumn == other.m_iSortColumn && m_iSortOrder == other.m_iSortOrder;
}

bool CBaseTableSettingParam::isEmpty(int part) const
{
    // The bounds are tested before the array is indexed, so a part out of range counts as empty.
    // Only columns matter: a part with just a sort setting is empty too.
    return part < 0 || part >= PartCount || m_columns[part].isEmpty();
}

QString CBaseTableSettingParam::toConfigStr() const
{
    // A part is known only by its position in this array, so empty parts are written as well to
    // keep later ones in place.
    QJsonArray parts;
    for (int part = 0; part < PartCount; ++part)
        parts.append(writePart(m_frame[part], m_columns[part]));
    const QJsonObject root{{"version", kConfigVersion}, {"parts", parts}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

bool CBaseTableSettingParam::loadConfigStr(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return false;
    const QJsonObject root = document.object();
    int version = 0;
    // A missing version reads as 0, which differs from kConfigVersion and is refused.
    if (!readInt(root, "version", 0, version) || version != kConfigVersion)
        return false;
    const QJsonArray parts = root.value(QLatin1String("parts")).toArray();
    // A missing "parts" member gives an empty array and fails. Fewer parts than PartCount are
    // accepted, and the rest stay as in a new object; more would run past the member arrays.
    if (parts.isEmpty() || parts.size() > PartCount)
        return false;
    CBaseTableSettingParam read;
    for (int part = 0; part < parts.size(); ++part) {
        if (!readPart(parts.at(part), read.m_frame[part], read.m_columns[part]))
            return false;
    }
    *this = read;
    return true;
}

bool CBaseTableSettingParam::operator==(const CBaseTableSettingParam& other) const
{
    // Column lists compare in order, so the same columns in another order count as a different
    // setting.
    for (int part = 0; part < PartCount; ++part) {
        if (m_frame[part] != other.m_frame[part] || m_columns[part] != other.m_columns[part])
            return false;
    }
    return true;
}

} // namespace QY
