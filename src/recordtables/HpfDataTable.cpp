/*
 * Ties a table widget to a record model: incoming records are wrapped in row objects, and a row's
 * key decides whether it replaces a row or is added. Column properties flow from the model to the
 * view whenever a model is installed, a column is added or the trade type changes. Row changes
 * reach the screen when updateTable() finds the model marked as updated, so a caller passing
 * bRefresh as false has to refresh later. Saved layouts name columns by field ID where there is
 * one, and are translated on the way out and back in.
 */
#include "recordtables/HpfDataTable.h"
#include "recordtables/HpfAlgoPerformTable.h"

#include "FieldLayout.h"
#include "HpfAlgoPerformModel.h"
#include "recordtables/HpfData.h"
#include "recordtables/HpfDataModel.h"
#include "recordtables/HpfSortTimeData.h"

#include "foundation/SharedHelpers.h"

#include "user/UserConfig.h"
#include "utils/LogCenter.h"

#include <QShowEvent>

#include <initializer_list>

#include <boost/make_shared.hpp>

#include <utility>

namespace WN {

namespace {

// Statistics alignment of a column with a statistic: right, vertically centred.
constexpr int kStatAlignment = Qt::AlignRight | Qt::AlignVCenter;

// The money columns whose headers take the Hong Kong currency, by meta ID.
struct STMoneyHeaders {
    int iMetaId;
    // The list does not own its numbers. Their backing arrays live as long as kMoneyHeaders, which
    // is static; a copy made from a temporary list would dangle.
    std::initializer_list<int> fields;
};
// These are field IDs, not column IDs: updateUiData() maps them to columns and passes over a field
// that has no column at present.
const STMoneyHeaders kMoneyHeaders[] = {
    {542, {54225, 54226, 54230}},
    {544, {54418}},
    {546, {54611, 1633611}},
    {547, {54713, 54734, 54714, 54712, 54612}},
    {865, {86511, 86508, 86513, 86509}},
    {867, {86705, 86708, 86707, 86709}},
    {16336, {1633610}},
};

// For the other trade types the headers stay as the model gives them.
bool isMoneyHeaderTradeType(gqservice::EKvTraderType type)
{
    return type == gqservice::KvTraderHGT || type == gqservice::KvTraderSGT || type == gqservice::KvTraderOverseaStock;
}

// The result is borrowed from the row, so the caller must keep the row pointer alive. It is null
// for a null row and for a row of another class.
CHpfData* recordRow(const QY::HpfRowPtr& row)
{
    return dynamic_cast<CHpfData*>(row.get());
}

// An empty record pointer stands for both a missing row and a row of another class, so the getters
// below can pass on whatever their lookup returns.
CHpfDataTable::RecordPtr recordOf(const QY::HpfRowPtr& row)
{
    const CHpfData* pRow = recordRow(row);
    return pRow ? pRow->getIData() : CHpfDataTable::RecordPtr();
}

} // namespace

// The model is created in the initialiser list because setDataModel() reads m_pModel to set up the
// columns. The meta ID is set before that, so the model already has it when its column properties
// are read.
CHpfDataTable::CHpfDataTable(int id, int metaId, QWidget* parent, QY::CBaseTableMenuFlags menuFlags)
    : QY::CStandardHpfTable(id, parent, int(menuFlags))
    , m_pModel(boost::make_shared<CHpfDataModel>(-1, gqservice::KvTraderStock))
{
    m_pModel->setMetaID(metaId);
    setDataModel(m_pModel.get());
}

CHpfDataTable::~CHpfDataTable() = default;

// The model must not be null: it is dereferenced right after the swap.
void CHpfDataTable::installModel(const boost::shared_ptr<CHpfDataModel>& model, int metaId)
{
    Q_ASSERT(model);
    // The view still shows the old model until setDataModel below: it goes
    // only after the view has moved on.
    const boost::shared_ptr<CHpfDataModel> old = std::exchange(m_pModel, model);
    m_pModel->setMetaID(metaId);
    setDataModel(m_pModel.get());
}

// The caller shares ownership. A pointer kept across installModel() still refers to the replaced
// model.
boost::shared_ptr<CHpfDataModel> CHpfDataTable::getDataModel() const
{
    return m_pModel;
}

boost::shared_ptr<CHpfExtraDataModel> CHpfDataTable::getExtraDataModel() const
{
    return m_pModel ? m_pModel->getExtraDataModel() : boost::shared_ptr<CHpfExtraDataModel>();
}

// The base attaches pModel, but the column setup reads m_pModel, so m_pModel must already hold the
// same model when this is called. Calling it again with the same model reapplies the column
// properties.
void CHpfDataTable::setDataModel(QY::IBaseHpfTableModel* pModel)
{
    QY::CStandardHpfTable::setDataModel(pModel);
    if (!m_pModel)
        return;
    const QMap<int, CHpfDataColumnProperty> properties = m_pModel->columnPropertyMap();
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        const int column = it.key();
        const CHpfDataColumnProperty& property = it.value();
        setItemTextAlignment(column, property.m_iAlign, false);
        setColumnFilterable(column, true);
        if (property.m_bStat)
            setStatTextAlignment(column, kStatAlignment);
        setColumnBoldFont(column, property.m_bBold);
        // Hiding covers the view and the column list alike. A column marked visible is not
        // switched on here, so it keeps the state the view gives it.
        if (!property.m_bVisible) {
            setColumnVisible(column, false);
            setColListVisible(column, false);
        }
    }
}

// Without a model the answer is KvTraderStock, the type the constructor gives its first model.
gqservice::EKvTraderType CHpfDataTable::tradeType() const
{
    return m_pModel ? m_pModel->tradeType() : gqservice::KvTraderStock;
}

int CHpfDataTable::count() const
{
    return m_pModel ? m_pModel->size() : 0;
}

void CHpfDataTable::setAppendSeq(bool bAppend)
{
    if (m_pModel)
        m_pModel->setAppendSeq(bAppend);
}

int CHpfDataTable::getColumnIdByFileId(int fieldId) const
{
    return m_pModel ? m_pModel->getColumnIdByFileId(fieldId) : -1;
}

// ---------------------------------------------------------------------------
// Rows

template <class TRow>
void CHpfDataTable::putRow(const RecordPtr& record, const QMap<int, int>& fields, const QString* pColorKey,
                           bool bOnlyKnown, bool* pReplaced)
{
    // m_pModel is used unchecked here, so callers must return early when it is null.
    auto row = boost::make_shared<TRow>(record, fields, m_pModel);
    if (pColorKey)
        row->setAllColorKey(*pColorKey);
    // The key is looked up before anything is stored, so pReplaced tells whether the row existed
    // before this call. With bOnlyKnown set, a row with an unknown key is dropped and the model
    // stays unchanged.
    const std::string key = row->key();
    const bool bKnown = m_pModel->containData(key);
    if (bKnown)
        m_pModel->updateData(row);
    else if (!bOnlyKnown)
        m_pModel->addData(row);
    if (pReplaced)
        *pReplaced = bKnown;
}

template <class TRow>
void CHpfDataTable::putBatch(const ColoredRecords& records, bool bFieldsOnce)
{
    // The rows are collected first and handed over in one updateDatas() call. Unlike putRow(),
    // nothing here checks for known keys; that is left to the model.
    QVector<QY::HpfRowPtr> rows;
    rows.reserve(records.size());
    QMap<int, int> fields;
    if (bFieldsOnce)
        fields = m_pModel->fieldColumnMap();
    for (const auto& pair : records) {
        // Fetching the map again for every row lets a change made to it during the batch reach the
        // rows built afterwards.
        if (!bFieldsOnce)
            fields = m_pModel->fieldColumnMap();
        auto row = boost::make_shared<TRow>(pair.first, fields, m_pModel);
        row->setAllColorKey(pair.second);
        rows.append(row);
    }
    m_pModel->updateDatas(rows);
}

void CHpfDataTable::updateData(const RecordPtr& record, bool bRefresh)
{
    if (!m_pModel)
        return;
    putRow<CHpfData>(record, m_pModel->fieldColumnMap(), nullptr, false);
    if (bRefresh)
        updateTable();
}

void CHpfDataTable::updateDatas(const QVector<RecordPtr>& records, bool bRefresh)
{
    if (!m_pModel)
        return;
    // Every record gets its own key lookup and model call, in contrast to the batch overloads,
    // which go through putBatch().
    for (const RecordPtr& record : records)
        putRow<CHpfData>(record, m_pModel->fieldColumnMap(), nullptr, false);
    if (bRefresh)
        updateTable();
}

// Replaces a row that is already there and returns true, or returns false and adds nothing. It
// does not refresh the view, so the caller has to.
bool CHpfDataTable::updateDataOnly(const RecordPtr& record)
{
    if (!m_pModel)
        return false;
    bool bReplaced = false;
    putRow<CHpfData>(record, m_pModel->fieldColumnMap(), nullptr, true, &bReplaced);
    return bReplaced;
}

void CHpfDataTable::updateDataFixColor(const RecordPtr& record, const QString& colorKey, bool bRefresh)
{
    if (!m_pModel)
        return;
    // Passing the address makes putRow() set the colour key; the plain updates pass nullptr and
    // leave the row's colours alone.
    putRow<CHpfData>(record, m_pModel->fieldColumnMap(), &colorKey, false);
    if (bRefresh)
        updateTable();
}

void CHpfDataTable::updateDataFixColor(const ColoredRecords& records, bool bRefresh)
{
    // An empty batch ends here, before the filter step and the refresh.
    if (!m_pModel || records.isEmpty())
        return;
    putBatch<CHpfData>(records, true);
    // Runs once the new rows are in the model and before they are pulled into the view.
    filterColumn();
    if (bRefresh)
        updateTable();
}

// Differs from updateDataFixColor() in the row class alone: the template argument makes putRow()
// build a CHpfSortTimeData.
void CHpfDataTable::updateDataFixColorForSortTime(const RecordPtr& record, const QString& colorKey, bool bRefresh)
{
    if (!m_pModel)
        return;
    putRow<CHpfSortTimeData>(record, m_pModel->fieldColumnMap(), &colorKey, false);
    if (bRefresh)
        updateTable();
}

void CHpfDataTable::updateDataFixColorForSortTime(const ColoredRecords& records, bool bRefresh)
{
    if (!m_pModel || records.isEmpty())
        return;
    putBatch<CHpfSortTimeData>(records, false);
    if (bRefresh)
        updateTable();
}

void CHpfDataTable::removeDataByKey(const std::string& key, bool bRefresh)
{
    if (!m_pModel)
        return;
    m_pModel->removeDataByKey(key);
    if (bRefresh)
        updateTable();
}

void CHpfDataTable::removeDatasByKey(const std::list<std::string>& keys, bool bRefresh)
{
    if (!m_pModel)
        return;
    for (const std::string& key : keys)
        m_pModel->removeDataByKey(key);
    // The refresh waits until every key is gone, so a long list costs one pull at most.
    if (bRefresh)
        updateTable();
}

void CHpfDataTable::clear()
{
    if (!m_pModel)
        return;
    m_pModel->clear();
    updateTable();
    // Lets the next refresh that shows rows fit the column widths again, as for a new table.
    m_bFirstFitDone = false;
}

// Rows that are not CHpfData are left out, so the list can be shorter than count() and a position
// in it need not be a row number.
QList<CHpfDataTable::RecordPtr> CHpfDataTable::getAllDatas() const
{
    QList<RecordPtr> records;
    if (!m_pModel)
        return records;
    const QVector<QY::HpfRowPtr> rows = m_pModel->getAllDatas();
    records.reserve(rows.size());
    for (const QY::HpfRowPtr& row : rows) {
        if (const CHpfData* pRow = recordRow(row))
            records.append(pRow->getIData());
    }
    return records;
}

CHpfDataTable::RecordPtr CHpfDataTable::getData(int row) const
{
    return m_pModel ? recordOf(m_pModel->getData(row)) : RecordPtr();
}

CHpfDataTable::RecordPtr CHpfDataTable::getDataByKey(const std::string& key) const
{
    return m_pModel ? recordOf(m_pModel->getDataByKey(key)) : RecordPtr();
}

CHpfDataTable::RecordPtr CHpfDataTable::getDataByKey(const QString& key) const
{
    return getDataByKey(qsToS(key));
}

// ---------------------------------------------------------------------------
// Columns and headers

int CHpfDataTable::addColumn(const CHpfDataColumnProperty& property, bool bRefresh, bool bExtra, QString text)
{
    if (!m_pModel)
        return -1;
    const int column = m_pModel->addColumn(property, text, bExtra);
    // Attaching the same model again runs the column setup, which gives the new column its
    // alignment, font and visibility.
    setDataModel(m_pModel.get());
    if (bRefresh)
        updateTable();
    return column;
}

// Setting the current type again returns early, so filters and delegates survive.
void CHpfDataTable::setTradeType(gqservice::EKvTraderType traderType)
{
    if (!m_pModel || traderType == m_pModel->tradeType())
        return;
    GQ_LOG_AT(utils::LogInfo, this, "WN::CHpfDataTable::setTradeType", "CHpfDataTable", __LINE__,
              "[table|{0}] trade_type = {1}", id(), int(traderType));
    // The delegates go while the view still has the old columns, because columnID() answers for
    // the columns of the moment and the new type may bring others.
    for (int i = 0; i < columnCount(); ++i)
        setColumnDelegate(columnID(i), nullptr);
    m_pModel->setTradeType(traderType);
    clearFilter();
    setDataModel(m_pModel.get());
    updateTable();
}

void CHpfDataTable::updateUiData()
{
    if (m_pModel) {
        // The table's own resetStatData marks the model updated, so that the
        // pull below shows the new statistics.
        resetStatData();
        const int columns = m_pModel->columnCount();
        // All headers are first reset to the model's text. The money headers are then built from
        // that text and not from what is shown, so repeated calls do not stack the currency
        // change.
        for (int i = 0; i < columns; ++i)
            setColumnHeader(i, m_pModel->columnHeader(i));
        const gqservice::EKvTraderType type = m_pModel->tradeType();
        if (isMoneyHeaderTradeType(type)) {
            const QMap<int, int> fields = m_pModel->fieldColumnMap();
            for (const STMoneyHeaders& entry : kMoneyHeaders) {
                if (entry.iMetaId != m_pModel->getMetaID())
                    continue;
                for (int field : entry.fields) {
                    const int column = fields.value(field, -1);
                    if (column != -1)
                        setColumnHeader(column, changeMoneyTypeString(m_pModel->columnHeader(column), type));
                }
            }
        }
    }
    updateTable();
}

// Puts back the model's own headers, without the currency change updateUiData() makes on top of
// them.
void CHpfDataTable::switchColumnHeader()
{
    QY::IBaseHpfTableModel* model = getModel();
    if (!model)
        return;
    for (int i = 0; i < columnCount(); ++i)
        setColumnHeader(i, model->columnHeader(i));
}

// Adds to out without clearing it. If two columns share a field, the later one in view order wins.
void CHpfDataTable::getFieldMaps(QMap<int, int>& out) const
{
    if (!m_pModel)
        return;
    for (int i = 0; i < columnCount(); ++i) {
        const int column = columnID(i);
        CHpfDataColumnProperty property;
        // Columns without a field are named by their ids instead: several of
        // them would all meet under -1.
        if (m_pModel->getColumnProperty(column, property) && property.m_iFieldId != -1)
            out[property.m_iFieldId] = column;
    }
}

// ---------------------------------------------------------------------------
// Statistics

void CHpfDataTable::setColumnStatEnable(int column, bool bOn, QY::EHpfTableStatType type, int decimals,
                                        const QY::HpfStatPredicate& predicate)
{
    if (m_pModel)
        m_pModel->setColumnStatEnable(column, bOn, type, decimals, predicate);
}

void CHpfDataTable::setColumnStatType(int column, QY::EHpfTableStatType type)
{
    if (m_pModel)
        m_pModel->setColumnStatType(column, type);
}

// This does not refresh by itself; the new statistics show after the next updateTable().
void CHpfDataTable::resetStatData()
{
    if (!m_pModel)
        return;
    m_pModel->resetStatData();
    m_pModel->setUpdated(true);
}

// ---------------------------------------------------------------------------
// Layout

int CHpfDataTable::referenceOfColumn(int column) const
{
    // Gives the name a column has in saved layouts. Column 3 with field 54225 becomes 54225, while
    // column 7 without a field stays 7, as does a column the model does not know.
    CHpfDataColumnProperty property;
    if (m_pModel && m_pModel->getColumnProperty(column, property) && property.m_iFieldId != -1)
        return property.m_iFieldId;
    return column;
}

// The reverse of referenceOfColumn(). The fieldless columns are passed along because they are
// named by column ID and do not occur in the field map.
int CHpfDataTable::columnOfReference(const QMap<int, int>& fieldToColumn, int reference) const
{
    return field_layout::columnOfReference(fieldToColumn, fieldlessColumns(), reference);
}

std::vector<int> CHpfDataTable::fieldlessColumns() const
{
    std::vector<int> columns;
    for (int i = 0; i < columnCount(); ++i) {
        const int column = columnID(i);
        if (isFieldlessColumn(column))
            columns.push_back(column);
    }
    return columns;
}

// A column unknown to the model or absent from the view does not count as fieldless; the answer is
// then false.
bool CHpfDataTable::isFieldlessColumn(int column) const
{
    CHpfDataColumnProperty property;
    return m_pModel && columnIndex(column) >= 0 && m_pModel->getColumnProperty(column, property)
           && property.m_iFieldId == -1;
}

QY::CBaseTableSettingParam CHpfDataTable::getTableSetting()
{
    QY::CBaseTableSettingParam setting = QY::CStandardHpfTable::getTableSetting();
    for (int part = 0; part < QY::CBaseTableSettingParam::PartCount; ++part) {
        QY::CBaseTableFrameSetting& frame = setting.m_frame[part];
        frame.m_iSortColumn = referenceOfColumn(frame.m_iSortColumn);
        for (QY::CBaseTableColumnSetting& entry : setting.m_columns[part]) {
            CHpfDataColumnProperty property;
            // The header must be read before the ID is overwritten below, since columnHeader()
            // needs the column ID and not the field ID.
            if (m_pModel && m_pModel->getColumnProperty(entry.m_iColumn, property))
                entry.m_qsHeader = columnHeader(entry.m_iColumn);
            entry.m_iColumn = referenceOfColumn(entry.m_iColumn);
        }
    }
    return setting;
}

// Works on a copy, as the caller's setting is const. The map is built from the columns now in the
// view, so a layout saved with field 54225 is matched to the column that has this field today.
void CHpfDataTable::setTableSetting(const QY::CBaseTableSettingParam& setting)
{
    QMap<int, int> fields;
    getFieldMaps(fields);
    QY::CBaseTableSettingParam copy = setting;
    for (int part = 0; part < QY::CBaseTableSettingParam::PartCount; ++part)
        resetTableColumnID(fields, copy.m_frame[part], copy.m_columns[part]);
    QY::CStandardHpfTable::setTableSetting(copy);
}

void CHpfDataTable::resetTableColumnID(const QMap<int, int>& fieldToColumn, QY::CBaseTableFrameSetting& frame,
                                       QList<QY::CBaseTableColumnSetting>& columns) const
{
    field_layout::placeColumns(fieldToColumn, fieldlessColumns(), frame, columns);
}

void CHpfDataTable::setTableMinSize(const QY::CBaseTableSettingParam& setting)
{
    QMap<int, int> fields;
    getFieldMaps(fields);
    // Emptied first, so a column the setting does not mention loses its earlier minimum.
    // References without a column are skipped.
    m_mapMinColumnWidth.clear();
    for (const QY::CBaseTableColumnSetting& entry : setting.m_columns[QY::CBaseTableSettingParam::PartCurrent]) {
        const int column = columnOfReference(fields, entry.m_iColumn);
        if (column != -1)
            m_mapMinColumnWidth[column] = entry.m_iWidth;
    }
}

// ---------------------------------------------------------------------------
// Refresh

void CHpfDataTable::updateTable()
{
    QY::IBaseHpfTableModel* model = getModel();
    // With nothing new the call ends here, which makes it cheap to repeat; the widths are then not
    // fitted either.
    if (!model || !model->tryUpdated())
        return;
    // The flag is taken: the base's updateTable() would find it clear.
    pullModel();
    if (m_pModel && (flag() & QY::TableFlagStat1Refresh)) {
        setStat1Color(m_pModel->getStat1ColorKey());
        setStat1Text(m_pModel->getStat1QString());
    }
    tryFirstAdjustVisibleWidth();
}

// Fits the widths once, until clear() allows it again. When a condition fails the flag stays
// unset, so a later refresh gets another try.
void CHpfDataTable::tryFirstAdjustVisibleWidth()
{
    // Fitted to rows shown, not to rows a timed pull still holds.
    if (m_bFirstFitDone || !m_pModel || m_pModel->size() < 1 || holdsPulledRows() || !isVisible() || width() < 1
        || height() < 1)
        return;
    // Set before the adjustment, so that a refresh set off by it cannot start a second one.
    m_bFirstFitDone = true;
    adjustVisibleRowsColumnWidth();
}

void CHpfDataTable::showEvent(QShowEvent* event)
{
    QY::CStandardHpfTable::showEvent(event);
    // Picks up model changes that were not pulled while the table was hidden.
    updateTable();
}

// The filter is cleared in the model and in the base view, so that neither side keeps filtering on
// its own.
void CHpfDataTable::clearFilter()
{
    if (m_pModel)
        m_pModel->clearFilter();
    QY::CStandardHpfTable::clearFilter();
}

// ---------------------------------------------------------------------------
// The algorithm-performance table

CHpfAlgoPerformTable::CHpfAlgoPerformTable(int id, int metaId, QWidget* parent)
    : CHpfDataTable(id, metaId, parent, QY::CBaseTableMenuFlags(QY::MenuAll))
{
    // The base constructor has already attached a plain CHpfDataModel. This replaces it, and the
    // meta ID is passed again because the new model has not been given it.
    installModel(boost::make_shared<CHpfAlgoPerformModel>(), metaId);
}

CHpfAlgoPerformTable::~CHpfAlgoPerformTable() = default;

// Hands the value to the model and does not refresh; the local pointer keeps the model alive
// during the call.
void CHpfAlgoPerformTable::setInfo(double value)
{
    if (const boost::shared_ptr<CHpfDataModel> model = getDataModel())
        model->setInfo(value);
}

} // namespace WN
