#pragma once
// A product (fund or portfolio) that accounts trade for, and whether its
// orders may come from a signal list or a file list.

#include "utils/WnPlatformExport.h"

#include <QString>

#include <string>
#include <utility>

namespace gqservice {

class WNPLATFORM_EXPORT CProduct
{
public:
    CProduct() = default;
    CProduct(std::string id, QString name, bool bSignalList, bool bFileList)
        : m_strId(std::move(id)), m_strName(std::move(name)), m_bSignalList(bSignalList), m_bFileList(bFileList)
    {
    }

    const std::string& getId() const { return m_strId; }
    const QString& getName() const { return m_strName; }
    bool hasSignalList() const { return m_bSignalList; }
    bool hasFileList() const { return m_bFileList; }

private:
    std::string m_strId;
    QString m_strName;
    bool m_bSignalList = false;
    bool m_bFileList = false;
};

} // namespace gqservice
