/*
 * Shows an option product as a grid of strikes by expiries and feeds deal and position figures
 * into its cells. Loading maps expiries to columns and strike keys to rows, then refreshItems
 * derives texts, codes, backgrounds and cells from those maps, so the maps must be filled before
 * it runs. Records take another path: a subscription callback posts to the strand, applyRecord
 * decodes the record and finds the cell by code, and a hop to the GUI thread repaints. The two
 * paths meet in CTBoardRecordTarget, whose lock guards the cells and whose generation tells
 * current work from old.
 */
#include "marketviews/TBoardManagerTable.h"

#include "marketviews/TBoardQuickCellWidget.h"

#include "foundation/GuiHop.h"
#include "foundation/SharedHelpers.h"

#include "basewidget/BaseTableHeaderView.h"
#include "basewidget/HpfTableTypes.h"
#include "commonhelper/NumberFormat.h"
#include "commonhelper/StringConvert.h"
#include "exchangeclient/ExchangeClient.h"
#include "traderservice/DataHelper.h"
#include "traderstruct/TraderRecords.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "user/UserHelpers.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <QDate>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTableView>

#include <boost/asio/post.hpp>
#include <boost/make_shared.hpp>

#include <atomic>
#include <cfloat>
#include <climits>
#include <cmath>
#include <set>

namespace WN {

// What strand work reaches of a table, shared by the table and its jobs. The
// destructor retires it (m_pTable null) under the exclusive lock before the
// cells go.
class CTBoardRecordTarget
{
public:
    mutable boost::shared_mutex m_mutex;
    // Under m_mutex.
    QMap<QString, CTBoardQuickCellWidget*> m_mapCellsByCode;
    // Read and changed under m_mutex. A job that finds it null must leave, because the table is
    // being destroyed.
    CTBoardManagerTable* m_pTable = nullptr;
    // A copy of the table's m_eTraderType that strand work can read without touching a member of
    // the GUI thread. assignTraderType writes both together.
    std::atomic<int> m_iTraderType{0};
    // The account context; work of an earlier one is dropped.
    std::atomic<std::uint64_t> m_uGeneration{0};
};

namespace {

using ReadLock = boost::shared_lock<boost::shared_mutex>;
using WriteLock = boost::unique_lock<boost::shared_mutex>;

// Serves twice: as the header text of the middle column and as the marker in ColumnInfo::expiry by
// which refreshItems recognises that column. Both uses must keep the same text.
const QString kStrikeColumn = QStringLiteral("行权价");
const QString kStrikeColumnBg = QStringLiteral("wn_clr_TBorad_table_exercise_price_column_bg");
const QString kAboveStrikeBg = QStringLiteral("wn_clr_priceT_table_above_exercise_price_bg1");
const QString kUnderStrikeBg = QStringLiteral("wn_clr_priceT_table_under_exercise_price_bg1");
const QString kDisabledBg = QStringLiteral("wn_clr_TBorad_table_item_disable_bg");
const QString kEnabledBg = QStringLiteral("wn_clr_TBorad_table_item_enable_bg");

const std::string kAllAccounts = "全部账号";
// Buy / long, and open, in the records' character codes.
constexpr int kBuySide = '0';
constexpr int kOpenFlag = '0';

constexpr int kTableMenuFlags = 0x3FF;
constexpr int kFullyLoadedKind = 64;
// Strikes and prices are compared in strike-key units, where two different keys lie at least 1
// apart. The tolerance therefore absorbs rounding in a price without ever joining two strikes.
constexpr double kEps = 1e-5;
// Room the horizontal scroll keeps from the exact middle.
constexpr int kCentreScrollOffset = 7;

// Decides the strike key, the strike text, the record kind and the accepted brokers together, so a
// further type added here changes all of them.
bool isFuturesType(int traderType)
{
    return traderType == gqservice::KvTraderFutureOption || traderType == gqservice::KvTraderFuture;
}

CExchangeClient* exchangeClient()
{
    return utils::CManualSingletonT<CExchangeClient>::instance();
}

// A short or sold figure; a missing value (INT_MAX) stays missing.
int negated(int value)
{
    // Without the test a missing sold figure would become -INT_MAX, which the cell would take as a
    // real value instead of leaving its sum alone.
    return value == INT_MAX ? INT_MAX : -value;
}

// A 64-bit volume as a cell's figure; missing stays missing.
int figureOf(long long volume)
{
    if (volume == LLONG_MAX)
        return INT_MAX;
    // The upper bound stops one short of INT_MAX, so a huge volume is not mistaken for a missing
    // one. The lower bound keeps INT_MIN out, whose negation would overflow in negated.
    return static_cast<int>(qBound<long long>(-INT_MAX, volume, INT_MAX - 1));
}

// What one statistics record sets in its cell: the instrument code, the
// account and the values in the order of the cell's update (INT_MAX: left
// alone). Deals: bought open, bought other, sold open, sold other.
// Positions: long and short volume, buildable and unbindable.
struct STRecordFigures {
    std::string strCode;
    boost::shared_ptr<gqservice::CAccountInfo> pAccount;
    int values[6] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX};
};

// Fills one of the first four values and leaves the rest at INT_MAX, so one record changes one
// sum. Returns false for a record of another type or without an account; out may then be partly
// written and must be dropped.
bool readDeal(const boost::shared_ptr<gqservice::IData>& record, STRecordFigures& out)
{
    const auto deal = boost::dynamic_pointer_cast<gqservice::CDealStatics>(record);
    if (!deal || !(out.pAccount = deal->account()))
        return false;
    out.strCode = deal->instrumentCode();
    const bool buy = deal->direction() == kBuySide;
    const bool open = deal->offsetFlag() == kOpenFlag;
    // The index is 0 or 2 for bought or sold, plus 0 or 1 for open or other. A sale of 3 that does
    // not open gives 2 + 1, so values[3] becomes -3.
    out.values[(buy ? 0 : 2) + (open ? 0 : 1)] = buy ? deal->volume() : negated(deal->volume());
    return true;
}

// The trader type decides which record class is expected, so a record of the other class fails the
// cast and is refused. Even indexes hold the long side and odd ones the short side, which leaves
// the opposite side's sums untouched.
bool readPosition(const boost::shared_ptr<gqservice::IData>& record, int traderType, STRecordFigures& out)
{
    if (isFuturesType(traderType)) {
        const auto position = boost::dynamic_pointer_cast<gqservice::CFuturePositionStatics>(record);
        if (!position || !(out.pAccount = position->account()))
            return false;
        out.strCode = position->instrumentCode();
        const bool isLong = position->direction() == kBuySide;
        out.values[isLong ? 0 : 1] = isLong ? position->volume() : negated(position->volume());
        return true;
    }
    const auto position = boost::dynamic_pointer_cast<gqservice::CPositionStatics>(record);
    if (!position || !(out.pAccount = position->account()))
        return false;
    out.strCode = position->instrumentCode();
    // Only the volume goes through figureOf, being wider than the cell's int figures. It is
    // narrowed before negated runs, so a missing volume is already INT_MAX there and stays missing
    // on the short side.
    const int volume = figureOf(position->volume());
    if (position->positionDirection() == kBuySide) {
        out.values[0] = volume;
        out.values[2] = position->buildableVolume();
        out.values[4] = position->unbindableVolume();
    } else {
        out.values[1] = negated(volume);
        out.values[3] = negated(position->buildableVolume());
        out.values[5] = negated(position->unbindableVolume());
    }
    return true;
}

gqservice::IDataCenter* dataCenter()
{
    return gqservice::TraderCenter::instance()->getDataCenter();
}

} // namespace

CTBoardManagerTable::CTBoardManagerTable(bool requestQuotes, QWidget* parent)
    : QY::COddEvenRowTable(0, parent, kTableMenuFlags)
    , m_bRequestQuotes(requestQuotes)
    , m_pTarget(boost::make_shared<CTBoardRecordTarget>())
{
    m_pTarget->m_pTable = this;
    setObjectName(QStringLiteral("CTBoardManagerTable"));
    // The statistics row starts switched off to match the initial display mode, ModeContractName.
    // setDisplayMode turns it on for the modes that have totals.
    setFlag((flag() & ~QY::TableFlagStatRow) | QY::TableFlagRowNumber | QY::TableFlagSplitLine);
    onLockColume(true);
    setSplitLine(QStringLiteral("wn_clr_TBorad_table_split_line_color"), 1, 1, nullptr, nullptr);
    m_pStrand = utils::CSingletonT<net::RPCEngine>::instance()->getStrand("common");
}

CTBoardManagerTable::~CTBoardManagerTable()
{
    // Strand work from now on finds no table; work under way ends first.
    {
        // Taking the exclusive lock waits for a record update that holds the shared lock. A job
        // that gets the lock later sees the null table and returns. The jobs own the target
        // through a shared pointer, so it outlives the table if they do.
        WriteLock lock(m_pTarget->m_mutex);
        m_pTarget->m_pTable = nullptr;
        m_pTarget->m_mapCellsByCode.clear();
    }
    // The cells go with the base rows: no look-up may find them after this.
    clearAll();
    clear();
}

// The column infos, the expiry underlyings and the account context survive this call. Rows return
// with the next loadUnderlying, which derives strike keys and headers from the type set here.
void CTBoardManagerTable::setTraderType(gqservice::EKvTraderType traderType)
{
    // The base clear below deletes the cells: forget the rows and the cells
    // first, so that a refresh before the next load makes no cell for a row
    // that is gone and touches none that was deleted.
    forgetCells();
    m_mapRowOptions.clear();
    m_mapStrikeRows.clear();
    m_mapCellCodes.clear();
    clear();
    assignTraderType(traderType);
}

void CTBoardManagerTable::assignTraderType(gqservice::EKvTraderType traderType)
{
    m_eTraderType = traderType;
    m_pTarget->m_iTraderType = traderType;
}

void CTBoardManagerTable::setExpiryUnderlyings(const QMap<QString, QString>& expiryUnderlyings)
{
    m_mapExpiryUnderlyings = expiryUnderlyings;
}

int CTBoardManagerTable::strikeKeyOf(double strikePrice, int traderType)
{
    if (traderType == gqservice::KvTraderStockOption)
        // Rounded: 2.01 × 1000 is 2009.9999999999998.
        return static_cast<int>(std::llround(strikePrice * 1000.0));
    // Futures strikes are cut towards zero rather than rounded, so 62.5 gives the key 62. The same
    // key is also printed as the strike text in fillRows.
    if (isFuturesType(traderType))
        return static_cast<int>(std::trunc(strikePrice));
    return 0;
}

// Both clearAll and the type matter for the order: clearAll must forget the cells before
// buildColumns drops the columns that hold them, and the columns must exist before fillRows
// creates cells. As clearAll also ends the account context, figures arrive again only after
// another setAccount.
void CTBoardManagerTable::loadUnderlying(const QString& productId, const QMap<QString, QStringList>& expiryCodes)
{
    m_strProductId = productId;
    if (expiryCodes.isEmpty())
        return;
    clearAll();
    // The keys of a QMap come sorted, and "yyyyMMdd" texts sort by date, so buildColumns receives
    // the nearest expiry first.
    buildColumns(expiryCodes.keys());
    fillRows(expiryCodes);
}

QString CTBoardManagerTable::expiryHeader(const QString& expiry) const
{
    // For "20240626" the date is printed as "202406" and mid(2) leaves "2406". An expiry that is
    // no valid date gives an empty text here.
    const QString yearMonth =
        QDate::fromString(expiry, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("yyyyMM")).mid(2);
    if (m_eTraderType == gqservice::KvTraderStockOption)
        return yearMonth;
    const auto underlying = m_mapExpiryUnderlyings.constFind(expiry);
    // An underlying whose first two characters name a stock market is not used as a header. Such
    // an expiry falls through to the product and month, as does one without a known underlying.
    if (underlying != m_mapExpiryUnderlyings.constEnd() && !isStockMarket(qsToS(underlying->left(2))))
        return *underlying;
    return QStringLiteral("%1%2").arg(m_strProductId.toUpper(), yearMonth);
}

void CTBoardManagerTable::buildColumns(const QStringList& expiries)
{
    const int width =
        QFontMetrics(QY::CUiResource::instance()->font(QStringLiteral("fnt_default_normal_heavy_fix")))
            .horizontalAdvance(QStringLiteral(" IF2222 "));
    const int n = expiries.size();
    // Drops the rows too: the new rows start at row 0.
    clearColumns();
    setColumnCount(2 * n + 1);
    for (int c = 0; c < 2 * n + 1; ++c) {
        setColumnSortable(c, false);
        setColumnDrawFocusEnterBkwhenSorted(c, false);
        setColumnDrawFocusSelectRow(c, false);
        setColumnWidth(c, width);
    }
    for (int i = 0; i < n; ++i) {
        const QString header = expiryHeader(expiries.at(i));
        // Calls run outwards to the left and puts to the right, mirrored around column n. With
        // three expiries the strikes are in column 3; expiry 0 takes columns 2 and 4, and expiry 2
        // takes columns 0 and 6.
        const int callColumn = n - 1 - i;
        m_mapColumnInfos.insert(callColumn, {true, expiries.at(i)});
        setColumnHeader(callColumn, header);
        const int putColumn = n + 1 + i;
        m_mapColumnInfos.insert(putColumn, {false, expiries.at(i)});
        setColumnHeader(putColumn, header);
    }
    m_mapColumnInfos.insert(n, {false, kStrikeColumn});
    setColumnHeader(n, kStrikeColumn);
}

void CTBoardManagerTable::fillRows(const QMap<QString, QStringList>& expiryCodes)
{
    // (strike key, strike text): a contract and its adjusted twin share the
    // key, and each keeps its own options.
    using StrikeId = QPair<int, QString>;
    QMap<StrikeId, Options> working;
    const auto segmented = getUserConfig()->getSegmentedFormatFlag();
    for (auto expiry = expiryCodes.constBegin(); expiry != expiryCodes.constEnd(); ++expiry) {
        for (const QString& code : expiry.value()) {
            // A code the client does not know is skipped. If it was the sole option of its strike,
            // that strike gets no row.
            const auto detail = exchangeClient()->getInstrument(code);
            if (!detail)
                continue;
            const bool adjusted = isAdjustStockOption(detail->instrumentName);
            const bool call = gqservice::DataHelper::isCallCode(detail);
            const int key = strikeKeyOf(detail->strikePrice, m_eTraderType);
            QString formatted;
            if (m_eTraderType == gqservice::KvTraderStockOption)
                formatted =
                    QY::formatDoubleNumber(detail->strikePrice, 4, segmented, false, QStringLiteral("非法值"));
            else if (isFuturesType(m_eTraderType))
                formatted = QY::formatIntNumber(key, 0, 0);
            const StrikeId id(key, adjusted ? formatted + QStringLiteral("A") : formatted);
            // The lookup creates the entry with two empty codes, and one of them is filled. A
            // strike with a call and no put thus keeps an empty put code. A second code for the
            // same strike, expiry and side replaces the first.
            auto& codes = working[id][expiry.key()];
            (call ? codes.first : codes.second) = code;
        }
    }
    // QMap orders by key, then text: equal keys keep a stable order.
    for (auto it = working.constBegin(); it != working.constEnd(); ++it) {
        const int row = appendRow();
        m_mapStrikeRows.insert(row, {it.key().first, it.key().second});
        m_mapRowOptions.insert(row, it.value());
    }
    setRowCount(working.size());
    refreshItems();
}

// Walks the columns in ascending order, as the map is sorted: calls first, then the strike column,
// then puts. callSide relies on that order and turns false at the strike column. Safe to repeat,
// since existing cells are kept and unchanged items are not rewritten.
void CTBoardManagerTable::refreshItems()
{
    for (auto rowIt = m_mapRowOptions.constBegin(); rowIt != m_mapRowOptions.constEnd(); ++rowIt) {
        const int row = rowIt.key();
        const StrikeRow strikeRow = m_mapStrikeRows.value(row);
        const double strike = strikeRow.strikeKey;
        bool callSide = true;
        for (auto colIt = m_mapColumnInfos.constBegin(); colIt != m_mapColumnInfos.constEnd(); ++colIt) {
            const int column = colIt.key();
            const CellKey key(row, column);
            const QString& expiry = colIt->expiry;
            if (expiry == kStrikeColumn) {
                setTextIfChanged(row, column, strikeRow.strikeText);
                QString bg = kStrikeColumnBg;
                if (!m_mapUnderlyingInfos.isEmpty()) {
                    // The strike column has no expiry of its own, so it takes its marks from one
                    // underlying, the first by code. With several underlyings the option columns
                    // may be marked at other strikes than this column.
                    const UnderlyingInfo& info = m_mapUnderlyingInfos.first();
                    if (std::fabs(info.upperStrike - strike) <= kEps)
                        bg = kAboveStrikeBg;
                    else if (std::fabs(info.lowerStrike - strike) <= kEps)
                        bg = kUnderStrikeBg;
                }
                setBackgroundIfChanged(row, column, bg);
                m_mapCellCodes.insert(key, strikeRow.strikeText);
                callSide = false;
                continue;
            }
            const auto options = rowIt->constFind(expiry);
            if (options == rowIt->constEnd()) {
                m_mapCellCodes.insert(key, QString());
                setBackgroundIfChanged(row, column, kDisabledBg);
                continue;
            }
            // Must come before getOrCreateCell, which reads the code back through codeAt.
            // Otherwise a new cell would get no code and records could not find it.
            m_mapCellCodes.insert(key, callSide ? options->first : options->second);
            const QString underlying = m_mapExpiryUnderlyings.value(expiry);
            const auto info = m_mapExpiryUnderlyings.contains(expiry) ? m_mapUnderlyingInfos.constFind(underlying)
                                                                      : m_mapUnderlyingInfos.constEnd();
            if (info != m_mapUnderlyingInfos.constEnd())
                moneynessBackground(row, column, strike, *info, callSide);
            else
                setBackgroundIfChanged(row, column, kEnabledBg);
            // An existing cell is left as it is, including the code and underlying it was created
            // with. Changing those takes a reload, which drops the cells first.
            if (!hasCell(row, column)) {
                auto* cell = getOrCreateCell(row, column,
                                             callSide ? CTBoardQuickCellWidget::KindCall
                                                      : CTBoardQuickCellWidget::KindPut,
                                             strikeRow.strikeKey, expiry, underlying);
                // The cell fills its area at every paint.
                setItemWidget(row, column, cell, QY::AlignFill | QY::AlignOpaque, true);
            }
        }
    }
}

// Marks a call at the upper strike and a put at the lower one; other options with a known
// underlying share the strike column's background. With a price of 2530 and strikes 2500 and 2550,
// the call at 2550 and the put at 2500 are marked.
QString CTBoardManagerTable::moneynessBackground(int row, int column, double strike, const UnderlyingInfo& info,
                                                 bool callSide)
{
    QString key = kStrikeColumnBg;
    if (callSide && std::fabs(info.upperStrike - strike) <= kEps)
        key = kAboveStrikeBg;
    else if (!callSide && std::fabs(info.lowerStrike - strike) <= kEps)
        key = kUnderStrikeBg;
    setBackgroundIfChanged(row, column, key);
    // One repaint of the grid covers its cells: a refresh that marks every
    // cell costs one repaint, not one per cell.
    auto* cell = m_mapCellsByKey.value(CellKey(row, column));
    // The cell paints its own background, so it needs the key as well as the grid item. The key
    // may be set before the cell exists, in which case only the item changes here.
    if (cell && cell->backgroundKey() != key) {
        cell->setBackgroundKey(key, false);
        repaintGrid();
    }
    return key;
}

// The 500 ms refresh rewrites every position: a write that changes nothing
// repaints nothing.
void CTBoardManagerTable::setTextIfChanged(int row, int column, const QString& text)
{
    if (itemText(row, column) != text)
        setItemText(row, column, text, true);
}

void CTBoardManagerTable::setBackgroundIfChanged(int row, int column, const QString& key)
{
    if (itemBackgroundColorKey(row, column) != key)
        setItemBackgroundColorKey(row, column, key, true);
}

// Until a strike is found, lower and upper hold the price itself as a sign for none. For 2530
// among 2450, 2500, 2550 and 2600, lower moves to 2450 and then 2500, upper takes 2550 and 2600
// does not replace it. The keys may come in any order and may repeat, as adjusted twins do.
QPair<double, double> CTBoardManagerTable::nearestStrikes(double price, const QVector<int>& strikeKeys)
{
    const double p = price;
    if (std::fabs(p) <= kEps || p == DBL_MAX)
        return {p, p};
    double lower = p;
    double upper = p;
    bool exact = false;
    for (const int key : strikeKeys) {
        const double s = key;
        if (!exact) {
            // Takes strikes at or above the price; all others are candidates for lower. An exact
            // match ends the search for lower, but the loop goes on, because upper must still be
            // found: for a price of 2500 the result is 2500 and 2550.
            if (s - p >= -kEps) {
                if (std::fabs(s - p) <= kEps) {
                    exact = true;
                    lower = s;
                }
            } else {
                if (std::fabs(p - lower) <= kEps)
                    lower = s;
                if (s - lower > kEps)
                    lower = s;
            }
        }
        if (s - p > kEps) {
            if (std::fabs(p - upper) <= kEps)
                upper = s;
            if (s - upper < -kEps)
                upper = s;
        }
    }
    // Still equal to the price without an exact match means that no strike lies below, so a price
    // of 2400 under strikes from 2450 gives lower 0. The exact flag protects a strike that really
    // equals the price.
    if (!exact && std::fabs(p - lower) <= kEps)
        lower = 0;
    if (std::fabs(p - upper) <= kEps)
        upper = 0;
    // A strike within 1e-5 above the price is the price's own (an exact
    // match); only one clearly above it is none.
    if (lower > p + kEps)
        lower = 0;
    if (upper < p)
        upper = 0;
    return {lower, upper};
}

// Replaces the former prices completely, so an underlying absent from the new map loses its info.
// The strikes are those of all rows, whatever expiry they belong to.
void CTBoardManagerTable::updateInstrumentInfo(const QMap<QString, double>& prices)
{
    m_mapUnderlyingInfos.clear();
    QVector<int> strikes;
    strikes.reserve(m_mapStrikeRows.size());
    for (const StrikeRow& row : qAsConst(m_mapStrikeRows))
        strikes.append(row.strikeKey);
    for (auto it = prices.constBegin(); it != prices.constEnd(); ++it) {
        const auto nearest = nearestStrikes(it.value(), strikes);
        // nearestStrikes returns the lower strike first, while UnderlyingInfo holds the upper one
        // first, hence the crossed order.
        m_mapUnderlyingInfos.insert(it.key(), {it.key(), it.value(), nearest.second, nearest.first});
    }
    refreshItems();
}

void CTBoardManagerTable::setDisplayMode(int mode)
{
    m_iDisplayMode = mode;
    // The row's totals are computed when it is switched on, so it does not wait for the next
    // position record to show current figures.
    if (mode >= ModeTwoSidedPositions && mode <= ModeUnbindCombination) {
        setFlag(flag() | QY::TableFlagStatRow);
        updateStatistics();
    } else {
        setFlag(flag() & ~QY::TableFlagStatRow);
    }
    repaintGrid();
}

void CTBoardManagerTable::setFontSize(int size)
{
    size = qBound(kMinFontSize, size, kMaxFontSize);
    // The initial size is 12, so a first call with 12 changes no height. Clamping comes first, so
    // repeated requests beyond a limit also end here.
    if (size == m_iFontSize)
        return;
    m_iFontSize = size;
    const auto* resource = QY::CUiResource::instance();
    // Size 12 is the base at which the resource height applies, and each step adds or takes 2
    // pixels: size 14 gives 4 more, size 5 gives 14 less.
    setHeaderHeight(resource->getSize(QStringLiteral("siz_standard_table_header_height")) + (size - 12) * 2);
    setItemHeight(resource->getSize(QStringLiteral("siz_standard_table_item_height")) + (size - 12) * 2);
    adjustColumnWidth();
    repaintGrid();
}

// Sums in 64 bits, since many int figures can exceed an int. A column without cells, such as the
// strike column, gets no entry and its text is not written.
void CTBoardManagerTable::updateStatistics()
{
    QMap<int, long long> totals;
    for (auto it = m_mapCellsByKey.constBegin(); it != m_mapCellsByKey.constEnd(); ++it)
        if (it.value())
            totals[it.key().second] += it.value()->statisticValue();
    for (auto it = totals.constBegin(); it != totals.constEnd(); ++it) {
        setStatTextFontKey(it.key(), QStringLiteral("fnt_table_stat_text_default"));
        const QString text = QY::formatLonglongNumber(it.value(), 0, 0);
        // The first column's total goes through the info text of the statistics row instead of the
        // per-column call.
        if (it.key() == 0)
            setStatInfoText(text);
        else
            setStatText(it.key(), text, true);
    }
}

void CTBoardManagerTable::setAccount(const std::string& key)
{
    // Must come before the sums are cleared. An old job then either finishes under its shared lock
    // before the clearing, or takes the lock later and is dropped by its generation. In the
    // reverse order it could write into cells already cleared.
    endAccountContext();
    {
        WriteLock lock(m_pTarget->m_mutex);
        for (auto* cell : qAsConst(m_pTarget->m_mapCellsByCode)) {
            cell->clearSums();
            cell->clearPicks();
            cell->update();
        }
    }
    repaintGrid();
    if (key.empty())
        return;

    auto* centre = dataCenter();
    const std::uint64_t generation = m_pTarget->m_uGeneration;
    const auto postHeld = [this, generation](const gqservice::CAccountData::Records& records, bool bDeal) {
        if (records.empty())
            return;
        boost::asio::post(*m_pStrand, [target = m_pTarget, generation, records, bDeal] {
            for (const auto& record : records)
                applyRecord(target, generation, record, bDeal);
        });
    };
    const auto subscribe = [this, centre](const std::string& account, int kind,
                                          const gqservice::IDataCenter::RecordCallback& callback) {
        gqservice::IDataCenter::SubscriptionHandle handle;
        centre->subscribeRecords(handle, account, kind, std::string(), callback);
        if (handle)
            m_vecSubscriptions.append(handle);
    };
    const int positionKind =
        isFuturesType(m_eTraderType) ? gqservice::KindFuturePositionStatics : gqservice::KindPositionStatics;
    for (const std::string& account : accountKeys(key)) {
        const auto data = centre->findAccountData(account);
        if (!data)
            break;
        // The records already held are queued before the subscription starts, so on the strand
        // they are applied ahead of the records its callbacks post. A newer figure is thus not
        // overwritten by the held one.
        postHeld(data->getVector(gqservice::KindDealStatics), true);
        subscribe(account, gqservice::KindDealStatics,
                  [this](const boost::shared_ptr<gqservice::IData>& record) { postDealRecord(record); });
        postHeld(data->getVector(positionKind), false);
        subscribe(account, positionKind,
                  [this](const boost::shared_ptr<gqservice::IData>& record) { postPositionRecord(record); });
    }
}

// Resolves the text for all accounts first, then a group name, and takes anything else as an
// account key. Group names are looked up for the broker type that belongs to the current trader
// type, so the answer depends on assignTraderType having run.
std::vector<std::string> CTBoardManagerTable::accountKeys(const std::string& key) const
{
    const auto* config = getUserConfig();
    std::vector<std::string> keys;
    if (key == kAllAccounts) {
        for (const auto& account : config->getAccountDatas())
            if (account && accountFitsTraderType(account->brokerType(), m_eTraderType))
                keys.push_back(account->getKey());
        return keys;
    }
    const auto group = config->getAccountGroup(
        static_cast<gqservice::EKVBrokerType>(getBrokerTypeByTraderType(m_eTraderType)), QY::sToQs(key));
    if (!group)
        return {key};
    const auto& members = group->getAccounts();
    for (auto it = members.keyBegin(); it != members.keyEnd(); ++it)
        keys.push_back(qsToS(*it));
    return keys;
}

bool CTBoardManagerTable::accountFitsTraderType(int brokerType, int traderType)
{
    if (traderType == gqservice::KvTraderStockOption)
        return brokerType == gqservice::KvBrokerStockOption;
    if (isFuturesType(traderType))
        return brokerType == gqservice::KvBrokerFuture || brokerType == gqservice::KvBrokerFutureOption;
    return true;
}

void CTBoardManagerTable::endAccountContext()
{
    // Released first: a callback still running reads the old generation,
    // so what it posts is dropped with the rest.
    m_vecSubscriptions.clear();
    ++m_pTarget->m_uGeneration;
}

void CTBoardManagerTable::postDealRecord(const boost::shared_ptr<gqservice::IData>& record)
{
    postRecord(record, true);
}

void CTBoardManagerTable::postPositionRecord(const boost::shared_ptr<gqservice::IData>& record)
{
    postRecord(record, false);
}

// The generation is read when the record is posted, not when the job runs, so a change of account
// in between makes the job stale. The job captures the target and not the table, which may be gone
// by then.
void CTBoardManagerTable::postRecord(const boost::shared_ptr<gqservice::IData>& record, bool bDeal)
{
    boost::asio::post(*m_pStrand,
                      [target = m_pTarget, generation = m_pTarget->m_uGeneration.load(), record, bDeal] {
                          applyRecord(target, generation, record, bDeal);
                      });
}

// Passes the generation of this moment, so the record counts as current unless the account changes
// while it is being decoded.
void CTBoardManagerTable::onDealRecord(const boost::shared_ptr<gqservice::IData>& record)
{
    applyRecord(m_pTarget, m_pTarget->m_uGeneration, record, true);
}

void CTBoardManagerTable::onPositionRecord(const boost::shared_ptr<gqservice::IData>& record)
{
    applyRecord(m_pTarget, m_pTarget->m_uGeneration, record, false);
}

// Decodes and filters the record before taking the lock, which keeps the GUI thread's wait short.
// Table and generation are then tested under the shared lock, as a result from before it could be
// outdated when the cell is written.
void CTBoardManagerTable::applyRecord(const boost::shared_ptr<CTBoardRecordTarget>& target, std::uint64_t generation,
                                      const boost::shared_ptr<gqservice::IData>& record, bool bDeal)
{
    const int traderType = target->m_iTraderType;
    STRecordFigures figures;
    if (!(bDeal ? readDeal(record, figures) : readPosition(record, traderType, figures)))
        return;
    if (!isBrokerTypeMatchTradeType(figures.pAccount->brokerType(), traderType, 0))
        return;
    const std::uint64_t account = figures.pAccount->getHashKey(0);
    const QString code = QY::sToQs(figures.strCode);
    const int* v = figures.values;

    ReadLock lock(target->m_mutex);
    CTBoardManagerTable* table = target->m_pTable;
    if (!table || generation != target->m_uGeneration)
        return;
    // A code without a cell, for example an option of another product, changes no sums; the hop
    // below is still posted.
    if (auto* cell = target->m_mapCellsByCode.value(code)) {
        if (bDeal)
            cell->updateDealSums(account, v[0], v[1], v[2], v[3]);
        else
            cell->updatePositionSums(account, v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    // The table is alive while the lock is held; the hop dies with it.
    if (bDeal) {
        postToContext(table, [table] { table->repaintGrid(); });
    } else {
        postToContext(table, [table] {
            table->updateStatistics();
            table->repaintGrid();
        });
    }
}

// The key map belongs to the GUI thread and needs no lock, unlike the code map that the strand
// reads. The widgets still exist afterwards, so the base call that deletes them has to follow.
void CTBoardManagerTable::forgetCells()
{
    m_mapCellsByKey.clear();
    WriteLock lock(m_pTarget->m_mutex);
    m_pTarget->m_mapCellsByCode.clear();
}

// Empties the table's own maps but not the base rows and columns; callers go on with clear or
// clearColumns. The expiry underlyings and the last prices are kept, so a reload can use them at
// once.
void CTBoardManagerTable::clearAll()
{
    m_mapColumnInfos.clear();
    m_mapCellCodes.clear();
    m_mapRowOptions.clear();
    m_mapStrikeRows.clear();
    endAccountContext();
    forgetCells();
}

QString CTBoardManagerTable::selectedCodeText(const CellKey& key) const
{
    const auto it = m_mapCellCodes.constFind(key);
    if (it == m_mapCellCodes.constEnd() || it->isEmpty())
        return {};
    const auto detail = exchangeClient()->getInstrument(*it);
    if (!detail || detail->instrumentName.empty())
        return {};
    return QStringLiteral("当前已选择 %1[%2]").arg(QY::sToQs(detail->instrumentName), *it);
}

// In the strike column this is the strike text, since refreshItems stores that in the same map. An
// unknown key and a position without an option both give an empty string.
QString CTBoardManagerTable::codeAt(const CellKey& key) const
{
    return m_mapCellCodes.value(key);
}

// Searches all positions, row by row. An empty code matches the first position without an option,
// so callers looking for an option must pass a real code.
CTBoardManagerTable::CellKey CTBoardManagerTable::rowOfCode(const QString& code) const
{
    for (auto it = m_mapCellCodes.constBegin(); it != m_mapCellCodes.constEnd(); ++it)
        if (it.value() == code)
            return it.key();
    return {-1, -1};
}

void CTBoardManagerTable::clearCellPick(const CellKey& key)
{
    if (auto* cell = m_mapCellsByKey.value(key)) {
        cell->clearPicks();
        cell->update();
    }
}

int CTBoardManagerTable::numberButtonWidth() const
{
    return header() && (flag() & QY::TableFlagRowNumber) ? header()->numberButtonWidth() : 0;
}

int CTBoardManagerTable::halfContentWidth() const
{
    int total = 0;
    for (int c = 0; c < columnCount(); ++c)
        total += columnWidth(c);
    // The strip with the row numbers lies left of the columns and is added whole. Five columns of
    // 60 and a strip of 30 give 150 + 30 = 180.
    return total / 2 + numberButtonWidth();
}

void CTBoardManagerTable::scrollToCentre()
{
    // With a maximum of 400 and a number strip of 30 the bar goes to 370 / 2 + 7 = 192.
    if (auto* bar = horizontalScrollBar())
        bar->setValue((bar->maximum() - numberButtonWidth()) / 2 + kCentreScrollOffset);
    if (auto* bar = verticalScrollBar())
        bar->setValue(bar->maximum() / 2);
}

// For a position that already has a cell the other arguments are ignored. A new cell is not yet
// placed in the grid; refreshItems does that with setItemWidget.
CTBoardQuickCellWidget* CTBoardManagerTable::getOrCreateCell(int row, int column, int kind, int strikeKey,
                                                             const QString& expiry, const QString& underlyingCode)
{
    const CellKey key(row, column);
    if (auto* cell = m_mapCellsByKey.value(key))
        return cell;
    auto* cell = new CTBoardQuickCellWidget(row, column, kind, strikeKey, expiry, underlyingCode, this);
    const QString code = codeAt(key);
    // A position without option (a call without its put) asks no quotes and
    // is found by no code.
    if (m_bRequestQuotes && !code.isEmpty())
        cell->setCode(code);
    m_mapCellsByKey.insert(key, cell);
    if (!code.isEmpty()) {
        WriteLock lock(m_pTarget->m_mutex);
        // Done last, when the cell is built and has its code, because the strand can find it from
        // here on. It is registered even if the table requests no quotes, so records still reach
        // it.
        m_pTarget->m_mapCellsByCode.insert(code, cell);
    }
    return cell;
}

bool CTBoardManagerTable::hasCell(int row, int column) const
{
    return m_mapCellsByKey.contains(CellKey(row, column));
}

CTBoardQuickCellWidget* CTBoardManagerTable::cellAt(const CellKey& key) const
{
    return m_mapCellsByKey.value(key);
}

CTBoardQuickCellWidget* CTBoardManagerTable::cellOfCodeLocked(const QString& code) const
{
    return m_pTarget->m_mapCellsByCode.value(code);
}

// A thread that holds this lock, even shared, must not call getOrCreateCell, clearAll,
// setTraderType or setAccount: they take it exclusively and would wait for their own caller.
boost::shared_mutex& CTBoardManagerTable::cellsLock() const
{
    return m_pTarget->m_mutex;
}

void CTBoardManagerTable::slotInitSelectCodeFinish(int kind)
{
    if (kind == kFullyLoadedKind)
        return;
    // The cells are forgotten first, since clear deletes them with the rows and a record could
    // otherwise reach a deleted cell.
    clearAll();
    clear();
}

void CTBoardManagerTable::resizeEvent(QResizeEvent* event)
{
    QY::COddEvenRowTable::resizeEvent(event);
    // Runs after the base handler, so the scroll bars can have their new ranges. A resize
    // therefore discards the position the user had scrolled to.
    scrollToCentre();
}

void CTBoardManagerTable::repaintGrid()
{
    // update only schedules a paint, and Qt merges several requests into one, so a burst of
    // records does not cost a paint for each.
    tableView()->viewport()->update();
}

} // namespace WN
