/*
 * Wraps a table view with its own header, cell painter, flash helper and statistics row, and keeps
 * per-column state keyed by logical column, so that moving a column leaves its settings alone.
 * Setters change that state and then the view; applyFlags() brings the widgets into line with the
 * flags and the column lock. The viewport's mouse events enter through eventFilter(), which tracks
 * the hovered row, feeds the column delegates and raises table events. A receiver may delete the
 * table, so the mouse path checks a QPointer after raising them. Rows, texts, sorting and
 * filtering are reached through calls such as cellText(), sortByColumn() and filterColumn().
 */
#include "basewidget/BaseTableView.h"

#include "basewidget/BaseTableColumnFilterWidget.h"
#include "basewidget/BaseTableColumnWidgetDelegate.h"
#include "basewidget/BaseTableHeaderView.h"
#include "basewidget/BaseTableItemView.h"
#include "basewidget/BaseTableLook.h"
#include "basewidget/BaseTableStatRow.h"
#include "basewidget/Menu.h"
#include "basewidget/StandScrollBar.h"
#include "basewidget/TableCellFlash.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QAction>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace QY {

namespace {
enum EMouseForward { ForwardMove, ForwardPress, ForwardRelease };
enum EScrollBarId { ScrollBarVertical = 0, ScrollBarHorizontal = 1 };
// The most rows adjustColumnWidth() measures, which bounds its cost on a long table; a wider text
// further down does not count.
constexpr int kFitRowLimit = 1000;
// Rows fitted when none is in sight (the table is not shown yet).
constexpr int kFitRowsUnseen = 100;

// The hidden sets record the exceptions and the bold and filterable sets the marks, so a column
// that was never set is visible, listed, not bold and not filterable.
void setMember(QSet<int>& set, int column, bool bIn)
{
    if (bIn)
        set.insert(column);
    else
        set.remove(column);
}
} // namespace

CBaseTableView::CBaseTableView(int id, QWidget* parent, CBaseTableMenuFlags menuFlags)
    : CBaseWidget(QStringLiteral("CBaseTableView"), false, parent)
    , m_iId(id)
    , m_menuFlags(menuFlags)
{
    m_pView = new CBaseTableItemView(this);
    m_pPainter = new CBaseTableCellPainter(this);
    m_pFlash = new CTableCellFlash(this);
    m_pHeader = new CBaseTableHeaderView(Qt::Horizontal, m_pView);
    m_pView->setHorizontalHeader(m_pHeader);
    m_pView->setVerticalScrollBar(new CStandScrollBar(ScrollBarVertical, Qt::Vertical, m_pView));
    m_pView->setHorizontalScrollBar(new CStandScrollBar(ScrollBarHorizontal, Qt::Horizontal, m_pView));
    m_pView->setItemDelegate(m_pPainter);
    m_pView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pView->setWordWrap(false);
    m_pView->setShowGrid(false);
    m_pView->setFrameShape(QFrame::NoFrame);
    m_pView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pView->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_pHeader->setHighlightSections(false);
    // A header view made by hand is not clickable by default, and without this sectionClicked
    // would not fire and header sorting would stop.
    m_pHeader->setSectionsClickable(true);
    m_pHeader->setDefaultAlignment(Qt::AlignCenter);
    // The header asks this callback for a column's state instead of keeping a copy, so a change to
    // the filters or flags needs only a repaint of the header.
    m_pHeader->setFilterState([this](int column) {
        if (!columnFilterable(column))
            return CBaseTableHeaderView::FilterNone;
        return m_mapColumnFilters.contains(column) ? CBaseTableHeaderView::FilterSet
                                                   : CBaseTableHeaderView::FilterOffered;
    });
    // Without tracking, move events arrive only while a button is held, and hovering would go
    // unnoticed.
    m_pView->viewport()->setMouseTracking(true);
    // In a scroll area the mouse events go to the viewport, not to the view, so the filter sits
    // there.
    m_pView->viewport()->installEventFilter(this);

    // Built only after the header and scroll bars were replaced: the row connects to the ones it
    // finds in its constructor and would otherwise follow objects the view has dropped.
    m_pStatRow = new CBaseTableStatRow(m_pView, this);
    m_pStatRow->hide();

    // One pixel of frame (paintEvent) around the header, rows and statistics.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_pView, 1);
    layout->addWidget(m_pStatRow);

    connect(m_pHeader, &QHeaderView::sectionClicked, this, [this](int column) { onHeaderClicked(column); });
    connect(m_pHeader, &CBaseTableHeaderView::sigFilterClicked, this, [this](int column) {
        // The section in header coordinates, already shifted by the horizontal scroll; it is
        // turned into a screen rectangle so that the popup can open at its lower left corner.
        const QRect section(m_pHeader->sectionViewportPosition(column), 0, m_pHeader->sectionSize(column),
                            m_pHeader->height());
        showFilterMenu(column, QRect(m_pHeader->viewport()->mapToGlobal(section.topLeft()), section.size()));
    });
    connect(m_pFlash, &CTableCellFlash::sigFlashEnded, m_pView->viewport(), [this]() { m_pView->viewport()->update(); });
    applyLook();
    applyFlags();
}

// The child widgets are destroyed only after this body, by the base class. The model is detached
// and the event filter removed first, so that neither reaches a table whose own part is already
// gone. The column delegates belong to the table and are deleted here.
CBaseTableView::~CBaseTableView()
{
    if (auto* model = qobject_cast<CBaseTableItemModel*>(m_pView->model()))
        model->detachTable();
    m_pView->viewport()->removeEventFilter(this);
    qDeleteAll(m_mapDelegates);
    m_mapDelegates.clear();
}

void CBaseTableView::setFlag(int flags)
{
    m_iFlags = flags;
    applyFlags();
}

// Derives the widgets' state from m_iFlags and m_bColumnsLocked, and can be called again at will.
// The lock wins over the flag: with movable columns allowed and the lock on, sections neither move
// nor resize, and releasing the lock brings back what the flags allow.
void CBaseTableView::applyFlags()
{
    m_pHeader->setSectionsMovable((m_iFlags & TableFlagMovableColumns) && !m_bColumnsLocked);
    m_pHeader->setSectionResizeMode(m_bColumnsLocked ? QHeaderView::Fixed : QHeaderView::Interactive);
    m_pView->setSelectionMode((m_iFlags & TableFlagRowSelect) ? QAbstractItemView::SingleSelection
                                                               : QAbstractItemView::NoSelection);
    m_pView->verticalHeader()->setVisible(m_iFlags & TableFlagRowNumber);
    // Only the popup closes; the stored column filters stay in the map.
    if (!(m_iFlags & TableFlagColumnFilter) && m_pFilterWidget)
        m_pFilterWidget->hide();
    m_pHeader->viewport()->update();
    m_pView->viewport()->update();
    updateStatRow();
}

// Row height, fonts and colours are fetched here, not on each paint of the view, so this runs
// again on a theme or scale switch.
void CBaseTableView::applyLook()
{
    applyTableLook(m_pView);
    m_pView->verticalHeader()->setDefaultSectionSize(tableRowHeight());
    m_pView->verticalHeader()->setFont(m_pHeader->font());
    m_pHeader->applyLook();
    m_pStatRow->applyLook();
    m_pView->viewport()->update();
}

void CBaseTableView::themeChanged()
{
    applyLook();
    CBaseWidget::themeChanged();
}

void CBaseTableView::scaleChanged()
{
    applyLook();
    CBaseWidget::scaleChanged();
}

QTableView* CBaseTableView::tableView() const
{
    return m_pView;
}

QScrollBar* CBaseTableView::horizontalScrollBar() const
{
    return m_pView->horizontalScrollBar();
}

QScrollBar* CBaseTableView::verticalScrollBar() const
{
    return m_pView->verticalScrollBar();
}

void CBaseTableView::setCellPainter(CBaseTableCellPainter* pPainter)
{
    Q_ASSERT(pPainter);
    // The view is switched over before the old painter is deleted, so it does not paint through a
    // deleted one. The table owns the painter it is given.
    m_pView->setItemDelegate(pPainter);
    delete m_pPainter;
    m_pPainter = pPainter;
}

// For a new set of columns: everything keyed by the old column numbers is dropped, as it would
// otherwise attach to unrelated columns. Column delegates, flags, the lock and the first
// statistics text are kept.
void CBaseTableView::resetColumnState()
{
    m_mapColumnFilters.clear();
    m_mapHeaders.clear();
    m_mapAlignments.clear();
    m_setBold.clear();
    m_setHidden.clear();
    m_mapHiddenWidths.clear();
    m_setColListHidden.clear();
    m_setFilterable.clear();
    m_mapMinColumnWidth.clear();
    m_pStatRow->resetColumns();
    m_pFlash->clear();
    resetLayoutColumns();
}

// Pushes the wanted visibility into the view, for instance for columns that were hidden before the
// model had them. Remembered widths are dropped, so columnWidth() reports the default section size
// for a hidden column until a width is set again.
void CBaseTableView::applyColumnVisibility()
{
    m_mapHiddenWidths.clear();
    for (int column = 0; column < columnCount(); ++column)
        m_pView->setColumnHidden(column, m_setHidden.contains(column));
}

// The text as the user sees it, used for fitting widths and for copying. A delegate that draws its
// own text is asked by row key, and a row without a key gives an empty text; other columns use
// cellText().
QString CBaseTableView::shownText(int row, int column) const
{
    CBaseTableColumnWidgetDelegate* delegate = columnDelegate(column);
    if (delegate && delegate->isDrawTextSelf()) {
        QString text;
        withRowOfDelegates(row, [&](const std::string& key) {
            if (!key.empty())
                text = delegate->getText(key);
        });
        return text;
    }
    return cellText(row, column);
}

// Callers pass lambdas that capture their locals by reference, so fn has to run before this
// returns. forwardMouse() also comes here with row -1 when the mouse is over no row.
void CBaseTableView::withRowOfDelegates(int row, const std::function<void(const std::string&)>& fn) const
{
    fn(rowKeyAt(row));
}

QString CBaseTableView::defaultColumnHeader(int) const
{
    return {};
}

int CBaseTableView::defaultTextAlignment(int) const
{
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The value that stands for a row in the hover and click events and in the mouse calls of the
// delegates; here it is the visual row itself.
int CBaseTableView::rowEventValue(int row) const
{
    return row;
}

bool CBaseTableView::columnSortable(int) const
{
    return true;
}

int CBaseTableView::firstSortOrder(int) const
{
    return 0;
}

// Without a model this is 0, which makes the range checks of the other methods turn down every
// column.
int CBaseTableView::columnCount() const
{
    const QAbstractItemModel* model = m_pView->model();
    return model ? std::max(0, model->columnCount()) : 0;
}

// Turns a place in the header into a logical column; hidden columns take up places too. After
// column 2 is moved to the front, columnID(0) is 2 and columnIndex(2) is 0.
int CBaseTableView::columnID(int index) const
{
    if (index < 0 || index >= columnCount())
        return -1;
    return m_pHeader->logicalIndex(index);
}

int CBaseTableView::columnIndex(int column) const
{
    if (column < 0 || column >= columnCount())
        return -1;
    return m_pHeader->visualIndex(column);
}

QList<int> CBaseTableView::columnOrder() const
{
    QList<int> order;
    for (int i = 0; i < columnCount(); ++i)
        order << columnID(i);
    return order;
}

// Moves the listed columns to the front one by one; those not listed follow in their former order.
// From order 0, 1, 2 the list {2, 0} gives 2, 0, 1.
void CBaseTableView::setColumnOrder(const QList<int>& columns)
{
    int place = 0;
    for (int column : columns) {
        // Places before the current one are settled, so a column found there is a repeat; moving
        // it again would upset the order already built.
        if (column < 0 || column >= columnCount() || m_pHeader->visualIndex(column) < place)
            continue;
        m_pHeader->moveSection(m_pHeader->visualIndex(column), place++);
    }
}

QString CBaseTableView::columnHeader(int column) const
{
    // An empty text that was set counts as a header of its own; only a column with no entry falls
    // back to the default.
    auto it = m_mapHeaders.constFind(column);
    if (it != m_mapHeaders.constEnd())
        return it.value();
    return defaultColumnHeader(column);
}

void CBaseTableView::setColumnHeader(int column, const QString& text)
{
    // Stored even when the model does not have the column yet; the change signal is limited to
    // existing columns.
    m_mapHeaders[column] = text;
    if (column >= 0 && column < columnCount())
        emit m_pView->model()->headerDataChanged(Qt::Horizontal, column, column);
}

void CBaseTableView::switchColumnHeader()
{
    m_mapHeaders.clear();
    if (columnCount() > 0)
        emit m_pView->model()->headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void CBaseTableView::setColumnWidth(int column, int width)
{
    if (column < 0 || column >= columnCount())
        return;
    width = std::max(0, width);
    // The view reports 0 for a hidden column, so its width is remembered here for columnWidth().
    // The view gets the width as well and uses it once the column shows again: hidden at 120 and
    // set to 90, it comes back at 90.
    if (m_pView->isColumnHidden(column))
        m_mapHiddenWidths[column] = width;
    m_pView->setColumnWidth(column, width);
}

int CBaseTableView::columnWidth(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    if (m_pView->isColumnHidden(column))
        return m_mapHiddenWidths.value(column, m_pHeader->defaultSectionSize());
    return m_pView->columnWidth(column);
}

void CBaseTableView::setColumnVisible(int column, bool bVisible)
{
    setMember(m_setHidden, column, !bVisible);
    if (column >= 0 && column < columnCount()) {
        const bool bHidden = m_pView->isColumnHidden(column);
        // The width must be read before the column is hidden, since the view answers 0 afterwards.
        // A column that is already hidden keeps the width remembered for it.
        if (!bVisible && !bHidden)
            m_mapHiddenWidths[column] = m_pView->columnWidth(column);
        else if (bVisible && bHidden)
            m_mapHiddenWidths.remove(column);
        m_pView->setColumnHidden(column, !bVisible);
    }
    m_pStatRow->update();
}

bool CBaseTableView::columnVisible(int column) const
{
    // Answered from the table's own set, not from the view, so it also holds for a column the
    // model does not have yet.
    return !m_setHidden.contains(column);
}

void CBaseTableView::setColListVisible(int column, bool bVisible)
{
    setMember(m_setColListHidden, column, !bVisible);
}

bool CBaseTableView::colListVisible(int column) const
{
    return !m_setColListHidden.contains(column);
}

// Pass bUpdate as false while setting several columns, to leave the repaint to the last call.
void CBaseTableView::setItemTextAlignment(int column, int alignment, bool bUpdate)
{
    m_mapAlignments[column] = alignment;
    if (bUpdate)
        m_pView->viewport()->update();
}

int CBaseTableView::itemTextAlignment(int column) const
{
    auto it = m_mapAlignments.constFind(column);
    return it != m_mapAlignments.constEnd() ? it.value() : defaultTextAlignment(column);
}

void CBaseTableView::setColumnBoldFont(int column, bool bBold)
{
    setMember(m_setBold, column, bBold);
    m_pView->viewport()->update();
}

bool CBaseTableView::columnBoldFont(int column) const
{
    return m_setBold.contains(column);
}

void CBaseTableView::setColumnFilterable(int column, bool bFilterable)
{
    setMember(m_setFilterable, column, bFilterable);
    m_pHeader->viewport()->update();
}

bool CBaseTableView::columnFilterable(int column) const
{
    // The flag switches filtering for the whole table; the per-column marks survive while it is
    // off.
    return (m_iFlags & TableFlagColumnFilter) && m_setFilterable.contains(column);
}

void CBaseTableView::setStatTextAlignment(int column, int alignment, bool)
{
    m_pStatRow->setAlignment(column, alignment);
}

int CBaseTableView::statTextAlignment(int column) const
{
    return m_pStatRow->alignment(column);
}

void CBaseTableView::setStatColorKey(int column, const QString& key)
{
    m_pStatRow->setColorKey(column, key);
}

QString CBaseTableView::statColorKey(int column) const
{
    return m_pStatRow->colorKey(column);
}

void CBaseTableView::setStatColumnBoldFont(int column, bool bBold)
{
    m_pStatRow->setBold(column, bBold);
}

// Takes ownership and deletes the column's former delegate, unless the same one is set again. A
// null pointer just removes the delegate.
void CBaseTableView::setColumnDelegate(int column, CBaseTableColumnWidgetDelegate* pDelegate)
{
    CBaseTableColumnWidgetDelegate* old = m_mapDelegates.take(column);
    if (old != pDelegate)
        delete old;
    if (pDelegate) {
        pDelegate->setTable(this);
        m_mapDelegates.insert(column, pDelegate);
    }
    m_pView->viewport()->update();
}

CBaseTableColumnWidgetDelegate* CBaseTableView::columnDelegate(int column) const
{
    return m_mapDelegates.value(column, nullptr);
}

// Both arguments are places in the header, not logical columns; columnIndex() gives the place of a
// column.
void CBaseTableView::moveColumn(int from, int to)
{
    if (from < 0 || from >= columnCount() || to < 0 || to >= columnCount())
        return;
    m_pHeader->moveSection(from, to);
}

void CBaseTableView::onLockColume(bool bLock)
{
    m_bColumnsLocked = bLock;
    applyFlags();
}

QPair<int, int> CBaseTableView::rowsInSight() const
{
    const int count = rowCount();
    if (count <= 0)
        return {-1, -1};
    int first = m_pView->rowAt(0);
    int last = m_pView->rowAt(m_pView->viewport()->height() - 1);
    if (first < 0)
        return {-1, -1};
    // The rows end above the bottom of the viewport: five rows of 20 pixels in a viewport 200 high
    // leave nothing at pixel 199, so the last row, 4, is taken.
    if (last < 0)
        last = count - 1;
    return {first, last};
}

void CBaseTableView::adjustVisibleRowsColumnWidth()
{
    const QPair<int, int> sight = rowsInSight();
    // An empty table gives the range 0 to -1, so no row is measured and the header, the
    // statistics, the delegates and the minimum widths decide.
    if (sight.first < 0)
        fitWidths(0, std::min(rowCount(), kFitRowsUnseen) - 1);
    else
        fitWidths(sight.first, sight.second);
}

void CBaseTableView::adjustColumnWidth()
{
    fitWidths(0, std::min(rowCount(), kFitRowLimit) - 1);
}

// Sets each shown column to the widest of its header, the texts of the given rows, the statistics
// text, the delegate's own wish and the stored minimum. There is no upper limit, and hidden
// columns keep their widths. With padding 6, a text 50 pixels wide asks for 50 + 13 = 63.
void CBaseTableView::fitWidths(int firstRow, int lastRow)
{
    const QFontMetrics plain(m_pView->font());
    QFont boldFont = m_pView->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    const QFontMetrics headerMetrics(m_pHeader->font());
    // A text and the cell padding at both sides, and a pixel to spare.
    const int cellRoom = 2 * tableCellPadding() + 1;
    for (int column = 0; column < columnCount(); ++column) {
        if (m_pView->isColumnHidden(column))
            continue;
        const QFontMetrics& metrics = columnBoldFont(column) ? bold : plain;
        // Room for the padding, the sort arrow and the filter button.
        int width = headerMetrics.horizontalAdvance(columnHeader(column)) + 24 + m_pHeader->filterButtonExtent(column);
        for (int row = std::max(0, firstRow); row <= lastRow; ++row)
            width = std::max(width, metrics.horizontalAdvance(shownText(row, column)) + cellRoom);
        // The statistics text fits too (the first text may run on over its neighbours).
        if (isStatRowShown())
            width = std::max(width,
                             (m_pStatRow->bold(column) ? bold : plain).horizontalAdvance(statText(column)) + cellRoom);
        if (CBaseTableColumnWidgetDelegate* delegate = columnDelegate(column))
            width = std::max(width, delegate->getAdjustedWidth());
        width = std::max(width, m_mapMinColumnWidth.value(column, 0));
        m_pView->setColumnWidth(column, width);
    }
    m_pStatRow->update();
}

int CBaseTableView::selectedVisualRow() const
{
    const QModelIndexList rows = m_pView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CBaseTableView::selectVisualRow(int row)
{
    // An out-of-range row, such as -1, is the way to clear the selection.
    if (row < 0 || row >= rowCount()) {
        m_pView->clearSelection();
        return;
    }
    m_pView->selectionModel()->setCurrentIndex(m_pView->model()->index(row, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CBaseTableView::onHeaderClicked(int column)
{
    if (!(m_iFlags & TableFlagHeaderSort) || !columnSortable(column))
        return;
    // A repeated click turns the order round, 0 to 1 and 1 to 0; a click on another column starts
    // with that column's first order.
    const int order = sortColumn() == column ? (sortOrder() == 0 ? 1 : 0) : firstSortOrder(column);
    sortByColumn(column, order);
}

QString CBaseTableView::statText(int column) const
{
    return m_pStatRow->text(column);
}

void CBaseTableView::setStat1Text(const QString& text)
{
    m_pStatRow->setFirstText(text);
    updateStatRow();
}

QString CBaseTableView::stat1Text() const
{
    return m_pStatRow->firstText();
}

void CBaseTableView::setStat1Color(const QString& key)
{
    m_pStatRow->setFirstColorKey(key);
}

QString CBaseTableView::stat1ColorKey() const
{
    return m_pStatRow->firstColorKey();
}

bool CBaseTableView::isStatRowShown() const
{
    // isHidden() tells whether the row itself was hidden. isVisible() would also be false while
    // the table is not yet on screen, and widths fitted then would ignore the statistics.
    return !m_pStatRow->isHidden();
}

void CBaseTableView::updateStatRow()
{
    // The row needs both the flag and a text; an empty row takes no space in the layout. Call this
    // after a change of flags or texts.
    m_pStatRow->setVisible((m_iFlags & TableFlagStatRow) && m_pStatRow->hasText());
}

void CBaseTableView::onFilterTrigger(int column, int kind, QSet<QString>& texts)
{
    // An empty set means no filter, so the entry is removed and the header shows the column as
    // unfiltered again. The map is brought up to date before filterColumn() is called to apply it.
    if (texts.isEmpty())
        m_mapColumnFilters.remove(column);
    else
        m_mapColumnFilters[column] = HpfFilter(static_cast<EFilterType>(kind), texts);
    m_pHeader->viewport()->update();
    filterColumn();
}

// Created on first use and kept for the columns that follow; null while the column filter flag is
// off.
CBaseTableColumnFilterWidget* CBaseTableView::filterWidget()
{
    if (!(m_iFlags & TableFlagColumnFilter))
        return nullptr;
    if (!m_pFilterWidget)
        m_pFilterWidget = new CBaseTableColumnFilterWidget(this);
    return m_pFilterWidget;
}

// Keeps values in order of first appearance; seen makes the duplicate test cheap, where searching
// the list would slow down with each value. Empty texts are not offered.
void CBaseTableView::addFilterValue(QList<QString>& values, QSet<QString>& seen, const QString& text)
{
    if (text.isEmpty() || seen.contains(text))
        return;
    seen.insert(text);
    values.append(text);
}

QList<QString> CBaseTableView::filterValues(int column) const
{
    QList<QString> values;
    QSet<QString> seen;
    const int count = rowCount();
    for (int row = 0; row < count; ++row)
        addFilterValue(values, seen, cellText(row, column));
    return values;
}

void CBaseTableView::showFilterMenu(int column, QRect rect)
{
    CBaseTableColumnFilterWidget* popup = columnFilterable(column) ? filterWidget() : nullptr;
    if (!popup)
        return;
    QList<QString> values = filterValues(column);
    const HpfFilter filter = m_mapColumnFilters.value(column);
    QList<QString> chosen = filter.second.values();
    // A QSet has no fixed order; sorting gives the popup the same list each time.
    std::sort(chosen.begin(), chosen.end());
    const QPointer<CBaseTableView> self(this);
    popup->showFilter(rect.bottomLeft(), column, true, values, chosen,
                      [self](int chosenColumn, int kind, QSet<QString>& texts) {
                          // The popup calls back later, when the user has chosen, so the table is
                          // reached through a guarded pointer.
                          if (self)
                              self->onFilterTrigger(chosenColumn, kind, texts);
                      },
                      QList<QString>());
}

// Only entries allowed by the menu flags are added, each carrying its action number as data. Row
// or column -1 means no cell was hit and disables the copy entries that need one. The caller runs
// and deletes the menu.
QMenu* CBaseTableView::createContextMenu(int row, int column)
{
    auto* menu = new CMenu(this);
    auto add = [&](EBaseTableMenuFlag flag, EBaseTableMenuAction action, const QString& text, bool bEnabled) {
        if (!(m_menuFlags & flag))
            return;
        QAction* entry = menu->addAction(text);
        entry->setData(static_cast<int>(action));
        entry->setEnabled(bEnabled);
    };
    add(MenuCopyCell, MenuActionCopyCell, QStringLiteral("复制单元格"), row >= 0 && column >= 0);
    add(MenuCopyRow, MenuActionCopyRow, QStringLiteral("复制行"), row >= 0);
    add(MenuCopyAll, MenuActionCopyAll, QStringLiteral("复制全部"), rowCount() > 0);
    add(MenuFitColumns, MenuActionFitColumns, QStringLiteral("自适应列宽"), true);
    if (m_menuFlags & MenuColumnList) {
        QMenu* list = menu->addMenu(QStringLiteral("显示列"));
        for (int i = 0; i < columnCount(); ++i) {
            const int id = columnID(i);
            if (!colListVisible(id))
                continue;
            QAction* entry = list->addAction(columnHeader(id));
            entry->setCheckable(true);
            entry->setChecked(columnVisible(id));
            entry->setData(static_cast<int>(MenuActionColumnList));
            // The entries of the column list share one action number, so this property tells which
            // column to switch.
            entry->setProperty("column", id);
        }
    }
    add(MenuResetSort, MenuActionResetSort, QStringLiteral("取消排序"), sortColumn() >= 0);
    add(MenuClearFilter, MenuActionClearFilter, QStringLiteral("清除筛选"), !m_mapColumnFilters.isEmpty());
    return menu;
}

void CBaseTableView::onContextMenu(int row, int column, const QPoint& globalPos)
{
    if (!m_menuFlags)
        return;
    QMenu* menu = createContextMenu(row, column);
    const QPointer<CBaseTableView> alive(this);
    QAction* chosen = menu->exec(globalPos);
    // exec() runs its own event loop, during which the table may be deleted; the menu, its child,
    // is then gone too and must not be touched.
    if (!alive)
        return;
    if (chosen) {
        const int action = chosen->data().toInt();
        const int target = action == MenuActionColumnList ? chosen->property("column").toInt() : column;
        triggerMenuAction(action, row, target);
    }
    delete menu;
}

void CBaseTableView::triggerMenuAction(int action, int row, int column)
{
    // Joins the visible cells in their order on screen with tabs, so hidden columns are left out
    // and moved columns are copied where they are seen.
    auto rowText = [this](int r) {
        QStringList cells;
        for (int i = 0; i < columnCount(); ++i) {
            const int id = columnID(i);
            if (columnVisible(id))
                cells << shownText(r, id);
        }
        return cells.join(QLatin1Char('\t'));
    };
    switch (action) {
    case MenuActionCopyCell:
        // Row and column are used as given; the menu enables this entry only for a cell that
        // exists.
        QGuiApplication::clipboard()->setText(shownText(row, column));
        break;
    case MenuActionCopyRow:
        QGuiApplication::clipboard()->setText(rowText(row));
        break;
    // The headers form the first line: two visible columns and three rows give four lines of two
    // fields each.
    case MenuActionCopyAll: {
        QStringList lines;
        QStringList headers;
        for (int i = 0; i < columnCount(); ++i) {
            if (columnVisible(columnID(i)))
                headers << columnHeader(columnID(i));
        }
        lines << headers.join(QLatin1Char('\t'));
        for (int r = 0; r < rowCount(); ++r)
            lines << rowText(r);
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
        break;
    }
    case MenuActionFitColumns:
        adjustColumnWidth();
        break;
    case MenuActionColumnList:
        if (column >= 0 && column < columnCount())
            setColumnVisible(column, !columnVisible(column));
        break;
    case MenuActionResetSort:
        // Column -1 stands for no sort; the menu offers this only while a sort column is set.
        sortByColumn(-1, 0);
        break;
    case MenuActionClearFilter:
        clearFilter();
        m_pHeader->viewport()->update();
        break;
    default:
        break;
    }
    // Sent after the table has done its part, and also for action numbers the switch does not
    // know, so a receiver can act on those.
    deliverEvent(BaseEventTableMenuAction, action, row);
}

// The table's own handleEvent() goes first, and only an event it does not consume is delivered
// onward. The result says whether the table still exists, not whether the event was consumed;
// after false no member may be touched.
bool CBaseTableView::raiseTableEvent(int id, int b, const QString& text, void* data)
{
    const QPointer<CBaseTableView> alive(this);
    const bool bConsumed = handleEvent(id, m_iId, b, text, data);
    if (!alive)
        return false;
    if (!bConsumed)
        deliverEvent(id, m_iId, b, text, data);
    return !alive.isNull();
}

bool CBaseTableView::handleEvent(int id, int a, int b, QString text, void* data)
{
    switch (id) {
    case BaseEventColumnRepaint:
        m_pView->viewport()->update();
        return true;
    case BaseEventScrollBarMoved:
        // Only the table's own bars are inside it; scrolling is its own affair.
        return true;
    default:
        return CBaseWidget::handleEvent(id, a, b, text, data);
    }
}

void CBaseTableView::paintEvent(QPaintEvent*)
{
    // The one-pixel outline as four fills: the same pixels, without the
    // stroker's cost on every repaint of the table.
    QPainter painter(this);
    const QColor border = CUiResource::instance()->color(tablekey::kBorder);
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), border);
    // bottom() is the last row inside the rectangle, top + height - 1: at a height of 50 the line
    // falls on pixel 49, within the margin the layout leaves free.
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), border);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), border);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), border);
}

QRect CBaseTableView::cellRect(int row, int column) const
{
    // Delegates are told about mouse moves outside the rows too and then receive an empty
    // rectangle.
    if (row < 0)
        return {};
    return m_pView->visualRect(m_pView->model()->index(row, column));
}

void CBaseTableView::hoverRow(int row)
{
    if (row == m_iHoverRow)
        return;
    // Recorded before the event is raised, so a receiver that leads back here with the same row
    // does not raise it again. The event goes out whether or not hover painting is on; leaving the
    // rows raises none.
    m_iHoverRow = row;
    if (m_iFlags & TableFlagHoverRow)
        m_pView->viewport()->update();
    if (row >= 0)
        raiseTableEvent(BaseEventRowHovered, rowEventValue(row));
}

// A move goes to all column delegates, so that one the mouse has just left learns of it; a press
// goes to the delegate under the mouse; a release goes there and to the column where the press
// began.
void CBaseTableView::forwardMouse(QMouseEvent* event, int type)
{
    const QModelIndex index = m_pView->indexAt(event->pos());
    const int row = index.isValid() ? index.row() : -1;
    // Delegates name the row as the table's operations do.
    const int rowValue = row >= 0 ? rowEventValue(row) : -1;
    // A delegate's event may change the delegates or end the table: walk a
    // copy, and stop once the table or the delegate is gone.
    const QMap<int, CBaseTableColumnWidgetDelegate*> delegates = m_mapDelegates;
    const QPointer<CBaseTableView> alive(this);
    withRowOfDelegates(row, [&](const std::string& key) {
        switch (type) {
        case ForwardMove:
            for (auto it = delegates.constBegin(); it != delegates.constEnd() && alive; ++it) {
                // A delegate called earlier in the loop may have caused this one to be replaced
                // and deleted; the copy would still hold its old pointer, so it is compared with
                // the live map first.
                if (m_mapDelegates.value(it.key(), nullptr) == it.value())
                    it.value()->handleMouseMove(key, cellRect(row, it.key()), event, rowValue);
            }
            break;
        case ForwardPress:
            if (CBaseTableColumnWidgetDelegate* delegate = delegates.value(index.column(), nullptr))
                delegate->handlePress(key, cellRect(row, index.column()), event, rowValue);
            break;
        default: {
            // Pressed in column 2 and released over column 4, the list is 4 and 2; released where
            // it was pressed, the column is told once. Key and row are those under the mouse at
            // the release. Column -1 finds no delegate.
            QList<int> columns{index.column()};
            if (m_iPressColumn != index.column())
                columns << m_iPressColumn;
            for (int column : columns) {
                if (!alive)
                    break;
                if (CBaseTableColumnWidgetDelegate* delegate = m_mapDelegates.value(column, nullptr))
                    delegate->handleRelease(key, cellRect(row, column), event, rowValue);
            }
            break;
        }
        }
    });
}

bool CBaseTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pView->viewport())
        return CBaseWidget::eventFilter(watched, event);
    // A receiver of the events raised below may delete the table.
    const QPointer<CBaseTableView> alive(this);
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_pView->indexAt(mouse->pos());
        hoverRow(index.isValid() ? index.row() : -1);
        // With the table gone its viewport is gone as well, so true stops the event from being
        // passed on to it.
        if (!alive)
            return true;
        forwardMouse(mouse, ForwardMove);
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_pView->indexAt(mouse->pos());
        if (mouse->button() == Qt::RightButton) {
            if (m_iFlags & TableFlagContextMenu)
                onContextMenu(index.isValid() ? index.row() : -1, index.column(), mouse->globalPos());
            // A right press ends here: it neither reaches the delegates nor changes the selection,
            // and raises no click event.
            return true;
        }
        m_iPressColumn = index.column();
        forwardMouse(mouse, ForwardPress);
        // The filter runs ahead of the view's own handling, so a receiver called at once still
        // finds the previous selection and should use the row it is given.
        if (alive && index.isValid())
            raiseTableEvent(BaseEventRowClicked, rowEventValue(index.row()));
        break;
    }
    case QEvent::MouseButtonRelease:
        forwardMouse(static_cast<QMouseEvent*>(event), ForwardRelease);
        if (alive)
            m_iPressColumn = -1;
        break;
    case QEvent::Leave:
        hoverRow(-1);
        for (CBaseTableColumnWidgetDelegate* delegate : m_mapDelegates)
            delegate->handleLeave();
        break;
    default:
        break;
    }
    if (!alive)
        return true;
    return CBaseWidget::eventFilter(watched, event);
}

} // namespace QY
