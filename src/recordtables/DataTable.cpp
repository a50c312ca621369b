// The data table's columns, record store and key maps, layouts, filters,
// statistics row and in-place edit; the display of one field is in
// DataTableDisplay.cpp.
#include "recordtables/DataTable.h"

#include "DataTableRules.h"
#include "FieldLayout.h"
#include "RecordRules.h"

#include "foundation/SharedHelpers.h"
#include "foundation/UiEventId.h"

#include "basewidget/BaseTableColumnFilterWidget.h"
#include "commonhelper/NumberFormat.h"
#include "commonhelper/StringConvert.h"
#include "compositewidget/ComboPushButton.h"
#include "compositewidget/RadioButtonGroup.h"
#include "dynamicrecord/FieldDes.h"
#include "dynamicrecord/IData.h"
#include "dynamicrecord/TypeManager.h"
#include "env/Config.h"
#include "traderstruct/TraderRecords.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"

#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>
#include <array>

#include <cfloat>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace WN {

namespace {

using namespace record_rules;
using namespace data_table;

// Money headers reworded for the Hong Kong connect currency.
constexpr int kConnectMoneyFields[] = {54304, 54309, 54310, 54311, 54312, 54328, 54330, 54337};

bool isConnectMoneyField(int fieldId)
{
    for (const int f : kConnectMoneyFields) {
        if (f == fieldId)
            return true;
    }
    return false;
}

// The header of a field where the business names it otherwise.
QString fieldHeader(int fieldId, int t, QString header)
{
    if (fieldId == 54310 && (t == TtStock || t == TtCredit))
        header = QStringLiteral("证券可用资金");
    else if (fieldId == 54328 && (t == TtStock || t == TtCredit))
        header = QStringLiteral("证券可取资金");
    else if (fieldId == 54340)
        header = QStringLiteral("港股市值[港币]");
    else if (fieldId == 54319 && (t == TtSgt || t == TtHgt))
        header = QStringLiteral("港股市值[人民币]");
    if (fieldId == 54353 && t == TtStockOption)
        header = QStringLiteral("实时保证金");
    else if (fieldId == 54346 && t == TtFuture)
        header = QStringLiteral("今日账号盈亏[结]");
    // The names given above do not meet this step: 54310 and 54328 are renamed for other trader
    // types, and 54340 and 54319 are not in the connect list. What is reworded here is therefore
    // the header as it was passed in.
    if (isValueIn(t, TtSgt, TtHgt, TtOverseaStock, kEnd) && isConnectMoneyField(fieldId))
        header = changeMoneyTypeString(header, static_cast<gqservice::EKvTraderType>(t));
    return header;
}

// Whether the registry's field stays out of the columns of a trader type.
bool isDroppedField(int fieldId, int t)
{
    if (fieldId == 54341)
        return t == gqservice::KvTraderEtf;
    if (fieldId == 54319)
        return t == TtStock || t == TtCredit;
    if (fieldId == 54330 || fieldId == 1684227)
        return isValueIn(t, TtStock, TtBasket, TtCredit, TtLine10000, TtPortfolio, TtQuickTrade, kEnd);
    return false;
}

// An edited text read as an integer: digit groups of "," or blanks allowed.
bool readWhole(const QString& text, long long& value)
{
    // Separators are removed wherever they stand, without a check of the grouping: "1,234 567" and
    // "12,34567" both read as 1234567.
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    plain.remove(QLatin1Char(' '));
    // Stays false for an empty text, for other characters left in it and for a number beyond the
    // range of long long. The value is then 0, so callers have to look at the result before using
    // it.
    bool ok = false;
    value = plain.toLongLong(&ok, 10);
    return ok;
}

// Whether every code unit folds to itself (no surrogates): a match ignoring
// case between two such texts is a plain one, and a good deal faster.
bool foldsToItself(const QString& text)
{
    // "600519" and "abc" pass, while "Abc" fails at its first letter. Half of a surrogate pair
    // cannot be folded by itself, so such a text counts as not plain and takes the slower match.
    for (const QChar ch : text) {
        if (ch.isSurrogate() || ch.toCaseFolded() != ch)
            return false;
    }
    return true;
}

// Whether text holds part, code unit for code unit; never for an empty part.
bool containsUnits(QStringView text, const QString& part)
{
    const qsizetype n = part.size();
    const qsizetype m = text.size();
    // Long texts go to Qt's skip-ahead search.
    constexpr qsizetype kShortText = 64;
    // Settled before anything is read: the loop below needs a first character in part, and m - n
    // must not be negative.
    if (n == 0 || n > m)
        return false;
    if (m > kShortText)
        return text.contains(QStringView(part), Qt::CaseSensitive);
    const QChar* t = text.data();
    const QChar* p = part.constData();
    // Compares the first unit before the rest. For "05" in "600519" the last start is 4; start 1
    // fails on its second unit and start 2 matches.
    for (qsizetype i = 0, last = m - n; i <= last; ++i) {
        if (t[i] == p[0] && std::equal(p + 1, p + n, t + i + 1))
            return true;
    }
    return false;
}

bool containsIgnoringCase(QStringView text, const QString& part)
{
    // Qt finds an empty text in any text, so the empty part is turned away first. This keeps the
    // same rule as containsUnits.
    return !part.isEmpty() && text.contains(QStringView(part), Qt::CaseInsensitive);
}

} // namespace

namespace data_table {

// What a filter change works out once per column filter rather than once
// per record: whether the column filters, the field it reads, and the
// filter's texts, listed, with whether each folds to itself.
struct STColumnPass {
    // The address of a filter inside the table's own map, or null for one recognised by its texts.
    // It holds only while that map is unchanged, which is why the columns are emptied at the end
    // of a filter change.
    const QPair<QY::EFilterType, QSet<QString>>* pFilter = nullptr;
    int iColumn = -1;
    int iField = -1;
    bool bFilterable = false;
    QSet<QString> texts;
    // The same texts as in the set, laid out for a quick walk, each with its foldsToItself answer
    // so that it is not worked out again for the next record.
    std::vector<std::pair<QString, bool>> parts;
};

// The column filters of one change. The table's own, entered before the
// records are tested, are found by their address; a filter passed in by a
// subclass by its texts.
struct STFilterPass {
    std::vector<STColumnPass> columns;

    // Finds or makes the entry for a filter. The reference returned points into the vector, so it
    // is good until another column is added.
    STColumnPass& column(const CDataTable& table, int column, const QPair<QY::EFilterType, QSet<QString>>& filter)
    {
        for (STColumnPass& known : columns) {
            if (known.pFilter == &filter)
                return known;
        }
        for (STColumnPass& known : columns) {
            // Shared sets compare at once.
            if (known.iColumn == column && known.texts == filter.second)
                return known;
        }
        // The kind of filter, equal or contain, is neither stored nor compared: textMatches reads
        // it from the filter it is given. Two filters on one column with the same texts can
        // therefore share an entry.
        STColumnPass made;
        made.iColumn = column;
        made.iField = table.lastFieldOfColumn(column);
        made.bFilterable = table.columnFilterable(column);
        made.texts = filter.second;
        for (const QString& part : filter.second)
            made.parts.emplace_back(part, foldsToItself(part));
        columns.push_back(std::move(made));
        return columns.back();
    }
};

namespace {

// A column filter's match on a display text (plain: every code unit of it
// folds to itself); pass: the filter worked out for a filter change, if any.
bool textMatches(QStringView text, bool plain, const QPair<QY::EFilterType, QSet<QString>>& filter,
                 const STColumnPass* pass)
{
    if (filter.first == QY::FilterEqual) {
        // A few texts compare faster than a hash of a copy.
        constexpr std::size_t kFewTexts = 8;
        if (!pass || pass->parts.size() > kFewTexts)
            return filter.second.contains(text.toString());
        for (const auto& part : pass->parts) {
            if (text == QStringView(part.first))
                return true;
        }
        return false;
    }
    // A kind other than equal and contain matches nothing, so such a filter hides the records it
    // is asked about.
    if (filter.first != QY::FilterContain)
        return false;
    // The plain search is right only if both sides fold to themselves. For the text "Abc" and the
    // part "abc" the text is not plain, so the match ignores case and succeeds.
    const auto matches = [text, plain](const QString& part, bool partPlain) {
        return plain && partPlain ? containsUnits(text, part) : containsIgnoringCase(text, part);
    };
    if (pass) {
        for (const auto& part : pass->parts) {
            if (matches(part.first, part.second))
                return true;
        }
        return false;
    }
    for (const QString& part : filter.second) {
        if (matches(part, foldsToItself(part)))
            return true;
    }
    return false;
}

} // namespace

} // namespace data_table

CDataTable::CDataTable(int id, int metaId, QWidget* parent)
    : QY::COddEvenRowTable(id, parent, QY::MenuAll)
    , m_eTraderType(gqservice::KvTraderStock)
    , m_iMetaId(metaId)
{
    setFlag(flag() | QY::TableFlagCellEdit);
    // The rows are picked here (passData); the base hides none by its cells.
    setRowsFilteredByCells(false);
    // The table starts with the columns of KvTraderStock; another trader type comes in through
    // setTradeType, which builds them anew.
    initColumns(getMetaIDs(metaId, m_eTraderType));
}

CDataTable::~CDataTable() = default;

// ---------------------------------------------------------------------------
// Columns

std::vector<int> CDataTable::getMetaIDs(int metaId, gqservice::EKvTraderType type) const
{
    std::vector<int> ids{metaId};
    // Only the account detail kind is widened. For a credit type the result is that kind followed
    // by KindCreditAssetsMeta; for any type without an addition it is the one kind passed in.
    if (metaId == KindAccountDetailMeta) {
        if (type == TtCredit || type == TtCreditSet)
            ids.push_back(KindCreditAssetsMeta);
        else if (type == TtFuture || type == TtFutureOption)
            ids.push_back(KindFuturesFundsMeta);
    }
    return ids;
}

// Gives each kept field one column, numbered from 0 in the registry's order, and fills the two
// lookups: field to column, and column to its largest field. Rows and cell texts are not touched
// here, so a caller that changes the columns has to deal with them first.
void CDataTable::initColumns(const std::vector<int>& metaIds)
{
    m_mapFieldToColumn.clear();
    m_vecLastFields.clear();
    const int t = m_eTraderType;
    gqservice::TypeManager* registry = gqservice::TypeManager::instance();
    std::vector<const gqservice::FieldDes*> fields;
    for (const gqservice::FieldDes* descriptor : registry->getAllFields(metaIds, m_eTraderType)) {
        // Dropped before the columns are numbered, so that no gap is left. Such a field has no
        // entry in the map, and fieldID2columnID answers -1 for it.
        if (!isDroppedField(descriptor->fieldId(), t))
            fields.push_back(descriptor);
    }
    setColumnCount(static_cast<int>(fields.size()));
    int column = 0;
    for (const gqservice::FieldDes* descriptor : fields) {
        const int f = descriptor->fieldId();
        mapField(f, column);
        setColumnHeader(column, fieldHeader(f, t, QY::sToQs(registry->getFieldChsNameByType(descriptor, m_eTraderType))));
        setColumnFlashChange(column, descriptor->getProperty(PropFlash));
        setColumnFilterable(column, true);
        if (descriptor->getProperty(PropBold)) {
            m_setBoldColumns.insert(column);
            setColumnBoldFont(column, true);
        }
        ++column;
    }
}

void CDataTable::setTradeType(gqservice::EKvTraderType type)
{
    // Column filters are kept by column number, and the same number may stand for another field
    // after the rebuild. They go first, then the columns.
    clearFilter();
    clearColumns();
    // The rows went with the columns.
    untieRows();
    // Set before initColumns, which reads the member for the registry's fields, the dropped fields
    // and the headers. The records stay in the store without rows until something such as
    // refreshDatas or reFilterDatas shows them.
    m_eTraderType = type;
    initColumns(getMetaIDs(m_iMetaId, type));
}

void CDataTable::updateGgtHeader()
{
    for (const int f : kConnectMoneyFields) {
        // Some of these fields may have no column for the current type; they are passed over.
        const int column = m_mapFieldToColumn.value(f, -1);
        if (column != -1)
            setColumnHeader(column, changeMoneyTypeString(columnHeader(column), m_eTraderType));
    }
}

int CDataTable::addExtraColumn(int fieldId, const QString& header, bool bold)
{
    const int column = addColumn();
    setColumnHeader(column, header);
    // A field that already has a column keeps it. The new column then belongs to no field:
    // lastFieldOfColumn gives -1 for it, and it appears in fieldlessColumns.
    if (!m_mapFieldToColumn.contains(fieldId))
        mapField(fieldId, column);
    if (bold) {
        m_setBoldColumns.insert(column);
        setColumnBoldFont(column, true);
    }
    return column;
}

int CDataTable::fieldID2columnID(int fieldId) const
{
    return m_mapFieldToColumn.value(fieldId, -1);
}

int CDataTable::columnID2fieldID(int column) const
{
    if (column < 0)
        return -1;
    // Walks the map in ascending field order, so the smallest field of a column is found. If
    // fields 100 and 200 both name column 3, this gives 100 while lastFieldOfColumn gives 200.
    for (auto it = m_mapFieldToColumn.constBegin(); it != m_mapFieldToColumn.constEnd(); ++it) {
        if (it.value() == column)
            return it.key();
    }
    return -1;
}

int CDataTable::lastFieldOfColumn(int column) const
{
    if (column < 0 || static_cast<std::size_t>(column) >= m_vecLastFields.size())
        return -1;
    // Read straight from a vector kept beside the map, without the walk columnID2fieldID needs;
    // filters ask for it often.
    return m_vecLastFields[static_cast<std::size_t>(column)];
}

void CDataTable::mapField(int fieldId, int column)
{
    m_mapFieldToColumn[fieldId] = column;
    const auto at = static_cast<std::size_t>(column);
    // The vector grows as far as the column mapped, and places skipped on the way hold -1, the
    // sign for no field.
    if (at >= m_vecLastFields.size())
        m_vecLastFields.resize(at + 1, -1);
    m_vecLastFields[at] = std::max(m_vecLastFields[at], fieldId);
}

bool CDataTable::isColBoldFont(int column) const
{
    return m_setBoldColumns.count(column) > 0;
}

// ---------------------------------------------------------------------------
// Records and rows

CDataTable::Store::value_type& CDataTable::store(const std::string& key, const DataPtr& record)
{
    // Keeps the entry of a known key together with its row and replaces only the record. Rows and
    // the key order hold pointers to entries, so the store must be a container that does not move
    // them when others are added or removed. A new key makes the key order stale.
    const auto made = m_mapStore.try_emplace(key);
    if (made.second)
        m_bKeyOrderStale = true;
    Store::value_type& entry = *made.first;
    entry.second.record = record;
    forgetText(entry);
    return entry;
}

void CDataTable::forgetText(Store::value_type& entry)
{
    // The place may date from an order built before other keys came or went, so it counts only if
    // it still points back at this entry. A field of -1 marks the place as holding no text;
    // matchText turns that number away before it could be compared.
    const int at = entry.second.iOrder;
    if (at >= 0 && static_cast<std::size_t>(at) < m_vecKeyOrder.size()
        && m_vecKeyOrder[static_cast<std::size_t>(at)].pEntry == &entry)
        m_vecKeyOrder[static_cast<std::size_t>(at)].kept.iField = -1;
}

void CDataTable::STKeptText::keep(int fieldId, unsigned generation, const QString& text, bool plain)
{
    iField = fieldId;
    uGeneration = generation;
    bPlain = plain;
    // A short text is copied into the fixed array, and iInline is its length; a longer one is held
    // as a string under the mark kLong. view() reads that mark, so kLong must differ from every
    // length up to kInline.
    if (text.size() <= kInline) {
        iInline = static_cast<unsigned char>(text.size());
        std::copy(text.utf16(), text.utf16() + text.size(), arrInline.begin());
        strLong.clear();
    } else {
        iInline = kLong;
        strLong = text;
    }
}

QStringView CDataTable::STKeptText::view() const
{
    return iInline == kLong ? QStringView(strLong) : QStringView(arrInline.data(), iInline);
}

std::vector<CDataTable::STOrdered>& CDataTable::keyOrder()
{
    if (!m_bKeyOrderStale)
        return m_vecKeyOrder;
    // Built beside the old order, because the kept texts are moved out of it. With A at 0 and C at
    // 1, adding B gives A, B, C: the text of C moves from place 1 to place 2, and B starts without
    // one.
    std::vector<STOrdered> order(m_mapStore.size());
    std::size_t at = 0;
    for (Store::value_type& entry : m_mapStore) {
        STOrdered& next = order[at];
        next.pEntry = &entry;
        // The old place has to be read before iOrder is overwritten below, or the kept text could
        // no longer be found.
        const int was = entry.second.iOrder;
        if (was >= 0 && static_cast<std::size_t>(was) < m_vecKeyOrder.size()
            && m_vecKeyOrder[static_cast<std::size_t>(was)].pEntry == &entry)
            next.kept = std::move(m_vecKeyOrder[static_cast<std::size_t>(was)].kept);
        entry.second.iOrder = static_cast<int>(at++);
    }
    m_vecKeyOrder.swap(order);
    m_bKeyOrderStale = false;
    return m_vecKeyOrder;
}

void CDataTable::rememberRow(const DataPtr& record, int row)
{
    tieRow(store(record->getKey(), record), row);
}

void CDataTable::tieRow(Store::value_type& entry, int row)
{
    // A row and an entry name each other, or neither names the other.
    const int old = entry.second.iRow;
    // Moving an entry from row 2 to row 5 empties the slot of row 2, including the record its
    // waiting cells would have shown. The entry that had row 5 before loses its row just below.
    if (old >= 0 && old != row && static_cast<std::size_t>(old) < m_vecShownRows.size()
        && m_vecShownRows[static_cast<std::size_t>(old)].pStored == &entry)
        m_vecShownRows[static_cast<std::size_t>(old)] = STShownRow();
    STShownRow& shown = shownRow(row);
    if (shown.pStored && shown.pStored != &entry)
        shown.pStored->second.iRow = -1;
    entry.second.iRow = row;
    shown.pStored = &entry;
}

void CDataTable::untieRows()
{
    // Writes through the pointers in the slots, so the entries must still exist at this point. The
    // records stay in the store with row -1.
    for (const STShownRow& shown : m_vecShownRows) {
        if (shown.pStored)
            shown.pStored->second.iRow = -1;
    }
    m_vecShownRows.clear();
    // Row ids start again from 0: an old id's text must not stand for
    // another record's cell.
    m_mapCellTexts.clear();
}

void CDataTable::showData(const DataPtr& record, int row, int depth)
{
    if (!record)
        return;
    // Worked out once for the outermost record and used for the nested ones too. The rollback is
    // declared after the facts and so runs before they are destroyed: m_pFacts does not keep
    // pointing at them.
    STRecordFacts facts;
    QScopedValueRollback<const STRecordFacts*> current(m_pFacts);
    if (depth == 0) {
        facts = recordFacts(record);
        m_pFacts = &facts;
        shownRow(row).record = record;
    }
    // Nested records come back through here with a greater depth and write into the same row; only
    // the outermost one is tied to it.
    showFields(record, row, depth, nullptr);
    if (depth == 0)
        rememberRow(record, row);
}

// Without a column mask it writes all visible fields, handing on column -1 for one that has no
// column. With a mask it writes just the marked columns. A nested record whose own field is not
// visible is skipped with everything in it.
void CDataTable::showFields(const DataPtr& record, int row, int depth, const std::vector<char>* columns)
{
    gqservice::TypeManager* registry = gqservice::TypeManager::instance();
    for (const auto& entry : record->getFieldDes()) {
        const gqservice::FieldDes* descriptor = entry.second;
        const int f = entry.first;
        if (!descriptor || !registry->getFieldVisibleByType(descriptor, m_eTraderType))
            continue;
        if (descriptor->dataType() == gqservice::KV_DATA_IDATA) {
            const DataPtr nested = record->getIData(f);
            if (!columns)
                showData(nested, row, depth + 1);
            else if (nested)
                showFields(nested, row, depth + 1, columns);
            continue;
        }
        const int column = m_mapFieldToColumn.value(f, -1);
        if (!columns || (column >= 0 && static_cast<std::size_t>(column) < columns->size() && (*columns)[column]))
            showDataFieldImpl(false, record, row, column, descriptor, f, depth);
    }
}

void CDataTable::showRecord(const DataPtr& record, int row, Store::value_type* pStored)
{
    // The rows in sight are written at once, as they repaint (and flash);
    // the others when they are first read.
    if (m_bImmediateUpdate && isVisible()) {
        // A row id is not its place on screen: sorting moves the place and leaves the id. The
        // sight range is given in places, with both ends included.
        const int place = rowIndex(row);
        const QPair<int, int> sight = rowsInSight();
        if (place >= 0 && place >= sight.first && place <= sight.second) {
            showData(record, row, 0);
            return;
        }
    }
    // A caller that passes an entry must have put the record into it already, since tieRow does
    // not store it; this saves a second lookup by key. Without an entry, rememberRow does both.
    if (pStored) {
        tieRow(*pStored, row);
    } else {
        rememberRow(record, row);
    }
    // Set before the row is marked, because fillStaleCells takes the record from this slot when
    // the cells are wanted.
    shownRow(row).record = record;
    markRowStale(row, m_bImmediateUpdate);
}

void CDataTable::fillStaleCells(int row, const std::vector<char>& columns)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_vecShownRows.size())
        return;
    // A copy of the pointer rather than a reference into the vector, which can grow. The slot of a
    // removed row is empty, and nothing is written for it.
    const DataPtr record = m_vecShownRows[static_cast<std::size_t>(row)].record;
    if (!record)
        return;
    // Written as it is read or painted: no repaint, no flash.
    const QScopedValueRollback<bool> quiet(m_bImmediateUpdate, false);
    const STRecordFacts facts = recordFacts(record);
    const QScopedValueRollback<const STRecordFacts*> current(m_pFacts, &facts);
    showFields(record, row, 0, &columns);
}

// Makes the slots up to this row if needed. The reference is good until a greater row makes the
// vector grow again.
CDataTable::STShownRow& CDataTable::shownRow(int row)
{
    Q_ASSERT(row >= 0);
    if (static_cast<std::size_t>(row) >= m_vecShownRows.size())
        m_vecShownRows.resize(static_cast<std::size_t>(row) + 1);
    return m_vecShownRows[static_cast<std::size_t>(row)];
}

const CDataTable::Store::value_type* CDataTable::storedOfRow(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_vecShownRows.size())
        return nullptr;
    return m_vecShownRows[static_cast<std::size_t>(row)].pStored;
}

void CDataTable::showDataField(bool noStyle, const DataPtr& record, int row, int fieldId, int)
{
    const int column = m_mapFieldToColumn.value(fieldId, -1);
    if (!record || column < 0)
        return;
    showDataFieldImpl(noStyle, record, row, column, record->getFieldDes(fieldId), fieldId, 0);
    // Cells still to be written show the record they were marked for.
    DataPtr& shown = shownRow(row).record;
    if (!shown)
        shown = record;
    // Also puts the record into the store, so a record first seen through a single field is known
    // by its key afterwards.
    rememberRow(record, row);
}

int CDataTable::updateData(const DataPtr& record, bool refresh)
{
    if (!record)
        return -1;
    // Stored before the filters are asked: a record they reject is still kept, and gets its row
    // when a later reFilterDatas lets it pass.
    store(record->getKey(), record);
    return refreshData(record, refresh);
}

int CDataTable::refreshData(const DataPtr& record, bool refresh)
{
    if (!record)
        return -1;
    // A record missing from the store is taken in as well, provided it passes: showRecord stores
    // it while tying it to its new row.
    const auto stored = m_mapStore.find(record->getKey());
    int row = -1;
    if (stored != m_mapStore.end()) {
        // The record may have changed in place.
        forgetText(*stored);
        row = stored->second.iRow;
    }
    // Here -1 means that nothing was written. A record that had a row keeps it, with its earlier
    // cells, until the next reFilterDatas.
    if (!passData(record))
        return -1;
    // The new row is filled between addRowBegin and addRowEnd; an existing one is written in
    // place, under the id it already has.
    if (row < 0) {
        row = addRowBegin();
        showRecord(record, row);
        addRowEnd(refresh);
    } else {
        showRecord(record, row);
    }
    relocateRow(row);
    return row;
}

void CDataTable::refreshDatas()
{
    // A copy: refreshing writes the store.
    std::vector<DataPtr> records;
    records.reserve(m_mapStore.size());
    for (const Store::value_type& entry : m_mapStore)
        records.push_back(entry.second.record);
    for (const DataPtr& record : records)
        refreshData(record, true);
}

int CDataTable::updateDataField(const DataPtr& record, int fieldId, bool refresh)
{
    if (!record)
        return -1;
    int row = store(record->getKey(), record).second.iRow;
    if (!passData(record))
        return -1;
    if (row < 0) {
        row = addRowBegin();
        // Only the one field's cell is written, even in a new row; updateData is the call that
        // shows the whole record.
        showDataField(false, record, row, fieldId);
        addRowEnd(refresh);
    } else {
        showDataField(false, record, row, fieldId);
    }
    return row;
}

QVector<int> CDataTable::updateDatas(const QVector<DataPtr>& records)
{
    // New keys by their last record in the batch, in the order each key first
    // came: a key given twice gets one row.
    // Each new key's store entry and its last record's place in the batch,
    // in the order the keys first came.
    std::vector<std::pair<Store::value_type*, int>> newKeys;
    std::unordered_map<const Store::value_type*, std::size_t> newKeyAt;
    for (int i = 0; i < records.size(); ++i) {
        const DataPtr& record = records[i];
        if (!record)
            continue;
        Store::value_type& entry = store(record->getKey(), record);
        const int row = entry.second.iRow;
        if (!passData(record))
            continue;
        if (row >= 0) {
            showRecord(record, row, &entry);
        } else {
            // For the batch A1, B1, A2 with two new keys, the list becomes A with place 2 and B
            // with place 1: A keeps its position from A1 but shows A2.
            const auto known = newKeyAt.emplace(&entry, newKeys.size());
            if (known.second)
                newKeys.emplace_back(&entry, i);
            else
                newKeys[known.first->second].second = i;
        }
    }
    // A key whose later record failed the filters gets no row.
    std::vector<std::pair<Store::value_type*, int>> shown;
    for (const auto& key : newKeys) {
        // The store holds the last record of a key whether it passed or not. If A2 failed the
        // filters, the list still names A1 while the entry holds A2, so the two differ and A is
        // left out.
        if (records[key.second] == key.first->second.record)
            shown.push_back(key);
    }
    QVector<int> newRows;
    // All new rows are asked for in one call, and their ids come back in the order of the list.
    // Rows that existed before are not among the ids returned.
    if (!shown.empty())
        newRows = setRowCount(rowCount() + static_cast<int>(shown.size()));
    if (newRows.size() == static_cast<int>(shown.size())) {
        for (int k = 0; k < newRows.size(); ++k) {
            const auto& key = shown[static_cast<std::size_t>(k)];
            showRecord(records[key.second], newRows[k], key.first);
        }
    }
    // Sorted once for the whole batch, after both the old and the new rows have their records.
    resort();
    return newRows;
}

int CDataTable::removeDataByKey(const std::string& key)
{
    const auto stored = m_mapStore.find(key);
    const int row = stored == m_mapStore.end() ? -1 : stored->second.iRow;
    if (row < 0)
        return -1;
    // The row goes first, then its texts and its slot, and the store entry last. The slot holds a
    // pointer to the entry, so erasing the entry earlier would leave that pointer dangling.
    removeRow(row);
    m_mapCellTexts.remove(row);
    shownRow(row) = STShownRow();
    // The place must not name a later entry made at the same address.
    const int at = stored->second.iOrder;
    if (at >= 0 && static_cast<std::size_t>(at) < m_vecKeyOrder.size()
        && m_vecKeyOrder[static_cast<std::size_t>(at)].pEntry == &*stored)
        m_vecKeyOrder[static_cast<std::size_t>(at)] = STOrdered();
    m_mapStore.erase(stored);
    m_bKeyOrderStale = true;
    return row;
}

int CDataTable::removeData(const DataPtr& record)
{
    return record ? removeDataByKey(record->getKey()) : -1;
}

int CDataTable::removeDataByID(int row)
{
    // A row id without a record, including a negative one or one beyond the slots, gives null here
    // and ends as -1.
    const DataPtr record = getDataConst(row);
    return record ? removeDataByKey(record->getKey()) : -1;
}

int CDataTable::keyToRowID(const std::string& key) const
{
    const auto stored = m_mapStore.find(key);
    return stored == m_mapStore.end() ? -1 : stored->second.iRow;
}

CDataTable::DataPtr CDataTable::getData(int row)
{
    return getDataConst(row);
}

CDataTable::DataPtr CDataTable::getDataConst(int row) const
{
    const Store::value_type* stored = storedOfRow(row);
    return stored ? stored->second.record : DataPtr();
}

CDataTable::DataPtr CDataTable::getDataByKey(const std::string& key)
{
    // Finds records that have no row as well, such as those hidden by a filter; getData finds only
    // what a row shows.
    const auto stored = m_mapStore.find(key);
    return stored == m_mapStore.end() ? DataPtr() : stored->second.record;
}

CDataTable::DataMap CDataTable::getAllDatas() const
{
    DataMap records;
    // The store is walked in key order, so the end is the right hint and each insertion avoids a
    // search.
    for (const Store::value_type& entry : m_mapStore)
        records.insert(records.constEnd(), entry.first, entry.second.record);
    return records;
}

// ---------------------------------------------------------------------------
// Cells and housekeeping

void CDataTable::setItemText(int row, int column, const QString& text, bool update)
{
    // A copy kept by row id and column, because displayText falls back on it for a field whose
    // record gives no text.
    m_mapCellTexts[row][column] = text;
    QY::CBaseNormalTable::setItemText(row, column, text, update);
}

void CDataTable::setItemText(int row, int column, std::string text, bool update)
{
    m_mapCellTexts[row][column] = QY::sToQs(text);
    QY::CBaseNormalTable::setItemText(row, column, text, update);
}

void CDataTable::clear()
{
    // Empties the store itself, unlike reFilterDatas, which calls only the base clear and keeps
    // the records. The slots are then dropped without untieRows, since that would write into
    // entries that no longer exist.
    m_mapStore.clear();
    m_vecKeyOrder.clear();
    m_bKeyOrderStale = true;
    m_vecShownRows.clear();
    m_setBoldColumns.clear();
    m_mapCellTexts.clear();
    QY::CBaseNormalTable::clear();
}

void CDataTable::tryFirstAdjustVisibleWidth()
{
    // Waits until the table is visible and has a record, as there is nothing to measure before
    // that. The flag is set ahead of the fitting, so the widths are fitted here once and later
    // calls return.
    if (m_bFirstFitDone || !isVisible() || m_mapStore.empty())
        return;
    m_bFirstFitDone = true;
    adjustVisibleRowsColumnWidth();
}

// ---------------------------------------------------------------------------
// Layouts

QY::CBaseTableSettingParam CDataTable::getTableSetting()
{
    QY::CBaseTableSettingParam setting = QY::IBaseTable::getTableSetting();
    for (int part = 0; part < QY::CBaseTableSettingParam::PartCount; ++part) {
        QY::CBaseTableFrameSetting& frame = setting.m_frame[part];
        // Saved layouts name fields in place of column numbers, so they still fit when the columns
        // are numbered differently. A sort column without a field keeps its number.
        const int sortField = columnID2fieldID(frame.m_iSortColumn);
        if (sortField != -1)
            frame.m_iSortColumn = sortField;
        for (QY::CBaseTableColumnSetting& entry : setting.m_columns[part]) {
            const int fieldId = columnID2fieldID(entry.m_iColumn);
            if (fieldId == -1)
                continue;
            // The header is read while m_iColumn is still a column number; the line below turns it
            // into a field id.
            entry.m_qsHeader = columnHeader(entry.m_iColumn);
            entry.m_iColumn = fieldId;
        }
    }
    return setting;
}

void CDataTable::setTableSetting(const QY::CBaseTableSettingParam& setting)
{
    QY::CBaseTableSettingParam copy = setting;
    // The reverse of getTableSetting, made on a copy because the caller's setting is const. The
    // base class then sees column numbers only.
    for (int part = 0; part < QY::CBaseTableSettingParam::PartCount; ++part)
        resetTableColumnID(m_mapFieldToColumn, copy.m_frame[part], copy.m_columns[part]);
    QY::IBaseTable::setTableSetting(copy);
}

void CDataTable::resetTableColumnID(const QMap<int, int>& fieldToColumn, QY::CBaseTableFrameSetting& frame,
                                    QList<QY::CBaseTableColumnSetting>& columns)
{
    field_layout::placeColumns(fieldToColumn, fieldlessColumns(), frame, columns);
}

std::vector<int> CDataTable::fieldlessColumns() const
{
    std::vector<int> columns;
    for (int column = 0; column < columnCount(); ++column) {
        if (lastFieldOfColumn(column) == -1)
            columns.push_back(column);
    }
    return columns;
}

void CDataTable::setTableMinSize(const QY::CBaseTableSettingParam& setting)
{
    // Widths from an earlier setting are dropped, not merged. Only the current part of the layout
    // counts, and an entry that leads to no column is passed over.
    m_mapMinColumnWidth.clear();
    const std::vector<int> fieldless = fieldlessColumns();
    for (const QY::CBaseTableColumnSetting& entry : setting.m_columns[QY::CBaseTableSettingParam::PartCurrent]) {
        const int column = field_layout::columnOfReference(m_mapFieldToColumn, fieldless, entry.m_iColumn);
        if (column != -1)
            m_mapMinColumnWidth[column] = entry.m_iWidth;
    }
}

// ---------------------------------------------------------------------------
// Filters

void CDataTable::addRadioButtonGroup(int key, QY::CRadioButtonGroup* group)
{
    if (!group)
        return;
    // The group may outlive the table and still call back; the guarded pointer is null by then,
    // and the call does nothing.
    const QPointer<CDataTable> table(this);
    group->setChangeStateCallbackFunc([table, key](int value, QString text) {
        if (table)
            table->onFilter(key, value, text);
    });
}

void CDataTable::addComboPushButton(int key, QY::CComboPushButton* button)
{
    if (!button)
        return;
    const QPointer<CDataTable> table(this);
    button->setChangeIndexCallback([table, key](int value, QString text) {
        if (table)
            table->onFilter(key, value, text);
    });
}

void CDataTable::onFilter(int key, int value, QString text)
{
    // One choice is held per key, so a new value replaces the earlier one, and the choices under
    // other keys stay in force.
    m_mapExternalFilters[key] = qMakePair(value, text);
    reFilterDatas();
}

bool CDataTable::passFilter(const DataPtr&, int, int, QString) const
{
    // Lets every record through, so an external choice hides nothing at this level.
    return true;
}

bool CDataTable::passData(const DataPtr& record) const
{
    // All filters must pass, external choices first and then columns. Within one column filter a
    // single matching text is enough: two texts on one column widen the result, and a second
    // filtered column narrows it.
    for (auto it = m_mapExternalFilters.constBegin(); it != m_mapExternalFilters.constEnd(); ++it) {
        if (!passFilter(record, it.key(), it.value().first, it.value().second))
            return false;
    }
    for (auto it = m_mapColumnFilters.constBegin(); it != m_mapColumnFilters.constEnd(); ++it) {
        if (!passFilterByCol(record, it.key(), it.value()))
            return false;
    }
    return true;
}

bool CDataTable::passFilterByCol(const DataPtr& record, int column,
                                 const QPair<QY::EFilterType, QSet<QString>>& filter) const
{
    // A filter without texts is no filter, rather than one that nothing can match.
    if (column < 0 || filter.second.isEmpty())
        return true;
    // Within a filter change the column's filter is worked out once.
    if (m_pFiltered) {
        const STColumnPass& pass = m_pPass->column(*this, column, filter);
        // A column that may not be filtered lets the record pass. A filterable column without a
        // field rejects it, because matchText answers false for field -1.
        return !pass.bFilterable || matchText(record, pass.iField, filter, &pass);
    }
    return !columnFilterable(column) || matchText(record, lastFieldOfColumn(column), filter, nullptr);
}

bool CDataTable::matchText(const DataPtr& record, int fieldId, const QPair<QY::EFilterType, QSet<QString>>& filter,
                           const STColumnPass* pass) const
{
    // A null record has no text: the kept text is asked first, so that a
    // filter change does not read the record's entry.
    if (fieldId == -1)
        return false;
    // Holds the text when it has to be worked out; found is only a view, into this string or into
    // the kept text, so both must live until the match is done.
    QString own;
    QStringView found;
    bool plain = false;
    return filterText(record, fieldId, own, found, plain) && textMatches(found, plain, filter, pass);
}

void CDataTable::filterColumn()
{
    reFilterDatas();
}

void CDataTable::onFilterTrigger(int column, int kind, QSet<QString>& texts)
{
    QY::COddEvenRowTable::onFilterTrigger(column, kind, texts);
}

void CDataTable::reFilterDatas()
{
    // The base clear removes the rows and leaves the store alone. The entries still name the old
    // rows until untieRows has run, which must happen before new ids are given out.
    QY::CBaseNormalTable::clear();
    untieRows();
    // Texts read under other settings are read again.
    const std::array<int, 4> settings{m_eTraderType, static_cast<int>(getUserConfig()->getSegmentedFormatFlag()),
                                      getUserConfig()->getPrecisionFormatFlag(),
                                      getConfig()->m_bEnumByStock.load() ? 1 : 0};
    if (settings != m_arrTextSettings) {
        m_arrTextSettings = settings;
        // Texts kept under the former settings become void by their number alone, without a walk
        // over the records; filterText reads them anew when it needs them.
        ++m_uTextGeneration;
    }
    // New rows in one step, in key order, placed by the sort at once.
    std::vector<Store::value_type*> passing;
    if (!m_pPass)
        m_pPass = std::make_unique<STFilterPass>();
    m_pPass->columns.clear();
    // Each filter is entered with its address, so that during the loop column() recognises it by
    // comparing pointers instead of text sets.
    for (auto it = m_mapColumnFilters.constBegin(); it != m_mapColumnFilters.constEnd(); ++it)
        m_pPass->column(*this, it.key(), it.value()).pFilter = &it.value();
    for (STOrdered& ordered : keyOrder()) {
        // Tells passFilterByCol that a filter change is under way, and filterText whose kept text
        // it may use. It must be null again after the loop, or single records tested later would
        // be judged by this one.
        m_pFiltered = &ordered;
        if (passData(ordered.pEntry->second.record))
            passing.push_back(ordered.pEntry);
    }
    m_pFiltered = nullptr;
    m_pPass->columns.clear();
    // With nothing to show the table stays empty, and there is nothing to sort.
    if (passing.empty())
        return;
    const QVector<int> rows = setRowCount(static_cast<int>(passing.size()));
    for (int k = 0; k < rows.size(); ++k) {
        Store::value_type* entry = passing[static_cast<std::size_t>(k)];
        showRecord(entry->second.record, rows[k], entry);
    }
    resort();
}

bool CDataTable::testShowData(const DataPtr& record)
{
    if (!passData(record))
        return false;
    // Takes a new row without asking for an existing one, and writes all cells at once, even out
    // of sight. If the record already had a row, tieRow moves its entry to the new one.
    const int row = addRowBegin();
    showData(record, row, 0);
    addRowEnd(true);
    return true;
}

void CDataTable::showFilterMenu(int column, QRect rect)
{
    if (!(flag() & QY::TableFlagColumnFilter))
        return;
    QY::CBaseTableColumnFilterWidget* popup = filterWidget();
    if (!popup)
        return;
    // The pop-up opens in contains mode with the column's texts ticked.
    const QMap<int, QY::HpfFilter> filters = columnFilters();
    QList<QString> chosen = filters.value(column).second.values();
    const int fieldId = lastFieldOfColumn(column);
    if (fieldId == -1)
        return;
    QList<QString> values;
    QSet<QString> seen;
    // The choices come from all stored records, not only the rows shown, so a text that the
    // current filter hides can still be picked. A hidden record offers none if its text could come
    // only from a cell.
    for (const Store::value_type& entry : m_mapStore) {
        QString text;
        if (getDataByFieldID(entry.second.record, fieldId, text))
            addFilterValue(values, seen, text);
    }
    const QPointer<CDataTable> table(this);
    popup->showFilter(rect.bottomLeft(), column, true, values, chosen,
                      [table](int chosenColumn, int chosenKind, QSet<QString>& texts) {
                          if (table)
                              table->onFilterTrigger(chosenColumn, chosenKind, texts);
                      },
                      QList<QString>());
}

// ---------------------------------------------------------------------------
// Display strings

bool CDataTable::getDataByFieldID(const DataPtr& record, int fieldId, QString& text) const
{
    bool fromCell = false;
    return displayText(record, fieldId, text, fromCell);
}

bool CDataTable::filterText(const DataPtr& record, int fieldId, QString& text, QStringView& found,
                            bool& plain) const
{
    // The stored record itself is passed in: its entry is not read.
    const DataPtr* tested = m_pFiltered ? &m_pFiltered->pEntry->second.record : nullptr;
    STKeptText* kept = tested && (tested == &record || *tested == record) ? &m_pFiltered->kept : nullptr;
    // One text is kept per record, for one field. It serves when the same column is filtered
    // again, as with each letter typed; a filter on another field replaces it.
    if (kept && kept->iField == fieldId && kept->uGeneration == m_uTextGeneration) {
        plain = kept->bPlain;
        found = kept->view();
        return true;
    }
    bool fromCell = false;
    if (!displayText(record, fieldId, text, fromCell))
        return false;
    plain = foldsToItself(text);
    // Only a view of the caller's string, which therefore has to outlive it.
    found = text;
    // A cell's text goes with its row; a market's name with the instruments
    // the exchange client knows by now.
    if (kept && !fromCell && fieldId != gqservice::CPriceData::FieldMarket)
        kept->keep(fieldId, m_uTextGeneration, text, plain);
    return true;
}

bool CDataTable::displayText(const DataPtr& record, int fieldId, QString& text, bool& fromCell) const
{
    // The text must come in empty: what a caller left in it would be taken below for the field's
    // own text.
    if (!record)
        return false;
    for (const auto& entry : record->getFieldDes()) {
        const gqservice::FieldDes* descriptor = entry.second;
        if (!descriptor)
            continue;
        if (descriptor->dataType() == gqservice::KV_DATA_IDATA) {
            // Nested records are searched the same way, in the order of the fields, and the first
            // that yields a text ends the search.
            if (displayText(record->getIData(entry.first), fieldId, text, fromCell))
                return true;
        } else if (entry.first == fieldId) {
            fieldValueText(record, *descriptor, fieldId, text);
        }
    }
    if (!text.isEmpty())
        return true;
    // No value gave a text, so the one written into the table is used, if the field has a column
    // and the record a row. An empty cell text counts as found.
    const int column = m_mapFieldToColumn.value(fieldId, -1);
    const int row = keyToRowID(record->getKey());
    if (column < 0 || row < 0)
        return false;
    // The cell is written first when it is waiting to be.
    QY::CBaseNormalTable::itemText(row, column);
    const auto rowTexts = m_mapCellTexts.constFind(row);
    if (rowTexts == m_mapCellTexts.constEnd() || !rowTexts->contains(column))
        return false;
    text = rowTexts->value(column);
    // Tells filterText not to keep this text, since it belongs to the row and not to the record.
    fromCell = true;
    return true;
}

bool CDataTable::fieldValueText(const DataPtr& record, const gqservice::FieldDes& descriptor, int fieldId,
                                QString& text) const
{
    const STFieldContext context{record, descriptor, fieldId, m_eTraderType};
    switch (descriptor.dataType()) {
    case gqservice::KV_DATA_BOOL:
        text = record->getBool(fieldId) ? QStringLiteral("是") : QStringLiteral("否");
        return true;
    case gqservice::KV_DATA_INT:
        text = QY::formatIntNumber(record->getInt(fieldId), 0, 0);
        return true;
    case gqservice::KV_DATA_INT64:
        text = QY::formatLonglongNumber(record->getLong(fieldId), 0, 0);
        return true;
    case gqservice::KV_DATA_DOUBLE: {
        const double value = record->getDouble(fieldId);
        int decimals = 0;
        // A field with a precision rule takes its decimals from the rule, or a fixed number for
        // two fields on the connect lines. Without a rule, money fields follow the user's setting
        // and the others the descriptor.
        if (hasRulePaths(descriptor, RulePrecision, 3)) {
            decimals = isConnectLine(m_eTraderType) && (fieldId == 54822 || fieldId == 54823)
                           ? kConnectLimitDecimals
                           : precisionByOption(context, value);
        } else {
            decimals = isMoneyField(fieldId) ? getUserConfig()->getPrecisionFormatFlag() : descriptor.precision();
        }
        text = spacedNumberText(descriptor, value, decimals, descriptor.formatFlag());
        return true;
    }
    case gqservice::KV_DATA_STRING:
        text = plainText(context);
        return true;
    case gqservice::KV_DATA_ENUM:
        text = enumItemText(context);
        return true;
    default:
        // The text is left as it was for other types; displayText ignores this result and goes by
        // whether the text is empty.
        return false;
    }
}

// ---------------------------------------------------------------------------
// Statistics

void CDataTable::updateStatData(const std::map<int, gqservice::FieldDes*>& fields)
{
    for (const auto& entry : fields) {
        const gqservice::FieldDes* descriptor = entry.second;
        if (!descriptor)
            continue;
        const int column = m_mapFieldToColumn.value(entry.first, -1);
        if (column < 0)
            continue;
        if (descriptor->getProperty(PropStatistic)) {
            double sum = 0;
            // Sums the rows of the table, so records hidden by a filter do not count. The loop
            // runs over places, and rowID turns each into the id the cell is read by.
            for (int i = 0; i < rowCount(); ++i) {
                // itemDouble reads every no-value marker as DBL_MAX.
                const double value = itemDouble(rowID(i), column);
                // One marker would swamp the sum. The values 100, DBL_MAX and 50 give 150; for
                // ordinary numbers the difference is enormous, so they are added.
                if (std::fabs(value - DBL_MAX) > wn_detail::kEpsilon)
                    sum += value;
            }
            // Only numeric types show a sum, integers without decimals. The bold font and the sign
            // colour below are set for other types too.
            const int type = descriptor->dataType();
            if (type == gqservice::KV_DATA_DOUBLE || type == gqservice::KV_DATA_INT
                || type == gqservice::KV_DATA_INT64) {
                int decimals = 0;
                if (type == gqservice::KV_DATA_DOUBLE)
                    decimals = isMoneyField(entry.first) ? getUserConfig()->getPrecisionFormatFlag()
                                                         : descriptor->precision();
                setStatText(column, spacedNumberText(*descriptor, sum, decimals, 0), true);
            }
            setStatColumnBoldFont(column, descriptor->getProperty(PropBold));
            if (hasRule(*descriptor, RuleSignColor))
                setStatTextColorKey(column, QY::getStockColorKey(sum, 0));
        }
        // Outside the branch above, so the alignment is set for columns without statistics as
        // well.
        setStatTextAlignment(column, statAlignment(*descriptor), true);
    }
}

// ---------------------------------------------------------------------------
// In-place edit

bool CDataTable::writeEditedText(const DataPtr& record, int fieldId, const QString& text) const
{
    // The field may sit in a nested record; the value must be written to the record that carries
    // it, whose descriptor also decides how the text is read.
    const DataPtr holder = holderOf(record, fieldId);
    const gqservice::FieldDes* descriptor = holder ? holder->getFieldDes(fieldId) : nullptr;
    if (!descriptor)
        return false;
    switch (descriptor->dataType()) {
    case gqservice::KV_DATA_BOOL: {
        const QString t = text.trimmed();
        if (t == QLatin1String("1") || t == QStringLiteral("是"))
            return holder->setData(fieldId, true);
        if (t == QLatin1String("0") || t == QStringLiteral("否"))
            return holder->setData(fieldId, false);
        return false;
    }
    case gqservice::KV_DATA_INT: {
        long long value = 0;
        // The range is checked before the cast: "3,000,000,000" reads well as a long long but
        // exceeds INT_MAX, so it is refused instead of being cut to another number.
        if (!readWhole(text, value) || value < INT_MIN || value > INT_MAX)
            return false;
        return holder->setData(fieldId, static_cast<int>(value));
    }
    case gqservice::KV_DATA_INT64: {
        long long value = 0;
        return readWhole(text, value) && holder->setData(fieldId, value);
    }
    case gqservice::KV_DATA_DOUBLE: {
        bool ok = false;
        const double value = QY::parseDoubleNumber(text, &ok);
        return ok && holder->setData(fieldId, value);
    }
    case gqservice::KV_DATA_STRING:
        // Stored as typed, blanks included; only the boolean and number types tidy the text first.
        return holder->setData(fieldId, qsToS(text));
    default:
        // Enumerations are not written from a text.
        return false;
    }
}

void CDataTable::redrawCell(const DataPtr& record, int row, int column, int fieldId)
{
    // The field's own holder is passed on, since showDataFieldImpl is given the record together
    // with that record's descriptor.
    const DataPtr holder = holderOf(record, fieldId);
    if (holder)
        showDataFieldImpl(false, holder, row, column, holder->getFieldDes(fieldId), fieldId, 0);
}

bool CDataTable::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id != EventCellEdited)
        return QY::CStandardTable::handleEvent(id, a, b, text, data);
    if (!data)
        return false;
    const auto* edit = static_cast<const QY::STCellEdit*>(data);
    // A record found here proves that the row's slot exists and has an entry, which the code below
    // relies on when it drops the kept text. Otherwise the next filter change would still test the
    // value from before the edit.
    const DataPtr record = getData(edit->iRow);
    const int fieldId = columnID2fieldID(edit->iColumn);
    if (fieldId == -1 || !record)
        return false;
    // Whether the text was taken or not, the cell shows the record's value:
    // never a text the record does not hold.
    if (writeEditedText(record, fieldId, edit->strText))
        forgetText(*m_vecShownRows[static_cast<std::size_t>(edit->iRow)].pStored);
    redrawCell(record, edit->iRow, edit->iColumn, fieldId);
    return false;
}

} // namespace WN
