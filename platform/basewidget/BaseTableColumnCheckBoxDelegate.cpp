/*
 * Draws one check box per row key in a table column and turns a left click on it into a toggle and
 * an event. Item state lives in a map by key, and painting stores where each box was drawn, which
 * the mouse handlers then use for hit testing. A toggle needs a press and a release on the same
 * box, linked by the remembered pressed key. The setters change state silently: they send no event
 * and repaint only when asked.
 */
#include "basewidget/BaseTableColumnCheckBoxDelegate.h"

#include "basewidget/Image.h"
#include "uievent/BaseEventId.h"

#include <QMouseEvent>
#include <QPainter>

namespace QY {

namespace {
const QString kChecked = QStringLiteral("ic_img_checkbox_checked");
const QString kUnchecked = QStringLiteral("ic_img_checkbox_unchecked");
constexpr int kPadding = 8;
} // namespace

CBaseTableColumnCheckBoxDelegate::CBaseTableColumnCheckBoxDelegate(int column, CEventDeliverer* pOwner)
    : CBaseTableColumnWidgetDelegate(column, pOwner)
    , m_pAlive(std::make_shared<bool>(true))
{
}

// The copy takes the items but gets an alive flag of its own; sharing one would let the
// destruction of either delegate mark the other as gone. A press in progress is not carried over.
CBaseTableColumnCheckBoxDelegate::CBaseTableColumnCheckBoxDelegate(const CBaseTableColumnCheckBoxDelegate& other)
    : CBaseTableColumnWidgetDelegate(other)
    , m_mapItems(other.m_mapItems)
    , m_pAlive(std::make_shared<bool>(true))
{
}

CBaseTableColumnCheckBoxDelegate::~CBaseTableColumnCheckBoxDelegate()
{
    *m_pAlive = false;
}

const CBaseTableColumnCheckBoxDelegate::STItem* CBaseTableColumnCheckBoxDelegate::find(const std::string& key) const
{
    const auto it = m_mapItems.find(key);
    return it == m_mapItems.end() ? nullptr : &it->second;
}

void CBaseTableColumnCheckBoxDelegate::changed(bool bUpdate)
{
    if (bUpdate)
        requestColumnRepaint();
}

void CBaseTableColumnCheckBoxDelegate::setItemVisible(const std::string& key, bool bVisible, bool bUpdate)
{
    // Indexing the map creates the item when the key is new, so hiding or disabling an unknown key
    // also registers it.
    m_mapItems[key].bVisible = bVisible;
    changed(bUpdate);
}

void CBaseTableColumnCheckBoxDelegate::setItemEnabled(const std::string& key, bool bEnabled, bool bUpdate)
{
    m_mapItems[key].bEnabled = bEnabled;
    changed(bUpdate);
}

void CBaseTableColumnCheckBoxDelegate::setItemChecked(const std::string& key, bool bChecked, bool bUpdate,
                                                      bool bCreate)
{
    auto it = m_mapItems.find(key);
    if (it == m_mapItems.end()) {
        // An unknown key is ignored here, without a repaint even if bUpdate is set.
        if (!bCreate)
            return;
        it = m_mapItems.emplace(key, STItem()).first;
    }
    it->second.bChecked = bChecked;
    changed(bUpdate);
}

bool CBaseTableColumnCheckBoxDelegate::itemVisible(const std::string& key) const
{
    const STItem* item = find(key);
    // An unknown key reads as false, here and in the two queries below; hasItem tells it from a
    // known key whose state is off.
    return item && item->bVisible;
}

bool CBaseTableColumnCheckBoxDelegate::itemEnabled(const std::string& key) const
{
    const STItem* item = find(key);
    return item && item->bEnabled;
}

bool CBaseTableColumnCheckBoxDelegate::itemChecked(const std::string& key) const
{
    const STItem* item = find(key);
    return item && item->bChecked;
}

bool CBaseTableColumnCheckBoxDelegate::hasItem(const std::string& key) const
{
    return find(key) != nullptr;
}

void CBaseTableColumnCheckBoxDelegate::removeItem(const std::string& key)
{
    m_mapItems.erase(key);
    // Forgetting the press keeps it from counting for an item added again under the same key
    // before the release.
    if (m_strPressedKey == key)
        m_strPressedKey.clear();
}

std::vector<std::string> CBaseTableColumnCheckBoxDelegate::checkedKeys() const
{
    std::vector<std::string> keys;
    for (const auto& entry : m_mapItems) {
        // Hidden and disabled items are reported too as long as they are checked.
        if (entry.second.bChecked)
            keys.push_back(entry.first);
    }
    return keys;
}

QRect CBaseTableColumnCheckBoxDelegate::itemRect(const std::string& key) const
{
    const STItem* item = find(key);
    return item ? item->rect : QRect();
}

void CBaseTableColumnCheckBoxDelegate::clear()
{
    m_mapItems.clear();
    m_strPressedKey.clear();
}

QString CBaseTableColumnCheckBoxDelegate::getText(const std::string&)
{
    return {};
}

int CBaseTableColumnCheckBoxDelegate::getAdjustedWidth()
{
    // Room for the image plus padding on both sides: an image 16 wide gives 16 + 2 * 8 = 32.
    return CImage(kUnchecked).size().width() + 2 * kPadding;
}

void CBaseTableColumnCheckBoxDelegate::handlePaint(const std::string& key, QRect rect, QPainter* pPainter, bool)
{
    auto it = m_mapItems.find(key);
    if (!pPainter || it == m_mapItems.end() || !it->second.bVisible)
        return;
    STItem& item = it->second;
    const CImage image(item.bChecked ? kChecked : kUnchecked);
    const QSize size = image.size();
    // Centres the image in the cell: a cell at left 100 and 50 wide with a 16 wide image puts the
    // box at 100 + 34 / 2 = 117. The rect is kept because clicks are tested against it, not
    // against the whole cell.
    item.rect = QRect(rect.left() + (rect.width() - size.width()) / 2, rect.top() + (rect.height() - size.height()) / 2,
                      size.width(), size.height());
    image.draw(*pPainter, item.rect, item.bEnabled);
}

void CBaseTableColumnCheckBoxDelegate::handlePress(const std::string& key, QRect, QMouseEvent* pEvent, int)
{
    // Each press starts afresh, so one that misses the box or uses another button also cancels an
    // earlier one.
    m_strPressedKey.clear();
    const STItem* item = find(key);
    if (pEvent->button() == Qt::LeftButton && item && item->bVisible && item->bEnabled
        && item->rect.contains(pEvent->pos()))
        m_strPressedKey = key;
}

void CBaseTableColumnCheckBoxDelegate::handleRelease(const std::string& key, QRect, QMouseEvent* pEvent, int)
{
    if (m_strPressedKey.empty())
        return;
    // The press is used up before any check, so a release elsewhere ends it. The item is then
    // looked up and tested again, as it may have been removed, hidden or disabled since the press.
    const std::string pressed = m_strPressedKey;
    m_strPressedKey.clear();
    auto it = m_mapItems.find(key);
    if (pressed != key || pEvent->button() != Qt::LeftButton || it == m_mapItems.end() || !it->second.bVisible
        || !it->second.bEnabled || !it->second.rect.contains(pEvent->pos()))
        return;
    const bool bChecked = !it->second.bChecked;
    it->second.bChecked = bChecked;
    // This local copy keeps the flag readable if the repaint request ends in the delegate's
    // destruction; members must not be touched after that.
    const std::shared_ptr<bool> alive = m_pAlive;
    requestColumnRepaint();
    if (!*alive)
        return;
    // The new state is stored before this call, so a receiver that asks itemChecked gets the same
    // value as the event carries, 1 for checked and 0 for unchecked.
    deliverEvent(BaseEventRowCheckToggled, 0, bChecked ? 1 : 0, QString::fromStdString(key));
}

bool CBaseTableColumnCheckBoxDelegate::isDrawTextSelf()
{
    return true;
}

} // namespace QY
