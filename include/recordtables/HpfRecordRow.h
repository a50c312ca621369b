#pragma once
// A plain table row over one trading-service record for a record model: each
// metadata column shows its field (found in the record or in a record nested
// one level in it) in the field's precision and number format, enumerations
// by their item names; extra columns show the model's extra-column store.
//
// The row copies what it needs of the model when it is made (the columns'
// fields and descriptors, the trader type, the store), so it stays valid
// and consistent when the model rebuilds its columns, holds no reference
// that would keep the model alive, and may be read from any thread.

#include "foundation/WnExport.h"
#include "recordtables/HpfDataModel.h"

#include "basewidget/HpfTableData.h"

#include <boost/shared_ptr.hpp>

#include <QHash>
#include <QString>

#include <string>

namespace gqservice {
class FieldDes;
class IData;
} // namespace gqservice

namespace WN {

class WNCONTROLS_EXPORT CHpfRecordRow : public QY::IBaseHpfTableData
{
public:
    CHpfRecordRow(const CHpfDataModel& model, boost::shared_ptr<gqservice::IData> record);

    const boost::shared_ptr<gqservice::IData>& record() const { return m_pRecord; }

    QString getDisplayQString(int column) override;
    QString getQString(int column) override;
    int getInt(int column) override;
    double getDouble(int column) override;
    long long getLongLong(int column) override;
    const QColor* getColor(int column) override;
    std::string key() override;
    QString getFilterQString(int column) override;

private:
    // The record holding the column's field and its descriptor; false for a
    // column without a field or a record without it.
    bool locate(int column, boost::shared_ptr<gqservice::IData>& holder, const gqservice::FieldDes*& des) const;
    bool isExtra(int column) const;

    boost::shared_ptr<gqservice::IData> m_pRecord;
    boost::shared_ptr<CHpfExtraDataModel> m_pExtra;
    QHash<int, const gqservice::FieldDes*> m_mapColumnDes;
    gqservice::EKvTraderType m_eTradeType;
    std::string m_strKey;
};

} // namespace WN
