#pragma once
// The record model whose batches are built off the GUI thread.
//
// addDatas and addDatasForSortTime return at once: they post the batch to
// the RPC engine's strand "hpfmodel", where its rows are made (every cell
// formatted through the field metadata) and handed to the model in one
// updateDatas; the table shown on the model finds it updated at its next
// pull and shows them. Batches run one at a time, in the order posted, from
// whichever thread posted them. The two updateDataFixColorForSortTime calls
// make their one row on the calling thread instead.
//
// A row is stored under its record's key, and the framework's addData,
// updateData and updateDatas all replace the row of a key they already
// hold: a single row and a batch row of one key, however they meet, leave
// one row.
//
// Made with boost::make_shared and owned by a boost::shared_ptr before the
// first batch: every posted task holds the model, so a model whose last
// outside reference goes keeps living until its queued batches ran, and is
// then freed on the strand's thread. Its destructor and its rows' touch no
// GUI object. A table that shows the model must hold it too (or be given
// another model first), as the record table does.
//
// A batch posted before setMetaID, setTradeType or clear may run after it;
// its rows then carry the columns of when the batch started.

#include "foundation/WnExport.h"
#include "recordtables/HpfDataModel.h"

#include "basewidget/HpfTableTypes.h"
#include "net/RPCEngine.h"

#include <QList>
#include <QPair>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>

namespace gqservice {
class IData;
} // namespace gqservice

namespace WN {

class WNCONTROLS_EXPORT CHpfThreadDataModel : public CHpfDataModel
{
public:
    // Each record with the colour key of all its cells (may be empty).
    using RecordColorList = QList<QPair<boost::shared_ptr<gqservice::IData>, QString>>;
    // Each record with its (column, colour key) pairs.
    using ColumnColorList = QList<QPair<int, QString>>;
    using RecordColumnColorList = QList<QPair<boost::shared_ptr<gqservice::IData>, ColumnColorList>>;

    // The record model's columns for the meta ID, then the strand.
    explicit CHpfThreadDataModel(int metaId = -1, gqservice::EKvTraderType traderType = gqservice::KvTraderStock);
    ~CHpfThreadDataModel() override;

    // Posts the batch (copied, with the int and the filter, which the strand
    // carries and does not read) and returns before any row exists. Record
    // rows (CHpfData), each coloured by its pair's key. A model no
    // shared_ptr owns posts nothing (an error is logged).
    void addDatas(const RecordColorList& records, int iValue, QY::HpfFilter& filter);
    // The same with sort-time rows (CHpfSortTimeData).
    void addDatasForSortTime(const RecordColorList& records, int iValue, QY::HpfFilter& filter);

    // On the calling thread: one sort-time row of the record, all its cells
    // in allColorKey unless that is empty, the column in columnColorKey
    // unless that is empty or the column is -1; it replaces the row of its
    // record's key or is added. key is the host's name for that row: the
    // record's own key decides. A null record adds nothing, and so does a
    // model no shared_ptr owns.
    void updateDataFixColorForSortTime(const std::string& key, const boost::shared_ptr<gqservice::IData>& record,
                                       const QString& allColorKey, int column, const QString& columnColorKey);
    // The same with a colour key per column (pairs with an empty key or
    // column -1 are skipped) and no all-cells key.
    void updateDataFixColorForSortTime(const std::string& key, const boost::shared_ptr<gqservice::IData>& record,
                                       const ColumnColorList& columnColors);

protected:
    // The strand's bodies: an empty list does nothing; otherwise the rows of
    // the batch, in list order, reach the model in one updateDatas. The
    // field-to-column map is copied once per batch. Null records are
    // skipped.
    void doAddDatas(const RecordColorList& records, int iValue, QY::HpfFilter& filter);
    void doAddDatasForSortTime(const RecordColorList& records, int iValue, QY::HpfFilter& filter);
    // Record rows coloured per column; no entry point posts it, a subclass
    // may (postToStrand).
    void doAddDatasForColColor(const RecordColumnColorList& records, int iValue, QY::HpfFilter& filter);

    // Posts fn to the strand in a task that holds the model until fn ran;
    // false, and nothing posted, when no shared_ptr owns the model.
    bool postToStrand(std::function<void(CHpfThreadDataModel& model)> fn);

private:
    // The model's owner's reference; empty (and an error logged) when no
    // shared_ptr owns the model.
    boost::shared_ptr<CHpfDataModel> owner();

    boost::shared_ptr<net::RPCEngine::Strand> m_pStrand;
};

} // namespace WN
