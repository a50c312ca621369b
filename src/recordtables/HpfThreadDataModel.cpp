#include "recordtables/HpfThreadDataModel.h"

#include "recordtables/HpfData.h"
#include "recordtables/HpfSortTimeData.h"

#include "utils/LogCenter.h"
#include "utils/Singleton.h"

#include <QMap>
#include <QVector>

#include <boost/asio/post.hpp>
#include <boost/make_shared.hpp>

#include <utility>

namespace WN {

namespace {

// The rows of a batch, in list order, each coloured by colour(row, pair's
// second), handed to the model in one step; one copy of the field-to-column
// map serves them all. Nothing without a model.
template <class Row, class List, class FnColor>
void handOverRows(const boost::shared_ptr<CHpfDataModel>& model, const List& records, FnColor colour)
{
    if (!model)
        return;
    QVector<QY::HpfRowPtr> rows;
    rows.reserve(records.size());
    const QMap<int, int> fields = model->fieldColumnMap();
    for (const auto& pair : records) {
        if (!pair.first)
            continue;
        auto row = boost::make_shared<Row>(pair.first, fields, model);
        colour(*row, pair.second);
        rows.push_back(std::move(row));
    }
    model->updateDatas(rows);
}

// An empty key too: it puts the row back in the record's own colours.
void colourAll(CHpfData& row, const QString& key)
{
    row.setAllColorKey(key);
}

void colourColumns(CHpfData& row, const CHpfThreadDataModel::ColumnColorList& columnColors)
{
    for (const auto& columnColor : columnColors) {
        if (columnColor.first != -1 && !columnColor.second.isEmpty())
            row.setColorKey(columnColor.first, columnColor.second);
    }
}

// One sort-time row of the record, made and coloured on the calling thread.
// addData replaces the row of a known key: asking containData first would
// race with a batch adding the key on the strand.
template <class FnColor>
void storeSortTimeRow(const boost::shared_ptr<CHpfDataModel>& model, const boost::shared_ptr<gqservice::IData>& record,
                      FnColor colour)
{
    if (!model || !record)
        return;
    auto row = boost::make_shared<CHpfSortTimeData>(record, model->fieldColumnMap(), model);
    colour(*row);
    model->addData(row);
}

} // namespace

CHpfThreadDataModel::CHpfThreadDataModel(int metaId, gqservice::EKvTraderType traderType)
    : CHpfDataModel(metaId, traderType)
    , m_pStrand(utils::CSingletonT<net::RPCEngine>::instance()->getStrand("hpfmodel"))
{
}

// Often runs on the strand itself, when the last task held the last
// reference: the engine keeps its named strand, so letting ours go here
// frees nothing that is running.
CHpfThreadDataModel::~CHpfThreadDataModel()
{
    m_pStrand.reset();
}

boost::shared_ptr<CHpfDataModel> CHpfThreadDataModel::owner()
{
    boost::shared_ptr<CHpfDataModel> self = weak_from_this().lock();
    Q_ASSERT_X(self, "CHpfThreadDataModel", "rows need a model owned by a boost::shared_ptr");
    if (!self)
        GQ_LOG_ERROR(this, "rows dropped: the model is not owned by a boost::shared_ptr");
    return self;
}

bool CHpfThreadDataModel::postToStrand(std::function<void(CHpfThreadDataModel& model)> fn)
{
    boost::shared_ptr<CHpfDataModel> self = owner();
    if (!self)
        return false;
    boost::asio::post(*m_pStrand, [self = std::move(self), fn = std::move(fn)] {
        fn(static_cast<CHpfThreadDataModel&>(*self));
    });
    return true;
}

void CHpfThreadDataModel::addDatas(const RecordColorList& records, int iValue, QY::HpfFilter& filter)
{
    postToStrand([records, iValue, filter](CHpfThreadDataModel& model) mutable {
        model.doAddDatas(records, iValue, filter);
    });
}

void CHpfThreadDataModel::addDatasForSortTime(const RecordColorList& records, int iValue, QY::HpfFilter& filter)
{
    postToStrand([records, iValue, filter](CHpfThreadDataModel& model) mutable {
        model.doAddDatasForSortTime(records, iValue, filter);
    });
}

void CHpfThreadDataModel::doAddDatas(const RecordColorList& records, int, QY::HpfFilter&)
{
    if (!records.isEmpty())
        handOverRows<CHpfData>(owner(), records, colourAll);
}

void CHpfThreadDataModel::doAddDatasForSortTime(const RecordColorList& records, int, QY::HpfFilter&)
{
    if (!records.isEmpty())
        handOverRows<CHpfSortTimeData>(owner(), records, colourAll);
}

void CHpfThreadDataModel::doAddDatasForColColor(const RecordColumnColorList& records, int, QY::HpfFilter&)
{
    if (!records.isEmpty())
        handOverRows<CHpfData>(owner(), records, colourColumns);
}

void CHpfThreadDataModel::updateDataFixColorForSortTime(const std::string&,
                                                        const boost::shared_ptr<gqservice::IData>& record,
                                                        const QString& allColorKey, int column,
                                                        const QString& columnColorKey)
{
    storeSortTimeRow(owner(), record, [&](CHpfData& row) {
        if (!allColorKey.isEmpty())
            row.setAllColorKey(allColorKey);
        if (column != -1 && !columnColorKey.isEmpty())
            row.setColorKey(column, columnColorKey);
    });
}

void CHpfThreadDataModel::updateDataFixColorForSortTime(const std::string&,
                                                        const boost::shared_ptr<gqservice::IData>& record,
                                                        const ColumnColorList& columnColors)
{
    storeSortTimeRow(owner(), record, [&](CHpfData& row) { colourColumns(row, columnColors); });
}

} // namespace WN
