#pragma once
// One row of a record table: a trading-service record seen through its
// record model, column by column.
//
// The model decides which record field shows in which column; the row turns
// the field (found in the record or in a record nested in it, however deep)
// into a display text, a raw value for sorting and statistics, a unit text, a
// text colour and, for a few open/close columns of the futures lines, an
// alignment. Columns the host fills itself (the model's extra-column store)
// are answered from the store.
//
// Raw values, units and colours are worked out when the row is made or
// updated; display texts are not kept: every getDisplayQString formats the
// field again from the current record, so a cell always shows what the
// record holds now.
//
// A row holds its model without owning it (a weak reference, checked before
// every use), while the model holds its rows: dropping the last reference to
// the model frees the model and its rows. A row whose model has gone shows
// empty texts and keeps what it had worked out.
//
// Threads: rows are made on the GUI thread and on a worker strand, and read
// by the GUI thread while updateData may replace the record. One recursive
// mutex guards every member; the formatting runs outside it on a copy of the
// record pointer, and the row never calls its model while holding it.
//
// Made with boost::make_shared and held by boost::shared_ptr.

#include "foundation/WnExport.h"

#include "basewidget/HpfTableData.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QVariant>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/recursive_mutex.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>

namespace gqservice {
class CAccountInfo;
class FieldDes;
class IData;
} // namespace gqservice

namespace WN {

class CHpfDataModel;
class CHpfDataFieldFormatter;

class WNCONTROLS_EXPORT CHpfData : public QY::IBaseHpfTableData, public boost::enable_shared_from_this<CHpfData>
{
public:
    // The raw value of a cell: a double, an int, a 64-bit int or a flag. It
    // remembers which one it holds, and a getter of another type converts,
    // the no-value markers (INT_MAX, LLONG_MAX, the largest double) to the
    // getter's own marker, a value beyond the getter's range to its marker
    // too. A new value holds the 64-bit 0.
    class WNCONTROLS_EXPORT OriginData
    {
    public:
        enum EType { TypeDouble, TypeInt, TypeLongLong, TypeBool };

        OriginData();
        void setDouble(double value);
        void setInt(int value);
        void setLongLong(long long value);
        void setBool(bool value);

        EType type() const { return m_eType; }
        double toDouble() const;
        int toInt() const;
        long long toLongLong() const;
        bool toBool() const;

    private:
        union {
            double m_dValue;
            int m_iValue;
            long long m_llValue;
            bool m_bValue;
        };
        EType m_eType;
    };

    // fieldColumnMap: the model's field-id-to-column map (fieldColumnMap()),
    // taken once by the caller for a batch of rows.
    CHpfData(const boost::shared_ptr<gqservice::IData>& record, const QMap<int, int>& fieldColumnMap,
             boost::shared_ptr<CHpfDataModel> model);
    ~CHpfData() override;
    CHpfData(const CHpfData&) = delete;
    CHpfData& operator=(const CHpfData&) = delete;

    // Takes a new record and works the raw values, units and colours out
    // again; bKeepColors keeps the column colours as they are. A column
    // whose field the new record lacks keeps its raw value and colour and
    // loses its unit.
    void updateData(const boost::shared_ptr<gqservice::IData>& record, const QMap<int, int>& fieldColumnMap,
                    bool bKeepColors);
    boost::shared_ptr<gqservice::IData> getIData() const;
    virtual boost::shared_ptr<gqservice::IData> getData();

    // Every column shows this colour, except the columns the formatting
    // colours itself (rises and falls, directions) after the next update.
    // An empty key (a batch pair without a colour) is the default text
    // colour, "clr_text_default".
    void setAllColorKey(const QString& key);
    // One column's colour, until the next update that colours it.
    void setColorKey(int column, const QString& key);

    // The field of a descriptor, read from the record or the nested record
    // that holds it, as a QVariant of its value type (texts as QString,
    // enumerations as int); false, and value unchanged, for a null
    // descriptor, a record that does not hold the field, a nested-record
    // field or an unknown type. column is not read.
    static bool getData(const int& column, QVariant& value, const boost::shared_ptr<gqservice::IData>& record,
                        gqservice::FieldDes* descriptor);
    // The record itself when it holds the field (by its kind pair), else the
    // first record nested in it, in ascending field order and depth first,
    // that does; empty when none does.
    static boost::shared_ptr<gqservice::IData> getFieldIDataPtr(const boost::shared_ptr<gqservice::IData>& record,
                                                               int fieldId);

    // The formatted field, or the extra column's text, through
    // WN::getEmptyValue.
    QString getDisplayQString(int column) override;
    // The field's plain value as a text (the extra column's display text).
    QString getQString(int column) override;
    // The raw value when the column keeps one, else the field converted.
    int getInt(int column) override;
    double getDouble(int column) override;
    long long getLongLong(int column) override;
    // The column's colour, else the row's colour; never null.
    const QColor* getColor(int column) override;
    // The record's key; "" without a record.
    std::string key() override;
    // The unit shown after the column's text ("股", "手" ...), "" for none.
    QString getDisplayUnit(int column) override;
    // Left (open, 48) or right for the open/close columns of the futures
    // lines; noAlign() everywhere else.
    QY::CAlignFlags alignFlag(int column) override;
    // utils::hash of key(), the extra-column store's key; 0 without a record.
    std::uint64_t hashKey() override;
    // Transfers of the special edition, left out of the statistics.
    bool isIgnoreSummary() override;
    // Digital-coin rows of the global line: their quantity columns hold
    // millionths, shown with getPrecFactor() decimals.
    bool isPrecFactorAtttibute() override;
    int getPrecFactor() override;
    bool isPrecFactorColumn(int column) override;

protected:
    // Drops every column colour and takes the default text colour again
    // (the map is not read).
    void resetColorKey(const QMap<int, int>& fieldColumnMap);
    void updatePrecFactorAttibute(const boost::shared_ptr<gqservice::IData>& record);
    // Formats every mapped field of the record and of its nested records.
    void updateDataImpl(const boost::shared_ptr<gqservice::IData>& record, const QMap<int, int>& fieldColumnMap,
                        bool bKeepColors);
    // The display text of a column's field, before WN::getEmptyValue.
    QString getIDataString(int column);
    bool getData(const int& column, QVariant& value);

    // The per-field formatter: the field's text, colour key, unit and raw
    // value for the table's trader type. record is the record that holds
    // the field, rowKind the kind of the row's own record. The caller passes
    // an empty text and unit, "clr_text_default" and a raw value of 0; a
    // null descriptor or record writes nothing.
    void getDataFieldDisplayString(const boost::shared_ptr<gqservice::IData>& record,
                                   const gqservice::FieldDes* descriptor, int fieldId, QString& text,
                                   QString& colorKey, QString& unit, OriginData& raw, int rowKind, int column) const;

    // 48 (buy) rises, 49 (sell) falls, anything else the default colour.
    static QString entrustColorKey(int direction);
    // Whether volumes of the instrument may count in lots.
    static bool showUnit(const std::string& market, const std::string& code);
    // The shares in one lot of the row's instrument, 1 when its volumes do
    // not count in lots (or no lot is known).
    int getVolumeUnit() const;
    // The unit of the row's volumes ("股", "张" ...).
    QString getStockUnit() const;
    static QString getStockUnit(const std::string& market, const std::string& code,
                                const boost::shared_ptr<gqservice::CAccountInfo>& account, int operation);
    bool isStockUnitEmpty(int column) const;
    static bool isDigicoinVolField(int fieldId, int kind);

    // The model while it lives; empty once it has gone.
    boost::shared_ptr<CHpfDataModel> model() const;
    // The model's descriptor of a column; null without one (or without a model).
    gqservice::FieldDes* columnDescriptor(const boost::shared_ptr<CHpfDataModel>& model, int column) const;
    // Whether the model's extra-column store fills the column.
    bool isExtraColumn(const boost::shared_ptr<CHpfDataModel>& model, int column) const;

private:
    friend class CHpfDataFieldFormatter;

    // The column's raw value, else its number field: true with data. A text
    // field, or none, gives false with its value (invalid for none), which
    // converts as QVariant converts it.
    bool columnValue(int column, OriginData& data, QVariant& value);
    // Whether the row has a precision factor, and the factor.
    bool precFactor(int& factor) const;

    mutable boost::recursive_mutex m_mutex;
    const QColor* m_pDefaultColor;
    QMap<short, const QColor*> m_mapColors;
    QMap<short, OriginData> m_mapOriginData;
    boost::shared_ptr<gqservice::IData> m_pData;
    QMap<short, QString> m_mapUnits;
    const boost::weak_ptr<CHpfDataModel> m_pModel;
    bool m_bPrecFactor = false;
    int m_iPrecFactor = 0;
};

} // namespace WN
