#pragma once
// A radio-button column of a framework table: each row may show a radio
// image, and at most one row is the one the user checked.
//
// The table calls the delegate with the row key, the cell and the painter or
// mouse event. A row is known once a setter (or changeCheckedItem) has named
// it; an unknown row draws nothing, ignores the mouse and answers false to
// every query, and the queries never create it.
//
// Events to the owner (a 0, text = the row key): EventRowCheckChanged (225,
// b 2 checked, 0 unchecked) for every change made through setItemChecked and
// changeCheckedItem and for the row a user's click checks, which the click
// also reports as EventRowCheckToggled (226, b 1) first. The row a click
// unchecks gets no event. EventColumnRepaint (58, a = the column) asks for a
// repaint. A receiver may delete the delegate; it then stops at once.

#include "foundation/WnExport.h"

#include "basewidget/BaseTableColumnWidgetDelegate.h"

#include <QMap>
#include <QRect>

#include <memory>
#include <string>

namespace QY {

class CImage;

class WNCONTROLS_EXPORT CBaseTableColumnRatioBtnDelegate : public CBaseTableColumnWidgetDelegate
{
public:
    struct CheckStatus {
        bool visible = false;
        bool checked = false;
        bool enabled = true;
        int state = 0; // 0 normal, 1 hovered, 2 pressed, 3 disabled
        QRect rect;    // where the image was last painted
    };

    CBaseTableColumnRatioBtnDelegate(int column, CEventDeliverer* owner);
    // A copy shares the images and copies the rows' states; it has a life
    // of its own (the source's end does not stop it delivering), and so has
    // a delegate assigned from another.
    CBaseTableColumnRatioBtnDelegate(const CBaseTableColumnRatioBtnDelegate& other);
    CBaseTableColumnRatioBtnDelegate& operator=(const CBaseTableColumnRatioBtnDelegate& other);
    ~CBaseTableColumnRatioBtnDelegate() override;

    void setItemVisible(const std::string& key, bool visible, bool notify);
    bool itemVisible(const std::string& key) const;
    // Only for an enabled row whose flag changes; does not make the row the
    // checked one nor uncheck the others.
    void setItemChecked(const std::string& key, bool checked, bool repaint);
    bool itemChecked(const std::string& key) const;
    // Makes key the one checked row (an enabled row only).
    void changeCheckedItem(const std::string& key, bool repaint);
    void setItemEnabled(const std::string& key, bool enabled, bool notify);
    bool itemEnabled(const std::string& key) const;

    QMap<std::string, CheckStatus> getStatusMap() const;
    void setStatusMap(const QMap<std::string, CheckStatus>& map);
    // Forgets the row's state only; the checked, pressed and hovered keys stay.
    void removeKey(const std::string& key);

    void clear() override;
    QString getText(const std::string& key) override;
    void handlePaint(const std::string& key, QRect cell, QPainter* painter, bool bSelected) override;
    void handleMouseMove(const std::string& key, QRect cell, QMouseEvent* event, int row) override;
    void handlePress(const std::string& key, QRect cell, QMouseEvent* event, int row) override;
    void handleRelease(const std::string& key, QRect cell, QMouseEvent* event, int row) override;
    bool isDrawTextSelf() override;

protected:
    // The image a status shows; null for none.
    const CImage* getImageByStatus(const CheckStatus& status) const;
    // Delivers EventColumnRepaint for the column.
    void update();

private:
    CheckStatus* entry(const std::string& key);
    const CheckStatus* entry(const std::string& key) const;
    // Delivers an event; false when a receiver deleted this delegate.
    bool deliver(int id, int b, const std::string& key);
    bool updateAlive();

    std::shared_ptr<const CImage> m_pImgChecked;
    std::shared_ptr<const CImage> m_pImgCheckedDisabled;
    std::shared_ptr<const CImage> m_pImgUnchecked;
    std::shared_ptr<const CImage> m_pImgUncheckedDisabled;
    std::string m_strCheckedKey;
    std::string m_strPressedKey;
    std::string m_strHoveredKey;
    QMap<std::string, CheckStatus> m_mapStatus;
    // This delegate's own, never copied: cleared by the destructor, so that
    // a delivery can tell it outlived us.
    std::shared_ptr<bool> m_pAlive;
};

} // namespace QY
