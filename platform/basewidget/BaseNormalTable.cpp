/*
 * Holds the rows and cells of an ordinary table itself and shows them through a Qt item model.
 * m_vecRowsById owns the rows, indexed by id, while m_vecShown points at those that pass the
 * filters, in display order; ids stay with a row, places change with sort and filter. A change of
 * m_vecShown has to be told to CNormalItemModel in the order Qt asks for, and the cached places
 * invalidated with it. Writing a cell stores and repaints it but leaves the row where it is:
 * relocateRow() moves one row, rebuildShown() filters and sorts them all. Cells marked stale are
 * filled when first read, and widgets set on cells are parked until a queued layout finds their
 * row in sight.
 */
#include "basewidget/BaseNormalTable.h"

#include "basewidget/BaseTableCellEditor.h"
#include "basewidget/BaseTableColumnWidgetDelegate.h"
#include "basewidget/BaseTableFilter.h"
#include "basewidget/BaseTableHeaderView.h"
#include "basewidget/BaseTableItemView.h"
#include "basewidget/BaseTableLook.h"
#include "basewidget/BaseTableStatRow.h"
#include "basewidget/TableCellFlash.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace QY {

// The ordinary table's rows as the view shows them.
class CNormalItemModel : public CBaseTableItemModel
{
public:
    explicit CNormalItemModel(CBaseNormalTable* pTable)
        : CBaseTableItemModel(pTable)
        , m_pTable(pTable)
    {
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Announces rows the caller has already put into m_vecShown. The count grows between the two
    // Qt calls, as Qt requires of a model; first 4 and count 3 announce rows 4 to 6.
    void insertRowsAt(int first, int count)
    {
        beginInsertRows(QModelIndex(), first, first + count - 1);
        m_iRowCount += count;
        endInsertRows();
    }
    // The caller erases the rows from m_vecShown between this call and endRemoveAt(). Both calls
    // need the same count, or m_iRowCount would drift away from m_vecShown.
    void beginRemoveAt(int first, int count) { beginRemoveRows(QModelIndex(), first, first + count - 1); }
    void endRemoveAt(int count)
    {
        m_iRowCount -= count;
        endRemoveRows();
    }
    // Qt reads the destination as the place before which the row goes, counted while the row is
    // still at its old place, and refuses from and from + 1 as no move. relocateRow() converts its
    // target and leaves out the case of no move.
    bool beginMove(int from, int to) { return beginMoveRows(QModelIndex(), from, from, QModelIndex(), to); }
    void endMove() { endMoveRows(); }
    // Columns come and go at the right end: going from 3 to 5 announces columns 3 and 4 as
    // inserted, going from 5 to 3 the same two as removed. An unchanged count tells the view
    // nothing.
    void setColumns(int count)
    {
        if (count > m_iColumnCount) {
            beginInsertColumns(QModelIndex(), m_iColumnCount, count - 1);
            m_iColumnCount = count;
            endInsertColumns();
        } else if (count < m_iColumnCount) {
            beginRemoveColumns(QModelIndex(), count, m_iColumnCount - 1);
            m_iColumnCount = count;
            endRemoveColumns();
        }
    }
    void setRowCountSilently(int count) { m_iRowCount = count; }
    // The swap installs the new list, and newRowOf turns an old place into the new one, or -1 for
    // a row no longer shown. The column count is passed on unchanged.
    void announceRows(int count, const std::function<void()>& swap, const std::function<int(int)>& newRowOf)
    {
        replaceRows(count, m_iColumnCount, swap, newRowOf);
    }

private:
    CBaseNormalTable* m_pTable;
};

// Paints a cell of the ordinary table: its own looks, split lines, and no
// text under an item widget.
class CNormalCellPainter : public CBaseTableCellPainter
{
public:
    explicit CNormalCellPainter(CBaseNormalTable* pTable)
        : CBaseTableCellPainter(pTable)
        , m_pNormal(pTable)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CBaseNormalTable* m_pNormal;
};

namespace {
// A cell without its own number (also a missing int or long long).
constexpr double kNoNumber = DBL_MAX;

// NaN and the infinities become kNoNumber. A NaN compares false with everything and would break
// the strict order that std::sort and std::lower_bound rely on.
double numberOf(double value)
{
    return std::isfinite(value) ? value : kNoNumber;
}
} // namespace

// A new cell starts without a number, so a cell given only text sorts by that text; a plain zero
// would place it among the numbers.
CBaseNormalTable::STCell::STCell()
    : dNumber(kNoNumber)
{
}

// The index row is a place in m_vecShown, not a row id. A place outside the list gives an empty
// answer, and a column the row has no cell for still gets the column's alignment and font.
QVariant CNormalItemModel::data(const QModelIndex& index, int role) const
{
    const int place = index.row();
    if (place < 0 || static_cast<std::size_t>(place) >= m_pTable->m_vecShown.size())
        return {};
    CBaseNormalTable::STRow* row = m_pTable->m_vecShown[static_cast<std::size_t>(place)];
    // A row in sight is written whole, once.
    m_pTable->fillStale(row, -1);
    const int column = index.column();
    // Taken after the fill, which may resize vecCells and move the cells. A row can hold fewer
    // cells than the table has columns, hence the null case.
    const CBaseNormalTable::STCell* cell =
        column < static_cast<int>(row->vecCells.size()) ? &row->vecCells[static_cast<std::size_t>(column)] : nullptr;
    const CBaseNormalTable::STCellExtra* extra = m_pTable->extra(row->iId, column);
    switch (role) {
    case Qt::DisplayRole:
        // An item widget takes the place of the text, so the two are not painted over each other;
        // itemText() still returns it.
        return cell && !(extra && extra->pWidget) ? cell->strText : QString();
    case Qt::ForegroundRole:
        if (cell && cell->iColorKey)
            return CUiResource::instance()->color(m_pTable->keyText(cell->iColorKey));
        return {};
    case Qt::BackgroundRole: {
        // A running flash wins over the cell's own background, and that over the hover tint.
        // Asking isEmpty() first saves building the id text for each painted cell while nothing
        // flashes.
        const CTableCellFlash* flash = m_pTable->flash();
        if (!flash->isEmpty() && flash->isFlashing(std::to_string(row->iId), column))
            return CUiResource::instance()->color(tablekey::kFlashBackground);
        if (cell && cell->iBackgroundKey)
            return CUiResource::instance()->color(m_pTable->keyText(cell->iBackgroundKey));
        if ((m_pTable->flag() & TableFlagHoverRow) && m_pTable->hoveredRow() == place
            && !m_pTable->m_setNoEnterTint.contains(column))
            return CUiResource::instance()->color(tablekey::kHoverBackground);
        return {};
    }
    case Qt::TextAlignmentRole:
        // A negative alignment means the cell has none of its own and follows its column.
        return cell && cell->iAlignment >= 0 ? static_cast<int>(cell->iAlignment) : m_pTable->itemTextAlignment(column);
    case Qt::FontRole:
        return columnFont(column);
    case Qt::DecorationRole:
        if (extra && !extra->strTagImage.isEmpty() && !extra->pWidget)
            return CUiResource::instance()->getPixmap(extra->strTagImage);
        return {};
    case Qt::ToolTipRole:
        if (extra && !extra->strTagTip.isEmpty())
            return extra->strTagTip;
        return {};
    default:
        return {};
    }
}

// Paints in layers: the cell, then the column's delegate unless an item widget sits there, then
// the split lines, which therefore lie over both.
void CNormalCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int column = index.column();
    // The option is const, so the selected state is taken out of a copy. That copy goes to the
    // delegate as well, so both leave out the selection in such a column.
    QStyleOptionViewItem own(option);
    if (m_pNormal->m_setNoSelectTint.contains(column))
        own.state &= ~QStyle::State_Selected;
    const int place = index.row();
    const CBaseNormalTable::STRow* row = place >= 0 && static_cast<std::size_t>(place) < m_pNormal->m_vecShown.size()
                                             ? m_pNormal->m_vecShown[static_cast<std::size_t>(place)]
                                             : nullptr;
    const CBaseNormalTable::STCellExtra* extra = row ? m_pNormal->extra(row->iId, column) : nullptr;
    const QWidget* widget = extra ? extra->pWidget.data() : nullptr;
    const bool bSplit = row && (m_pNormal->flag() & TableFlagSplitLine) && !m_pNormal->m_strSplitKey.isEmpty();
    // Rows are matched by id here, so a split line stays with its row when sorting moves it;
    // columns are matched by index.
    const int below = bSplit && (m_pNormal->m_bSplitAllRows || m_pNormal->m_setSplitRows.contains(row->iId))
                          ? std::max(0, m_pNormal->m_iSplitHorizontal)
                          : 0;
    const int right = bSplit && (m_pNormal->m_bSplitAllColumns || m_pNormal->m_setSplitColumns.contains(column))
                          ? std::max(0, m_pNormal->m_iSplitVertical)
                          : 0;
    const QRect& r = option.rect;
    // A shown opaque widget over all of the cell but its split lines hides
    // whatever the cell would paint: a grid of such widgets costs only them.
    const bool bHidden = widget && (extra->iWidgetAlignment & AlignOpaque) && widget->isVisible()
        && widget->geometry().contains(r.adjusted(0, 0, -right, -below));
    if (!bHidden) {
        CBaseTableColumnWidgetDelegate* delegate = m_pNormal->columnDelegate(column);
        // The last argument asks for the text: it is left out under a widget and where the
        // delegate draws the text itself.
        drawCell(painter, own, index, !widget && (!delegate || !delegate->isDrawTextSelf()));
    }
    if (!widget)
        paintDelegate(painter, own, index);
    if (below == 0 && right == 0)
        return;
    const QColor line = CUiResource::instance()->color(m_pNormal->m_strSplitKey);
    // QRect::bottom() is the last row of pixels inside the rectangle, hence the + 1: a cell with
    // top 0 and height 20 has bottom 19, and a line of 2 starts at 18 and covers 18 and 19.
    if (below > 0)
        painter->fillRect(QRect(r.left(), r.bottom() - below + 1, r.width(), below), line);
    if (right > 0)
        painter->fillRect(QRect(r.right() - right + 1, r.top(), right, r.height()), line);
}

CBaseNormalTable::CBaseNormalTable(int id, QWidget* parent, CBaseTableMenuFlags menuFlags)
    : CBaseTableView(id, parent, menuFlags)
{
    setObjectName(QStringLiteral("CBaseNormalTable"));
    // Index 0 is kept for "no key", so the first real key gets id 1 and keyText(0) gives an empty
    // text.
    m_vecKeys.append(QString());
    m_pItemModel = new CNormalItemModel(this);
    itemView()->setModel(m_pItemModel);
    setCellPainter(new CNormalCellPainter(this));
    // Item widgets of rows out of sight stay where they are while the view
    // scrolls; the rows in sight get theirs placed.
    itemView()->setOwnScroll(true, [this]() { layoutItemWidgets(); });
    QHeaderView* columns = header();
    // Whatever shifts the cells has to move the widgets lying on them. These signals can come in
    // bursts, which requestWidgetLayout() folds into one layout.
    connect(columns, &QHeaderView::sectionResized, this, [this]() { requestWidgetLayout(); });
    connect(columns, &QHeaderView::sectionMoved, this, [this]() { requestWidgetLayout(); });
    connect(m_pItemModel, &QAbstractItemModel::rowsInserted, this, [this]() { requestWidgetLayout(); });
    connect(m_pItemModel, &QAbstractItemModel::rowsRemoved, this, [this]() { requestWidgetLayout(); });
    connect(m_pItemModel, &QAbstractItemModel::rowsMoved, this, [this]() { requestWidgetLayout(); });
    connect(m_pItemModel, &QAbstractItemModel::layoutChanged, this, [this]() { requestWidgetLayout(); });
    applyLook();
}

CBaseNormalTable::~CBaseNormalTable()
{
    // The widgets go with the view; nothing is placed any more.
    m_vecPlaced.clear();
}

// Columns.

void CBaseNormalTable::setColumnCount(int count)
{
    // Growing gives the rows no cells yet; a row gets them when it is written or filled. Shrinking
    // first drops what belongs to the lost columns: an open editor, cells, widgets, stored filters
    // and the sort. A negative count is taken as 0.
    count = std::max(0, count);
    if (count == m_iColumnCount)
        return;
    if (count < m_iColumnCount) {
        if (m_iEditColumn >= count)
            closeEditor(false);
        for (const std::unique_ptr<STRow>& pRow : m_vecRowsById) {
            if (!pRow)
                continue;
            if (static_cast<int>(pRow->vecCells.size()) > count)
                pRow->vecCells.resize(static_cast<std::size_t>(count));
            if (pRow->pExtras) {
                auto& extras = *pRow->pExtras;
                // The extras are a map ordered by column, so everything from lower_bound(count) on
                // belongs to lost columns. erase() hands back the next entry, since the erased
                // iterator is no longer valid.
                for (auto it = extras.lower_bound(count); it != extras.end();) {
                    if (it->second.pWidget)
                        dropWidget(it->second.pWidget);
                    it = extras.erase(it);
                }
            }
        }
        for (auto it = m_mapColumnFilters.begin(); it != m_mapColumnFilters.end();) {
            if (it.key() >= count)
                it = m_mapColumnFilters.erase(it);
            else
                ++it;
        }
        if (m_iSortColumn >= count) {
            m_iSortColumn = -1;
            updateSortIndicator();
        }
    }
    m_iColumnCount = count;
    m_pItemModel->setColumns(count);
    requestWidgetLayout();
}

int CBaseNormalTable::addColumn()
{
    const int column = m_iColumnCount;
    setColumnCount(column + 1);
    return column;
}

void CBaseNormalTable::clearColumns()
{
    // The rows alone: a subclass's clear() may forget more than rows.
    CBaseNormalTable::clear();
    // Set to 0 only after clear(), which walks the columns up to m_iColumnCount to clear their
    // delegates.
    m_iColumnCount = 0;
    m_pItemModel->setColumns(0);
    m_iSortColumn = -1;
    m_iSortOrder = 0;
    updateSortIndicator();
    m_setUnsortable.clear();
    m_setFlash.clear();
    m_setNoEnterTint.clear();
    m_setNoSelectTint.clear();
    m_setUneditable.clear();
    resetColumnState();
}

void CBaseNormalTable::setColumnSortable(int column, bool bSortable)
{
    // The set keeps the exceptions, so a column nobody has set is sortable. The hover tint,
    // selection tint and edit switches work the same way.
    if (bSortable)
        m_setUnsortable.remove(column);
    else
        m_setUnsortable.insert(column);
}

bool CBaseNormalTable::isColumnSortable(int column) const
{
    return !m_setUnsortable.contains(column);
}

bool CBaseNormalTable::columnSortable(int column) const
{
    return isColumnSortable(column);
}

void CBaseNormalTable::setColumnFlashChange(int column, bool bFlash)
{
    // Flashing is the other way round: the set holds the columns switched on, so a column does not
    // flash until asked to.
    if (bFlash)
        m_setFlash.insert(column);
    else
        m_setFlash.remove(column);
}

bool CBaseNormalTable::columnFlashChange(int column) const
{
    return m_setFlash.contains(column);
}

void CBaseNormalTable::setColumnDrawFocusEnterBkwhenSorted(int column, bool bDraw)
{
    if (bDraw)
        m_setNoEnterTint.remove(column);
    else
        m_setNoEnterTint.insert(column);
    itemView()->viewport()->update();
}

void CBaseNormalTable::setColumnDrawFocusSelectRow(int column, bool bDraw)
{
    if (bDraw)
        m_setNoSelectTint.remove(column);
    else
        m_setNoSelectTint.insert(column);
    itemView()->viewport()->update();
}

void CBaseNormalTable::setColumnEditable(int column, bool bEditable)
{
    if (bEditable)
        m_setUneditable.remove(column);
    else
        m_setUneditable.insert(column);
}

bool CBaseNormalTable::columnEditable(int column) const
{
    // A column is editable until switched off, but an index outside the table is refused whatever
    // the set says.
    return column >= 0 && column < m_iColumnCount && !m_setUneditable.contains(column);
}

// Rows.

CBaseNormalTable::STRow* CBaseNormalTable::row(int id) const
{
    // A removed row leaves an empty slot behind, so the ids of the others still match their index.
    // Null therefore means either an id out of range or a row that is gone.
    if (id < 0 || static_cast<std::size_t>(id) >= m_vecRowsById.size())
        return nullptr;
    return m_vecRowsById[static_cast<std::size_t>(id)].get();
}

bool CBaseNormalTable::hasRow(int row) const
{
    return this->row(row) != nullptr;
}

// The row exists from here on and can be written by its id, but stays out of the view until
// addRowEnd(). Filling it in between costs no repaint and lets its first place follow from its
// finished cells.
int CBaseNormalTable::addRowBegin()
{
    // With no row left, ids start again at 0.
    if (m_iRowTotal == 0)
        m_vecRowsById.clear();
    std::unique_ptr<STRow> pRow;
    if (m_vecSpareRows.empty()) {
        pRow = std::make_unique<STRow>();
    } else {
        // clear() has emptied the spare rows, so only the id has to be set.
        pRow = std::move(m_vecSpareRows.back());
        m_vecSpareRows.pop_back();
    }
    pRow->iId = static_cast<int>(m_vecRowsById.size());
    const int id = pRow->iId;
    m_vecRowsById.push_back(std::move(pRow));
    ++m_iRowTotal;
    return id;
}

// Ends every row still open, not only the latest, so several addRowBegin() calls can share one
// addRowEnd(). Without bSort a row goes to the end of a sorted table instead of its sorted place.
void CBaseNormalTable::addRowEnd(bool bSort)
{
    // Rows begun and not ended are the last ones made.
    std::vector<STRow*> pending;
    for (auto it = m_vecRowsById.rbegin(); it != m_vecRowsById.rend(); ++it) {
        if (*it && !(*it)->bEnded)
            pending.push_back(it->get());
    }
    // The rows were collected from the last to the first; walking them backwards shows them in the
    // order they were made.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        (*it)->bEnded = true;
        showRow(*it, bSort);
    }
}

int CBaseNormalTable::appendRow()
{
    const int id = addRowBegin();
    addRowEnd(true);
    return id;
}

// Counts shown rows only. New rows go to the end without sorting or filtering and are announced
// together; their ids are returned. Shrinking removes the rows made last, wherever they are shown,
// and returns an empty list.
QVector<int> CBaseNormalTable::setRowCount(int count)
{
    count = std::max(0, count);
    QVector<int> added;
    const int shown = rowCount();
    if (count > shown) {
        const int first = shown;
        for (int i = shown; i < count; ++i) {
            const int id = addRowBegin();
            STRow* pRow = row(id);
            pRow->bEnded = true;
            pRow->bShown = true;
            m_vecShown.push_back(pRow);
            added.append(id);
        }
        invalidatePlaces();
        m_pItemModel->insertRowsAt(first, count - shown);
        return added;
    }
    if (count < shown) {
        // The ids are copied first because removeRow() changes m_vecShown. With ids 3, 0, 4, 1
        // shown and a count of 2, the sorted list is 0, 1, 3, 4 and rows 4 and 3 go.
        std::vector<int> ids;
        ids.reserve(m_vecShown.size());
        for (const STRow* pRow : m_vecShown)
            ids.push_back(pRow->iId);
        std::sort(ids.begin(), ids.end());
        for (int i = static_cast<int>(ids.size()) - 1; i >= count; --i)
            removeRow(ids[static_cast<std::size_t>(i)]);
    }
    return added;
}

int CBaseNormalTable::rowCount() const
{
    return static_cast<int>(m_vecShown.size());
}

// Counts rows the filters hide as well, but not those begun and not yet ended.
int CBaseNormalTable::totalRowCount() const
{
    int count = 0;
    for (const std::unique_ptr<STRow>& pRow : m_vecRowsById) {
        if (pRow && pRow->bEnded)
            ++count;
    }
    return count;
}

int CBaseNormalTable::rowID(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_vecShown.size())
        return -1;
    return m_vecShown[static_cast<std::size_t>(index)]->iId;
}

// Places are numbered lazily: a change of m_vecShown only marks them invalid, and the next
// question renumbers all shown rows once. Code that changes the list without invalidatePlaces()
// would get old places here.
int CBaseNormalTable::placeOf(const STRow* pRow) const
{
    if (!pRow || !pRow->bShown)
        return -1;
    if (!m_bPlacesValid) {
        for (std::size_t i = 0; i < m_vecShown.size(); ++i)
            m_vecShown[i]->iPlace = static_cast<int>(i);
        m_bPlacesValid = true;
    }
    return pRow->iPlace;
}

int CBaseNormalTable::rowIndex(int row) const
{
    return placeOf(this->row(row));
}

namespace {
// What a row sorts by: its cell's number (kNoNumber: none), else its text,
// then the order it was made in. The text's first code units, packed in
// order, settle most comparisons without reading the texts themselves.
struct STSortKey {
    double dNumber;
    const QString* pText;
    int iId;
    int iLength = 0;
    quint64 uHead[2] = {0, 0};
};

// Four 16-bit code units fit into one quint64, so the two words of uHead hold eight.
constexpr int kHeadUnits = 8;

// The first unit goes into the highest bits, so comparing the words as integers compares the texts
// from the left. "AB" gives 0x0041004200000000 in the first word and 0 in the second. A key with a
// number leaves the text out, as keyLess() reads texts only when neither side has a number.
STSortKey sortKey(double number, const QString* pText, int id)
{
    STSortKey key{number, pText, id};
    if (number != kNoNumber)
        return key;
    key.iLength = pText->size();
    const QChar* units = pText->constData();
    const int n = std::min(key.iLength, kHeadUnits);
    for (int i = 0; i < n; ++i)
        key.uHead[i / 4] |= static_cast<quint64>(units[i].unicode()) << (16 * (3 - i % 4));
    return key;
}

// QString::compare's order (code units, then length) from the heads when
// they differ or hold both texts whole.
int compareTexts(const STSortKey& a, const STSortKey& b)
{
    for (int i = 0; i < 2; ++i) {
        if (a.uHead[i] != b.uHead[i])
            return a.uHead[i] < b.uHead[i] ? -1 : 1;
    }
    // Equal heads say nothing about where a text ends, since unused units are zero just like a
    // real zero unit; the length decides. Once either text is longer than eight units, only the
    // full comparison can tell.
    if (a.iLength <= kHeadUnits && b.iLength <= kHeadUnits)
        return a.iLength < b.iLength ? -1 : (b.iLength < a.iLength ? 1 : 0);
    return QString::compare(*a.pText, *b.pText);
}

// A strict order over all rows. Ascending, cells with 2, 10 and "abc" stay in that order;
// descending gives 10, 2, "abc", because the case of a missing number returns before the order is
// looked at.
bool keyLess(const STSortKey& a, const STSortKey& b, int order)
{
    int r = 0;
    if (a.dNumber != kNoNumber && b.dNumber != kNoNumber) {
        r = a.dNumber < b.dNumber ? -1 : (b.dNumber < a.dNumber ? 1 : 0);
    } else if (a.dNumber != kNoNumber || b.dNumber != kNoNumber) {
        // Cells without a number go last in either order.
        return a.dNumber != kNoNumber;
    } else {
        r = compareTexts(a, b);
    }
    if (r != 0)
        return order == 0 ? r < 0 : r > 0;
    // Equal cells stay in the order their rows were made, in both directions. As ids are unique no
    // two rows are equal, so each row has exactly one sorted place.
    return a.iId < b.iId;
}
} // namespace

// Has to agree with sortRows(): sortedPlace() bisects with this comparison a list which the other
// one has sorted. Both build the same key and use keyLess().
bool CBaseNormalTable::lessThan(const STRow* left, const STRow* right) const
{
    if (m_iSortColumn < 0)
        return left->iId < right->iId;
    // Static because the key keeps a pointer to the text, which must outlive the lambda that makes
    // the key.
    static const QString none;
    auto keyOf = [this](const STRow* pRow) {
        fillStale(const_cast<STRow*>(pRow), m_iSortColumn);
        const std::size_t column = static_cast<std::size_t>(m_iSortColumn);
        const STCell* c = column < pRow->vecCells.size() ? &pRow->vecCells[column] : nullptr;
        return sortKey(c ? c->dNumber : kNoNumber, c ? &c->strText : &none, pRow->iId);
    };
    return keyLess(keyOf(left), keyOf(right), m_iSortOrder);
}

// Without a sort column the rows stay as given; rebuildShown() collects them by id, which is the
// order they were made in.
void CBaseNormalTable::sortRows(std::vector<STRow*>& rows) const
{
    if (m_iSortColumn < 0)
        return;
    // The keys once per row, side by side: a comparison reads no row.
    static const QString none;
    const std::size_t column = static_cast<std::size_t>(m_iSortColumn);
    std::vector<std::pair<STSortKey, STRow*>> keyed;
    keyed.reserve(rows.size());
    for (STRow* pRow : rows) {
        // Only the sort column is filled, so sorting many stale rows does not fill their other
        // cells. The keys point at the texts inside the cells, so vecCells must not be resized
        // until the sort is over.
        fillStale(pRow, m_iSortColumn);
        const STCell* c = column < pRow->vecCells.size() ? &pRow->vecCells[column] : nullptr;
        keyed.push_back({sortKey(c ? c->dNumber : kNoNumber, c ? &c->strText : &none, pRow->iId), pRow});
    }
    const int order = m_iSortOrder;
    std::sort(keyed.begin(), keyed.end(),
              [order](const std::pair<STSortKey, STRow*>& a, const std::pair<STSortKey, STRow*>& b) {
                  return keyLess(a.first, b.first, order);
              });
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = keyed[i].second;
}

void CBaseNormalTable::setRowsFilteredByCells(bool bOn)
{
    // Only stores the switch; the shown rows follow at the next rebuildShown(), or row by row in
    // showRow() and relocateRow().
    m_bRowsFilteredByCells = bOn;
}

// Fills nothing now: the cells are marked and filled when something reads them. The row also keeps
// its place and its filter result until relocateRow() or a rebuild looks at it again.
void CBaseNormalTable::markRowStale(int id, bool bUpdate)
{
    STRow* pRow = row(id);
    if (!pRow)
        return;
    pRow->bStale = true;
    for (STCell& c : pRow->vecCells)
        c.bStale = true;
    if (bUpdate && pRow->bShown)
        itemView()->viewport()->update();
}

// Does nothing here, so a stale cell keeps what it held. The row id comes first, then one entry
// per column, 1 where a cell is wanted.
void CBaseNormalTable::fillStaleCells(int, const std::vector<char>&)
{
}

// Fills one column, or the whole row for a negative column. With 4 columns, a request for stale
// column 2 passes 0, 0, 1, 0 as wanted.
void CBaseNormalTable::fillStale(STRow* pRow, int column) const
{
    if (!pRow->bStale || column >= m_iColumnCount)
        return;
    std::vector<STCell>& cells = pRow->vecCells;
    const std::size_t count = static_cast<std::size_t>(m_iColumnCount);
    // The row's flag stays up after single columns are filled, so the cell's own flag has to be
    // asked too.
    if (column >= 0 && static_cast<std::size_t>(column) < cells.size() && !cells[static_cast<std::size_t>(column)].bStale)
        return;
    // Cells made here have never been written, so they count as stale. Growing to the full count
    // now also means that writes during the fill do not move the cells.
    if (cells.size() < count) {
        const std::size_t made = cells.size();
        cells.resize(count);
        for (std::size_t i = made; i < count; ++i)
            cells[i].bStale = true;
    }
    std::vector<char> wanted(count, 0);
    bool bAny = false;
    if (column < 0) {
        for (std::size_t i = 0; i < count; ++i) {
            if (cells[i].bStale) {
                // Cleared before fillStaleCells() runs: writing a cell goes through cell(), which
                // calls fillStale() again and would recurse without end on a flag still set.
                cells[i].bStale = false;
                wanted[i] = 1;
                bAny = true;
            }
        }
        pRow->bStale = false;
    } else if (cells[static_cast<std::size_t>(column)].bStale) {
        cells[static_cast<std::size_t>(column)].bStale = false;
        wanted[static_cast<std::size_t>(column)] = 1;
        bAny = true;
    }
    // Filling on demand is reading, as far as the table's user can tell.
    if (bAny)
        const_cast<CBaseNormalTable*>(this)->fillStaleCells(pRow->iId, wanted);
}

// Every stored filter has to pass. Reading the cells fills them if stale, so a filter always
// judges current values.
bool CBaseNormalTable::passesFilters(const STRow* pRow) const
{
    if (!m_bRowsFilteredByCells)
        return true;
    for (auto it = m_mapColumnFilters.constBegin(); it != m_mapColumnFilters.constEnd(); ++it) {
        // A filter left on a column that can no longer be filtered is ignored rather than hiding
        // rows.
        if (!columnFilterable(it.key()))
            continue;
        const HpfFilter& filter = it.value();
        if (filter.first == FilterRange) {
            const double value = itemDouble(pRow->iId, it.key());
            // A cell without a number fails any range; left in, kNoNumber would count as a huge
            // value.
            if (value == kNoNumber || !valuePassesRangeFilter(filter, value))
                return false;
        } else if (!textPassesFilter(filter, itemText(pRow->iId, it.key()))) {
            return false;
        }
    }
    return true;
}

// Valid only while m_vecShown is in the order of lessThan() and does not hold the row itself,
// which is why relocateRow() takes the row out first.
int CBaseNormalTable::sortedPlace(const STRow* pRow) const
{
    const auto it = std::lower_bound(m_vecShown.begin(), m_vecShown.end(), pRow,
                                     [this](const STRow* a, const STRow* b) { return lessThan(a, b); });
    return static_cast<int>(it - m_vecShown.begin());
}

// Does nothing for a row already shown or filtered out, so a row is never in the list twice.
// Without a sort column the place follows from the id even when bSort is false.
void CBaseNormalTable::showRow(STRow* pRow, bool bSort)
{
    if (pRow->bShown || !passesFilters(pRow))
        return;
    const int place = (bSort || m_iSortColumn < 0) ? sortedPlace(pRow) : rowCount();
    m_vecShown.insert(m_vecShown.begin() + place, pRow);
    pRow->bShown = true;
    invalidatePlaces();
    m_pItemModel->insertRowsAt(place, 1);
}

// Takes the row out of the view but keeps it, its cells and its widgets, so showRow() can bring it
// back. A row not shown is left alone.
void CBaseNormalTable::hideRow(STRow* pRow)
{
    const int place = placeOf(pRow);
    if (place < 0)
        return;
    // An editor belongs to a shown cell, so it is closed before its row leaves the view.
    if (m_iEditRow == pRow->iId)
        closeEditor(false);
    m_pItemModel->beginRemoveAt(place, 1);
    m_vecShown.erase(m_vecShown.begin() + place);
    pRow->bShown = false;
    invalidatePlaces();
    m_pItemModel->endRemoveAt(1);
    if (pRow->pExtras) {
        for (auto& entry : *pRow->pExtras) {
            if (entry.second.pWidget)
                entry.second.pWidget->hide();
        }
    }
}

// To be called after a row's cells have changed: it shows, hides or moves that one row without
// sorting the others. Rows not yet ended are left to addRowEnd().
void CBaseNormalTable::relocateRow(int id)
{
    STRow* pRow = row(id);
    if (!pRow || !pRow->bEnded)
        return;
    if (!pRow->bShown) {
        showRow(pRow, true);
        return;
    }
    if (!passesFilters(pRow)) {
        hideRow(pRow);
        return;
    }
    const int from = placeOf(pRow);
    // The target is searched among the other rows, so it counts places with this row taken out.
    m_vecShown.erase(m_vecShown.begin() + from);
    const int to = sortedPlace(pRow);
    // Back where it was until the move is told (Qt wants it told first).
    m_vecShown.insert(m_vecShown.begin() + from, pRow);
    if (to == from)
        return;
    // Moving down needs one more, since Qt still counts the row at its old place: from 2 to 5 is
    // told as 6, and from 5 to 2 as 2.
    m_pItemModel->beginMove(from, to > from ? to + 1 : to);
    m_vecShown.erase(m_vecShown.begin() + from);
    m_vecShown.insert(m_vecShown.begin() + to, pRow);
    invalidatePlaces();
    m_pItemModel->endMove();
}

// Builds the new list beside the old one and swaps it in as a single announced change, which suits
// a new sort or filter better than moving rows one by one.
void CBaseNormalTable::rebuildShown()
{
    if (m_iEditRow >= 0)
        closeEditor(false);
    std::vector<STRow*> next;
    next.reserve(m_vecShown.size());
    for (const std::unique_ptr<STRow>& pRow : m_vecRowsById) {
        if (pRow && pRow->bEnded && passesFilters(pRow.get()))
            next.push_back(pRow.get());
    }
    sortRows(next);
    // A copy, because m_vecShown is replaced during the announcement while the mapping still has
    // to look up rows by their old place.
    const std::vector<STRow*> old = m_vecShown;
    // All flags go down before those of the new list go up, so that a row still down afterwards is
    // one that has just left the view.
    for (STRow* pRow : old)
        pRow->bShown = false;
    for (std::size_t i = 0; i < next.size(); ++i) {
        next[i]->bShown = true;
        next[i]->iPlace = static_cast<int>(i);
    }
    for (STRow* pRow : old) {
        if (!pRow->bShown && pRow->pExtras) {
            for (auto& entry : *pRow->pExtras) {
                if (entry.second.pWidget)
                    entry.second.pWidget->hide();
            }
        }
    }
    // If rows 0, 1, 2 were shown and now 2, 0 are, the old places map as 0 to 1, 1 to -1 and 2 to
    // 0. iPlace was set above for this and stays right afterwards, so no renumbering is needed.
    m_pItemModel->announceRows(
        static_cast<int>(next.size()), [&]() { m_vecShown.swap(next); },
        [&old](int from) {
            if (from < 0 || static_cast<std::size_t>(from) >= old.size())
                return -1;
            const STRow* pRow = old[static_cast<std::size_t>(from)];
            return pRow->bShown ? pRow->iPlace : -1;
        });
    m_bPlacesValid = true;
}

void CBaseNormalTable::resort()
{
    rebuildShown();
}

// The row must be hidden first, or m_vecShown would keep a pointer to a deleted object. The empty
// slot stays so that other ids do not shift.
void CBaseNormalTable::destroyRow(STRow* pRow)
{
    if (pRow->pExtras) {
        for (auto& entry : *pRow->pExtras) {
            if (entry.second.pWidget)
                dropWidget(entry.second.pWidget);
        }
    }
    m_vecRowsById[static_cast<std::size_t>(pRow->iId)].reset();
    --m_iRowTotal;
}

// An unknown id is ignored. Removing the last row ends in clear(), after which ids start at 0
// again, so ids kept from before must not be used.
void CBaseNormalTable::removeRow(int id)
{
    STRow* pRow = row(id);
    if (!pRow)
        return;
    hideRow(pRow);
    destroyRow(pRow);
    if (m_iRowTotal == 0)
        CBaseNormalTable::clear();
}

// Removes all rows, also filtered and unfinished ones, but leaves the columns, the sort and the
// stored filters alone.
void CBaseNormalTable::clear()
{
    closeEditor(false);
    const int shown = rowCount();
    if (shown > 0)
        m_pItemModel->beginRemoveAt(0, shown);
    // The row objects are kept, emptied, for the rows made next (a rebuild
    // makes as many again).
    m_vecSpareRows.clear();
    for (std::unique_ptr<STRow>& pRow : m_vecRowsById) {
        if (!pRow)
            continue;
        // Widgets are dropped before the row is emptied, as its extras hold the pointers to them.
        if (pRow->pExtras) {
            for (auto& entry : *pRow->pExtras) {
                if (entry.second.pWidget)
                    dropWidget(entry.second.pWidget);
            }
        }
        *pRow = STRow();
        m_vecSpareRows.push_back(std::move(pRow));
    }
    m_vecShown.clear();
    m_vecRowsById.clear();
    m_iRowTotal = 0;
    m_bPlacesValid = true;
    if (shown > 0)
        m_pItemModel->endRemoveAt(shown);
    // Row ids start again: the delegates' rows are other rows now.
    for (int column = 0; column < m_iColumnCount; ++column) {
        if (CBaseTableColumnWidgetDelegate* delegate = columnDelegate(column))
            delegate->clear();
    }
    // Flashes are kept by row id too, so an old one would otherwise show on a new row with the
    // same id.
    flash()->clear();
}

// Cells.

const CBaseNormalTable::STCell* CBaseNormalTable::cell(int id, int column) const
{
    STRow* pRow = row(id);
    if (!pRow || column < 0)
        return nullptr;
    // Reading a stale cell fills it first, so a caller does not see outdated content. A null
    // result means no such row, a negative column or a cell never made.
    fillStale(pRow, column);
    if (column >= static_cast<int>(pRow->vecCells.size()))
        return nullptr;
    return &pRow->vecCells[static_cast<std::size_t>(column)];
}

// Makes the missing cells up to this column. The pointer is good only until vecCells is resized
// again.
CBaseNormalTable::STCell* CBaseNormalTable::cell(int id, int column)
{
    STRow* pRow = row(id);
    if (!pRow || column < 0 || column >= m_iColumnCount)
        return nullptr;
    // Filled before writing; otherwise the cell would stay stale and a later fill could overwrite
    // what the caller writes now.
    fillStale(pRow, column);
    if (column >= static_cast<int>(pRow->vecCells.size()))
        pRow->vecCells.resize(static_cast<std::size_t>(column) + 1);
    return &pRow->vecCells[static_cast<std::size_t>(column)];
}

// Extras hold the rare things, a tag image, its tip or a widget, so the map is made only with
// bCreate and plain rows carry none.
CBaseNormalTable::STCellExtra* CBaseNormalTable::extra(int id, int column, bool bCreate)
{
    STRow* pRow = row(id);
    if (!pRow || column < 0 || column >= m_iColumnCount)
        return nullptr;
    fillStale(pRow, column);
    if (!pRow->pExtras) {
        if (!bCreate)
            return nullptr;
        pRow->pExtras = std::make_unique<std::map<int, STCellExtra>>();
    }
    auto it = pRow->pExtras->find(column);
    if (it == pRow->pExtras->end())
        return bCreate ? &(*pRow->pExtras)[column] : nullptr;
    return &it->second;
}

const CBaseNormalTable::STCellExtra* CBaseNormalTable::extra(int id, int column) const
{
    STRow* pRow = row(id);
    if (!pRow)
        return nullptr;
    // A negative column would ask fillStale() for the whole row, which a plain lookup must not
    // cause.
    if (column >= 0)
        fillStale(pRow, column);
    if (!pRow->pExtras)
        return nullptr;
    auto it = pRow->pExtras->find(column);
    return it == pRow->pExtras->end() ? nullptr : &it->second;
}

// Cells keep a short number instead of a text of their own: the same key gives the same id each
// time, and an empty key gives 0.
unsigned short CBaseNormalTable::keyId(const QString& key)
{
    if (key.isEmpty())
        return 0;
    auto it = m_mapKeyIds.constFind(key);
    if (it != m_mapKeyIds.constEnd())
        return it.value();
    // Keys are a theme's few colour names; past the limit the cell keeps none.
    if (m_vecKeys.size() >= USHRT_MAX)
        return 0;
    const auto id = static_cast<unsigned short>(m_vecKeys.size());
    m_vecKeys.append(key);
    m_mapKeyIds.insert(key, id);
    return id;
}

QString CBaseNormalTable::keyText(unsigned short id) const
{
    return id < m_vecKeys.size() ? m_vecKeys[id] : QString();
}

// The common end of the cell setters. It repaints but neither sorts nor filters; a caller who
// changed a sorted or filtered cell calls relocateRow() or resort().
void CBaseNormalTable::cellChanged(int id, int column, bool bUpdate, bool bTextChanged)
{
    if (!bUpdate)
        return;
    const STRow* pRow = row(id);
    if (!pRow || !pRow->bShown)
        return;
    // Started by row id, so the flash stays with the row when it moves. A table not visible starts
    // none.
    if (bTextChanged && m_setFlash.contains(column) && isVisible())
        flash()->start(std::to_string(id), column);
    itemView()->viewport()->update();
}

void CBaseNormalTable::setItemText(int row, int column, const QString& text, bool bUpdate)
{
    STCell* c = cell(row, column);
    if (!c)
        return;
    // Compared before the write, so setting the same text again repaints but does not flash.
    const bool bChanged = c->strText != text;
    c->strText = text;
    cellChanged(row, column, bUpdate, bChanged);
}

void CBaseNormalTable::setItemText(int row, int column, const std::string& text, bool bUpdate)
{
    setItemText(row, column, QString::fromUtf8(text.data(), static_cast<int>(text.size())), bUpdate);
}

void CBaseNormalTable::setItemText(int row, int column, const char* text, bool bUpdate)
{
    setItemText(row, column, QString::fromUtf8(text), bUpdate);
}

void CBaseNormalTable::setItemText(int row, int column, const QString& text, int alignment, bool bUpdate)
{
    // The text is stored without an update so that the pair repaints once, through the alignment;
    // a text changed this way starts no flash.
    setItemText(row, column, text, false);
    setItemTextAlignment(row, column, alignment, bUpdate);
}

void CBaseNormalTable::setItemInt(int row, int column, int value, CNumberFormatFlags flags, bool bUpdate)
{
    STCell* c = cell(row, column);
    if (!c)
        return;
    // INT_MAX stands for a missing value and gets no number. Other values sort as numbers, 9
    // before 10, where their texts would sort the other way.
    c->dNumber = value == INT_MAX ? kNoNumber : value;
    setItemText(row, column, formatIntNumber(value, 0, flags), bUpdate);
}

void CBaseNormalTable::setItemLonglong(int row, int column, long long value, CNumberFormatFlags flags, bool bUpdate)
{
    STCell* c = cell(row, column);
    if (!c)
        return;
    // LLONG_MAX means missing here, as INT_MAX does for setItemInt().
    c->dNumber = value == LLONG_MAX ? kNoNumber : static_cast<double>(value);
    setItemText(row, column, formatLonglongNumber(value, 0, flags), bUpdate);
}

void CBaseNormalTable::setItemDouble(int row, int column, double value, int decimals, CNumberFormatFlags flags,
                                     bool bUpdate)
{
    STCell* c = cell(row, column);
    if (!c)
        return;
    c->dNumber = numberOf(value);
    setItemText(row, column, formatDoubleNumber(value, decimals, flags), bUpdate);
}

// Gives a cell a number apart from its text: sorting and range filters use the number, the view
// and text filters the text. Nothing is repainted, as nothing visible changes.
void CBaseNormalTable::setCompareData(int row, int column, double value)
{
    if (STCell* c = cell(row, column))
        c->dNumber = numberOf(value);
}

void CBaseNormalTable::setItemTextColorKey(int row, int column, const QString& key, bool bUpdate)
{
    STCell* c = cell(row, column);
    if (!c)
        return;
    c->iColorKey = keyId(key);
    cellChanged(row, column, bUpdate, false);
}

void CBaseNormalTable::setItemBackgroundColorKey(int row, int column, const QString& key, bool bUpdate)
{
    STCell* c = cell(row, column);
    if (!c)
        return;
    c->iBackgroundKey = keyId(key);
    cellChanged(row, column, bUpdate, false);
}

void CBaseNormalTable::setItemTextAlignment(int row, int column, int alignment, bool bUpdate)
{
    STCell* c = cell(row, column);
    if (!c)
        return;
    // Any negative value goes back to the column's alignment. The mask keeps only Qt's alignment
    // bits, so other flags do not end up in the short.
    c->iAlignment = static_cast<short>(alignment < 0 ? -1 : (alignment & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)));
    cellChanged(row, column, bUpdate, false);
}

void CBaseNormalTable::setItemTextSpecialTagImg(int row, int column, const QString& imageKey, const QString& tip,
                                                bool bUpdate)
{
    // With both texts empty nothing is created: clearing a cell without extras ends here, while
    // existing extras are emptied below.
    STCellExtra* e = extra(row, column, !imageKey.isEmpty() || !tip.isEmpty());
    if (!e)
        return;
    e->strTagImage = imageKey;
    e->strTagTip = tip;
    cellChanged(row, column, bUpdate, false);
}

QString CBaseNormalTable::itemText(int row, int column) const
{
    const STCell* c = cell(row, column);
    return c ? c->strText : QString();
}

// The cell's own number comes first, then one parsed from its text. A missing cell or an empty
// text gives kNoNumber, so a column filled only with texts can still be range filtered.
double CBaseNormalTable::itemDouble(int row, int column) const
{
    const STCell* c = cell(row, column);
    if (!c)
        return kNoNumber;
    if (c->dNumber != kNoNumber)
        return c->dNumber;
    return c->strText.isEmpty() ? kNoNumber : parseDoubleNumber(c->strText);
}

QString CBaseNormalTable::itemTextColorKey(int row, int column) const
{
    const STCell* c = cell(row, column);
    return c ? keyText(c->iColorKey) : QString();
}

QString CBaseNormalTable::itemBackgroundColorKey(int row, int column) const
{
    const STCell* c = cell(row, column);
    return c ? keyText(c->iBackgroundKey) : QString();
}

int CBaseNormalTable::itemTextAlignmentOf(int row, int column) const
{
    const STCell* c = cell(row, column);
    return c && c->iAlignment >= 0 ? c->iAlignment : itemTextAlignment(column);
}

QString CBaseNormalTable::itemTagImage(int row, int column) const
{
    const STCellExtra* e = extra(row, column);
    return e ? e->strTagImage : QString();
}

bool CBaseNormalTable::isCellFlashing(int row, int column) const
{
    return !flash()->isEmpty() && flash()->isFlashing(std::to_string(row), column);
}

// Item widgets.

void CBaseNormalTable::setItemWidget(int row, int column, QWidget* widget, int alignment, bool bUpdate)
{
    // Refuses a row or column that does not exist before anything is created.
    if (!cell(row, column))
        return;
    STCellExtra* e = extra(row, column, widget != nullptr);
    if (!e)
        return;
    e->iWidgetAlignment = alignment;
    // Setting the same widget again only changes its alignment. Another one replaces and deletes
    // the old, and null just removes it; the table owns the widget from here on.
    if (e->pWidget != widget) {
        if (e->pWidget)
            dropWidget(e->pWidget);
        e->pWidget = widget;
        if (widget) {
            // Parked, hidden, until it comes into sight.
            widget->setParent(parkedWidgets());
            widget->hide();
            // The row id lets eventFilter() find the row when the mouse enters the widget. An id
            // stays right after sorting, a place would not.
            widget->setProperty("wn_table_row", row);
            widget->installEventFilter(this);
            ++m_iWidgetCount;
        }
    }
    if (bUpdate)
        itemView()->viewport()->update();
    requestWidgetLayout();
}

QWidget* CBaseNormalTable::itemWidget(int row, int column) const
{
    const STCellExtra* e = extra(row, column);
    return e ? e->pWidget.data() : nullptr;
}

QWidget* CBaseNormalTable::parkedWidgets()
{
    // A hidden child of the view: the parked widgets' events still climb
    // through the view to the table.
    if (!m_pParked) {
        m_pParked = new QWidget(itemView()->viewport());
        m_pParked->setObjectName(QStringLiteral("wn_parked_item_widgets"));
        m_pParked->hide();
    }
    return m_pParked;
}

// deleteLater() lets a widget be dropped from within one of its own signals. The filter goes at
// once, so that no late event reaches the table, and the count must follow, as
// requestWidgetLayout() relies on it.
void CBaseNormalTable::dropWidget(QWidget* widget)
{
    widget->hide();
    widget->removeEventFilter(this);
    widget->deleteLater();
    --m_iWidgetCount;
    m_vecPlaced.removeAll(QPointer<QWidget>(widget));
}

// Many requests within one turn of the event loop end in a single layout, and a table without
// widgets pays nothing. With this as context, Qt drops the call if the table is gone by then.
void CBaseNormalTable::requestWidgetLayout()
{
    if (m_iWidgetCount <= 0 || m_bLayoutPending)
        return;
    m_bLayoutPending = true;
    QMetaObject::invokeMethod(
        this,
        [this]() {
            // Lowered before the layout, so that a request made during it queues another one
            // instead of being lost.
            m_bLayoutPending = false;
            layoutItemWidgets();
        },
        Qt::QueuedConnection);
}

void CBaseNormalTable::layoutItemWidgets()
{
    QVector<QPointer<QWidget>> placed;
    // A hidden table or one without widgets gets an empty range, so the loop places nothing and
    // whatever was placed before is parked below.
    const QPair<int, int> sight = isVisible() && m_iWidgetCount > 0 ? rowsInSight() : QPair<int, int>(-1, -1);
    const bool bSplit = (flag() & TableFlagSplitLine) && !m_strSplitKey.isEmpty();
    for (int place = sight.first; place >= 0 && place <= sight.second; ++place) {
        const STRow* pRow = m_vecShown[static_cast<std::size_t>(place)];
        if (!pRow->pExtras)
            continue;
        for (const auto& entry : *pRow->pExtras) {
            QWidget* widget = entry.second.pWidget;
            if (!widget)
                continue;
            const int column = entry.first;
            if (itemView()->isColumnHidden(column)) {
                widget->hide();
                continue;
            }
            QRect area = cellRect(place, column);
            if (bSplit) {
                if (m_iSplitVertical > 0 && (m_bSplitAllColumns || m_setSplitColumns.contains(column)))
                    area.setRight(area.right() - m_iSplitVertical);
                if (m_iSplitHorizontal > 0 && (m_bSplitAllRows || m_setSplitRows.contains(pRow->iId)))
                    area.setBottom(area.bottom() - m_iSplitHorizontal);
            }
            const int alignment = entry.second.iWidgetAlignment;
            // Never larger than the cell and never negative: a hint of 60 by 30 in a cell of 100
            // by 24 gives 60 by 24, and AlignFillWidth makes it 100 by 24.
            QSize size = widget->sizeHint().boundedTo(area.size()).expandedTo(QSize(0, 0));
            if (alignment & AlignFillWidth)
                size.setWidth(area.width());
            if (alignment & AlignFillHeight)
                size.setHeight(area.height());
            Qt::Alignment align = static_cast<Qt::Alignment>(alignment & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask));
            // Each direction falls back on its own, to the left and to the vertical centre.
            if (!(align & Qt::AlignHorizontal_Mask))
                align |= Qt::AlignLeft;
            if (!(align & Qt::AlignVertical_Mask))
                align |= Qt::AlignVCenter;
            // A change of parent hides a widget, so it is shown again only after it has its
            // geometry.
            if (widget->parentWidget() != itemView()->viewport())
                widget->setParent(itemView()->viewport());
            widget->setGeometry(QStyle::alignedRect(Qt::LeftToRight, align, size, area));
            if (widget->isHidden())
                widget->show();
            placed.append(widget);
        }
    }
    // Widgets placed last time and not this time have left the sight, or their column is hidden,
    // so they go back to the parking widget. One deleted meanwhile reads as null and is skipped.
    for (const QPointer<QWidget>& widget : m_vecPlaced) {
        if (widget && !placed.contains(widget)) {
            widget->hide();
            widget->setParent(parkedWidgets());
        }
    }
    m_vecPlaced = placed;
}

// Looks.

void CBaseNormalTable::setStatText(int column, const QString& text, bool)
{
    statRow()->setText(column, text);
    updateStatRow();
}

void CBaseNormalTable::setStatTextFontKey(int column, const QString& key)
{
    statRow()->setFontKey(column, key);
}

void CBaseNormalTable::applyLook()
{
    CBaseTableView::applyLook();
    // Set again after the base has applied its look, so that a height given to setItemHeight() is
    // kept.
    if (m_iItemHeight > 0)
        itemView()->verticalHeader()->setDefaultSectionSize(m_iItemHeight);
    requestWidgetLayout();
}

void CBaseNormalTable::setItemHeight(int height)
{
    // A height of 0 or less returns to the library's row height.
    m_iItemHeight = std::max(0, height);
    // The header's own minimum (from the style's font) would cap small rows.
    if (m_iItemHeight > 0 && m_iItemHeight < itemView()->verticalHeader()->minimumSectionSize())
        itemView()->verticalHeader()->setMinimumSectionSize(m_iItemHeight);
    itemView()->verticalHeader()->setDefaultSectionSize(m_iItemHeight > 0 ? m_iItemHeight : tableRowHeight());
    requestWidgetLayout();
}

int CBaseNormalTable::itemHeight() const
{
    return itemView()->verticalHeader()->defaultSectionSize();
}

void CBaseNormalTable::setHeaderHeight(int height)
{
    header()->setHeaderHeight(height);
}

void CBaseNormalTable::setHeaderTextInfo(const QString& colorKey, const QString& fontKey)
{
    header()->setHeaderTextInfo(colorKey, fontKey);
}

void CBaseNormalTable::setSplitLine(const QString& colorKey, int horizontalWidth, int verticalWidth,
                                    const QList<int>* pRows, const QList<int>* pColumns)
{
    // A null list means all rows or columns, an empty list none. Rows are given by id. Lines
    // appear only with a colour key and with TableFlagSplitLine set.
    m_strSplitKey = colorKey;
    m_iSplitHorizontal = std::max(0, horizontalWidth);
    m_iSplitVertical = std::max(0, verticalWidth);
    m_bSplitAllRows = !pRows;
    m_bSplitAllColumns = !pColumns;
    m_setSplitRows = pRows ? QSet<int>(pRows->begin(), pRows->end()) : QSet<int>();
    m_setSplitColumns = pColumns ? QSet<int>(pColumns->begin(), pColumns->end()) : QSet<int>();
    itemView()->viewport()->update();
    requestWidgetLayout();
}

// Selection and sort.

int CBaseNormalTable::selectedRow() const
{
    // Without a selection the place is out of range and rowID() turns it into -1.
    return rowID(selectedVisualRow());
}

void CBaseNormalTable::selectRow(int row)
{
    selectVisualRow(rowIndex(row));
}

void CBaseNormalTable::setSelectedRowMove(int row)
{
    const int place = rowIndex(row);
    selectVisualRow(place);
    // Only for a row in view; an unknown or filtered row has place -1 and leaves the scroll
    // position alone.
    if (place >= 0)
        itemView()->scrollTo(m_pItemModel->index(place, 0), QAbstractItemView::PositionAtCenter);
}

// A negative column ends sorting and returns the rows to the order they were made in. A column
// past the last is ignored, and any order but 0 counts as descending.
void CBaseNormalTable::sortByColumn(int column, int order)
{
    if (column >= m_iColumnCount)
        return;
    m_iSortColumn = column < 0 ? -1 : column;
    m_iSortOrder = order == 0 ? 0 : 1;
    updateSortIndicator();
    rebuildShown();
}

void CBaseNormalTable::updateSortIndicator()
{
    header()->setSortIndicatorShown(m_iSortColumn >= 0);
    if (m_iSortColumn >= 0)
        header()->setSortIndicator(m_iSortColumn, m_iSortOrder == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CBaseNormalTable::filterColumn()
{
    rebuildShown();
}

void CBaseNormalTable::clearFilter()
{
    // Nothing stored means nothing hidden by a filter, so the full rebuild is spared.
    if (m_mapColumnFilters.isEmpty())
        return;
    m_mapColumnFilters.clear();
    header()->viewport()->update();
    rebuildShown();
}

void CBaseNormalTable::updateUiData()
{
    if (m_iColumnCount > 0)
        emit m_pItemModel->headerDataChanged(Qt::Horizontal, 0, m_iColumnCount - 1);
    updateStatRow();
    itemView()->viewport()->update();
}

// Rows as the shared base sees them.

QString CBaseNormalTable::cellText(int row, int column) const
{
    return itemText(rowID(row), column);
}

QString CBaseNormalTable::cellText(const std::string& key, int column) const
{
    // The key must be a whole decimal number: "12" finds row 12, "12x" nothing. The empty key
    // needs its own test, since strtol() reads it as 0 and would find row 0.
    char* end = nullptr;
    const long id = std::strtol(key.c_str(), &end, 10);
    if (key.empty() || !end || *end != '\0' || id < 0 || id > INT_MAX)
        return {};
    return itemText(static_cast<int>(id), column);
}

std::string CBaseNormalTable::rowKeyAt(int row) const
{
    const int id = rowID(row);
    return id < 0 ? std::string() : std::to_string(id);
}

QList<QString> CBaseNormalTable::filterValues(int column) const
{
    QList<QString> values;
    QSet<QString> seen;
    // Walks all finished rows, not only the shown ones, so values hidden by the present filter can
    // be chosen again.
    for (const std::unique_ptr<STRow>& pRow : m_vecRowsById) {
        if (pRow && pRow->bEnded)
            addFilterValue(values, seen, itemText(pRow->iId, column));
    }
    return values;
}

int CBaseNormalTable::rowEventValue(int row) const
{
    // Events carry the row's id rather than its place, so a listener can use the value directly
    // with the setters.
    return rowID(row);
}

// Editing.

void CBaseNormalTable::openEditor(int place, int column)
{
    // Opens only for a cell whose text the table itself shows: columns with a delegate and cells
    // with a widget are left out, as are places without a row.
    const int id = rowID(place);
    if (id < 0 || !columnEditable(column) || columnDelegate(column) || itemWidget(id, column))
        return;
    if (!m_pEditor)
        m_pEditor = std::make_unique<CTableCellEditor>(0, this);
    m_iEditRow = id;
    m_iEditColumn = column;
    // The callback keeps the id, not the place, since the row may have moved by the time the text
    // arrives.
    m_pEditor->open(itemView()->viewport(), cellRect(place, column), itemText(id, column), [this, id, column](const QString& text) {
        // Reset before the event goes out: a listener may sort or remove rows, and rebuildShown()
        // and hideRow() would otherwise try to close an editor that has just finished.
        m_iEditRow = -1;
        m_iEditColumn = -1;
        if (!hasRow(id))
            return;
        setItemText(id, column, text, true);
        STCellEdit edit{std::to_string(id), id, column, text};
        raiseTableEvent(BaseEventCellEdited, id, text, &edit);
    });
}

void CBaseNormalTable::closeEditor(bool bCommit)
{
    if (m_pEditor)
        m_pEditor->close(bCommit);
    m_iEditRow = -1;
    m_iEditColumn = -1;
}

// Events.

void CBaseNormalTable::setFlag(int flags)
{
    CBaseTableView::setFlag(flags);
    requestWidgetLayout();
}

void CBaseNormalTable::showEvent(QShowEvent* event)
{
    CBaseTableView::showEvent(event);
    requestWidgetLayout();
}

bool CBaseNormalTable::eventFilter(QObject* watched, QEvent* event)
{
    // Events of the viewport are only listened to and then passed on to the base; other objects,
    // such as item widgets, go on below.
    if (watched == itemView()->viewport()) {
        switch (event->type()) {
        case QEvent::Resize:
            requestWidgetLayout();
            break;
        case QEvent::MouseButtonDblClick:
            if (flag() & TableFlagCellEdit) {
                const QModelIndex index = itemView()->indexAt(static_cast<QMouseEvent*>(event)->pos());
                if (index.isValid())
                    openEditor(index.row(), index.column());
            }
            break;
        default:
            break;
        }
        return CBaseTableView::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Enter && watched->isWidgetType()) {
        // The viewport gets no mouse moves while the pointer is over an item widget, so entering
        // the widget sets the hovered row. The place is looked up now because sorting may have
        // moved the row since.
        const QVariant id = watched->property("wn_table_row");
        if (id.isValid())
            hoverRow(rowIndex(id.toInt()));
    }
    return CBaseTableView::eventFilter(watched, event);
}

} // namespace QY
