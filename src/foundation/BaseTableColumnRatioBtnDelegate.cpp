/*
 * Draws a radio button in each cell of a table column and turns mouse input into check changes.
 * Each row has a status entry under its string key, holding its flags, an interaction state and
 * the rectangle last painted. Painting records that rectangle, and the move, press and release
 * handlers test the pointer against it. Changes go to the owner through deliver, whose receiver
 * may destroy this delegate, so methods that go on afterwards first check that it is still alive.
 */
#include "foundation/BaseTableColumnRatioBtnDelegate.h"

#include "foundation/UiEventId.h"

#include "basewidget/Image.h"
#include "commonhelper/StringConvert.h"

#include <QMouseEvent>
#include <QPainter>

namespace QY {

CBaseTableColumnRatioBtnDelegate::CBaseTableColumnRatioBtnDelegate(int column, CEventDeliverer* owner)
    : CBaseTableColumnWidgetDelegate(column, owner)
    , m_pImgChecked(std::make_shared<CImage>(QStringLiteral("img_radio_button_checked")))
    , m_pImgCheckedDisabled(std::make_shared<CImage>(QStringLiteral("img_radio_button_checked_d")))
    , m_pImgUnchecked(std::make_shared<CImage>(QStringLiteral("img_radio_button_unchecked")))
    , m_pImgUncheckedDisabled(std::make_shared<CImage>(QStringLiteral("img_radio_button_unchecked_d")))
    , m_pAlive(std::make_shared<bool>(true))
{
}

// The images are shared with the source, but the alive flag is new: with a common flag, destroying
// one delegate would mark the other as dead.
CBaseTableColumnRatioBtnDelegate::CBaseTableColumnRatioBtnDelegate(const CBaseTableColumnRatioBtnDelegate& other)
    : CBaseTableColumnWidgetDelegate(other)
    , m_pImgChecked(other.m_pImgChecked)
    , m_pImgCheckedDisabled(other.m_pImgCheckedDisabled)
    , m_pImgUnchecked(other.m_pImgUnchecked)
    , m_pImgUncheckedDisabled(other.m_pImgUncheckedDisabled)
    , m_strCheckedKey(other.m_strCheckedKey)
    , m_strPressedKey(other.m_strPressedKey)
    , m_strHoveredKey(other.m_strHoveredKey)
    , m_mapStatus(other.m_mapStatus)
    , m_pAlive(std::make_shared<bool>(true))
{
}

CBaseTableColumnRatioBtnDelegate&
CBaseTableColumnRatioBtnDelegate::operator=(const CBaseTableColumnRatioBtnDelegate& other)
{
    if (this == &other)
        return *this;
    // m_pAlive is left out on purpose of the list below: it tracks this object's lifetime, not its
    // contents.
    CBaseTableColumnWidgetDelegate::operator=(other);
    m_pImgChecked = other.m_pImgChecked;
    m_pImgCheckedDisabled = other.m_pImgCheckedDisabled;
    m_pImgUnchecked = other.m_pImgUnchecked;
    m_pImgUncheckedDisabled = other.m_pImgUncheckedDisabled;
    m_strCheckedKey = other.m_strCheckedKey;
    m_strPressedKey = other.m_strPressedKey;
    m_strHoveredKey = other.m_strHoveredKey;
    m_mapStatus = other.m_mapStatus;
    return *this;
}

// Tells a deliver or updateAlive call still on the stack that the members are gone.
CBaseTableColumnRatioBtnDelegate::~CBaseTableColumnRatioBtnDelegate()
{
    *m_pAlive = false;
}

// Gives nullptr for an unknown key, where operator[] would insert an entry. The pointer must not
// be kept across a delivered event, since a receiver may remove the row.
CBaseTableColumnRatioBtnDelegate::CheckStatus* CBaseTableColumnRatioBtnDelegate::entry(const std::string& key)
{
    const auto it = m_mapStatus.find(key);
    return it == m_mapStatus.end() ? nullptr : &it.value();
}

const CBaseTableColumnRatioBtnDelegate::CheckStatus*
CBaseTableColumnRatioBtnDelegate::entry(const std::string& key) const
{
    const auto it = m_mapStatus.constFind(key);
    return it == m_mapStatus.constEnd() ? nullptr : &it.value();
}

// Returns false if the receiver destroyed this delegate; the caller must then return without
// touching a member. The local shared_ptr keeps the flag readable after the object is gone.
bool CBaseTableColumnRatioBtnDelegate::deliver(int id, int b, const std::string& key)
{
    const std::shared_ptr<bool> alive = m_pAlive;
    deliverEvent(id, 0, b, sToQs(key));
    return *alive;
}

void CBaseTableColumnRatioBtnDelegate::update()
{
    requestColumnRepaint();
}

// Repaints with the same guard as deliver, for callers that still use members afterwards.
bool CBaseTableColumnRatioBtnDelegate::updateAlive()
{
    const std::shared_ptr<bool> alive = m_pAlive;
    update();
    return *alive;
}

void CBaseTableColumnRatioBtnDelegate::setItemVisible(const std::string& key, bool visible, bool notify)
{
    // Indexing creates the entry if the key is new, so the setters also serve to register a row.
    CheckStatus& status = m_mapStatus[key];
    if (status.visible == visible)
        return;
    status.visible = visible;
    if (notify)
        update();
}

bool CBaseTableColumnRatioBtnDelegate::itemVisible(const std::string& key) const
{
    const CheckStatus* status = entry(key);
    return status && status->visible;
}

// Changes one row without touching the others. A disabled row keeps its mark, and setting the
// value it already has sends no event.
void CBaseTableColumnRatioBtnDelegate::setItemChecked(const std::string& key, bool checked, bool repaint)
{
    CheckStatus& status = m_mapStatus[key];
    if (!status.enabled || status.checked == checked)
        return;
    status.checked = checked;
    status.state = 0;
    if (key == m_strCheckedKey && !checked)
        m_strCheckedKey.clear();
    // The event carries 2 for checked and 0 for unchecked.
    if (!deliver(EventRowCheckChanged, checked ? 2 : 0, key))
        return;
    if (repaint)
        update();
}

bool CBaseTableColumnRatioBtnDelegate::itemChecked(const std::string& key) const
{
    const CheckStatus* status = entry(key);
    return status && status->checked;
}

// Moves the check mark to the given row. With row A checked, a call for B delivers 0 for A and
// then 2 for B. A disabled target leaves everything as it was.
void CBaseTableColumnRatioBtnDelegate::changeCheckedItem(const std::string& key, bool repaint)
{
    if (!m_mapStatus[key].enabled)
        return;
    if (!m_strCheckedKey.empty()) {
        if (CheckStatus* previous = entry(m_strCheckedKey)) {
            previous->state = 0;
            previous->checked = false;
            // A copy: the receiver may change the checked key.
            const std::string previousKey = m_strCheckedKey;
            if (!deliver(EventRowCheckChanged, 0, previousKey))
                return;
        }
    }
    // Looked up again: a receiver may have changed the map.
    CheckStatus& status = m_mapStatus[key];
    status.checked = true;
    status.state = 0;
    m_strCheckedKey = key;
    if (!deliver(EventRowCheckChanged, 2, key))
        return;
    if (repaint)
        update();
}

void CBaseTableColumnRatioBtnDelegate::setItemEnabled(const std::string& key, bool enabled, bool notify)
{
    CheckStatus& status = m_mapStatus[key];
    if (status.enabled == enabled)
        return;
    status.enabled = enabled;
    // State 0 is idle, 1 hovered, 2 pressed and 3 disabled. Disabling overwrites a hover or press
    // in progress, and enabling starts again from idle.
    status.state = enabled ? 0 : 3;
    if (notify)
        update();
}

bool CBaseTableColumnRatioBtnDelegate::itemEnabled(const std::string& key) const
{
    const CheckStatus* status = entry(key);
    return status && status->enabled;
}

// Hands out a copy; changes to it take effect only when passed back through setStatusMap.
QMap<std::string, CBaseTableColumnRatioBtnDelegate::CheckStatus> CBaseTableColumnRatioBtnDelegate::getStatusMap() const
{
    return m_mapStatus;
}

void CBaseTableColumnRatioBtnDelegate::setStatusMap(const QMap<std::string, CheckStatus>& map)
{
    m_mapStatus = map;
    update();
}

void CBaseTableColumnRatioBtnDelegate::removeKey(const std::string& key)
{
    m_mapStatus.remove(key);
}

void CBaseTableColumnRatioBtnDelegate::clear()
{
    m_mapStatus.clear();
    m_strCheckedKey.clear();
}

QString CBaseTableColumnRatioBtnDelegate::getText(const std::string&)
{
    return QString();
}

bool CBaseTableColumnRatioBtnDelegate::isDrawTextSelf()
{
    return true;
}

const CImage* CBaseTableColumnRatioBtnDelegate::getImageByStatus(const CheckStatus& status) const
{
    if (!status.visible)
        return nullptr;
    // Idle, hovered and pressed share one pair of images, so only the check mark and the disabled
    // state alter the look.
    switch (status.state) {
    case 0:
    case 1:
    case 2:
        return status.checked ? m_pImgChecked.get() : m_pImgUnchecked.get();
    case 3:
        return status.checked ? m_pImgCheckedDisabled.get() : m_pImgUncheckedDisabled.get();
    default:
        return nullptr;
    }
}

void CBaseTableColumnRatioBtnDelegate::handlePaint(const std::string& key, QRect cell, QPainter* painter, bool)
{
    CheckStatus* status = entry(key);
    if (!painter || !status || !status->visible)
        return;
    const CImage* image = getImageByStatus(*status);
    if (!image)
        return;
    // Centres the image: a 16 pixel wide image in a 50 pixel wide cell starting at 100 is drawn
    // from 100 + 17 = 117.
    const QSize size = image->size();
    // Integer division truncates toward zero, also for an image wider than the cell.
    const QRect target(cell.left() + (cell.width() - size.width()) / 2,
                       cell.top() + (cell.height() - size.height()) / 2, size.width(), size.height());
    image->draw(*painter, target);
    // The mouse handlers hit-test against this, so only the image reacts, not the whole cell.
    status->rect = target;
}

// Keeps the hover on one row at a time. Entering another row first takes it from the old one;
// within the same row it ends when the pointer leaves the image.
void CBaseTableColumnRatioBtnDelegate::handleMouseMove(const std::string& key, QRect, QMouseEvent* event, int)
{
    CheckStatus* status = entry(key);
    if (!status || !event)
        return;
    const QPoint pos = event->pos();
    if (key != m_strHoveredKey) {
        bool bChanged = false;
        CheckStatus* hovered = entry(m_strHoveredKey);
        if (hovered && hovered->visible && hovered->enabled && hovered->state == 1) {
            hovered->state = 0;
            m_strHoveredKey.clear();
            bChanged = true;
        }
        // Requiring state 0 keeps a pressed button from falling back to hovered while the mouse
        // moves.
        if (status->visible && status->enabled && status->rect.contains(pos) && status->state == 0) {
            status->state = 1;
            m_strHoveredKey = key;
            update();
        } else if (bChanged) {
            update();
        }
        return;
    }
    if (status->visible && status->enabled && !status->rect.contains(pos) && status->state == 1) {
        status->state = 0;
        m_strHoveredKey.clear();
        update();
    }
}

void CBaseTableColumnRatioBtnDelegate::handlePress(const std::string& key, QRect, QMouseEvent* event, int)
{
    CheckStatus* status = entry(key);
    if (!status || !event)
        return;
    // States 0 to 2 accept a press; 3 is the disabled state.
    if (status->visible && status->enabled && status->rect.contains(event->pos()) && status->state < 3) {
        status->state = 2;
        m_strPressedKey = key;
        update();
    }
}

// A click needs press and release on the image of the same row. Releasing over another row only
// resets the pressed one, and clicking the row already checked delivers nothing.
void CBaseTableColumnRatioBtnDelegate::handleRelease(const std::string& key, QRect, QMouseEvent* event, int)
{
    CheckStatus* status = entry(key);
    if (!status || !event)
        return;
    if (key != m_strPressedKey) {
        CheckStatus* pressed = entry(m_strPressedKey);
        if (pressed && pressed->visible && pressed->enabled && pressed->state == 2) {
            pressed->state = 0;
            if (!updateAlive())
                return;
        }
    } else if (key != m_strCheckedKey && status->visible && status->enabled && status->state == 2) {
        status->state = 0;
        if (status->rect.contains(event->pos())) {
            // The row the click unchecks gets no event of its own.
            if (!m_strCheckedKey.empty())
                m_mapStatus[m_strCheckedKey].checked = false;
            m_mapStatus[key].checked = true;
            m_strCheckedKey = key;
            // A click sends the toggle event before the change event, while the setters send only
            // the change event. The short circuit skips the second one if the first receiver
            // destroyed the delegate.
            if (!deliver(EventRowCheckToggled, 1, key) || !deliver(EventRowCheckChanged, 2, key))
                return;
        }
        // Also reached when the release missed the image, as the pressed state was dropped either
        // way.
        if (!updateAlive())
            return;
    }
    m_strPressedKey.clear();
}

} // namespace QY
