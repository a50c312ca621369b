#pragma once
// A column delegate that paints each row's text itself: the delegate's
// text for the row (getText, the table's display text unless a subclass
// says otherwise), in the delegate's alignment, colour key and font key
// (the table look's text and selected-text colours and table font unless
// set), elided to the cell. The table paints only the cell's background
// (isDrawTextSelf). Subclasses paint more around the text (a progress bar)
// or another text. Copies share the owner, the column and the look.

#include "basewidget/BaseTableColumnWidgetDelegate.h"
#include "utils/WnPlatformExport.h"

#include <QString>

namespace QY {

class WNPLATFORM_EXPORT CBaseTableColumnSimpleTextDelegate : public CBaseTableColumnWidgetDelegate
{
public:
    CBaseTableColumnSimpleTextDelegate(int column, CEventDeliverer* pOwner);
    ~CBaseTableColumnSimpleTextDelegate() override;

    // Qt alignment bits (centred unless set).
    int textAlignment() const { return m_iAlignment; }
    void setTextAlignment(int alignment);
    // Empty keys: the table look's.
    QString textColorKey() const { return m_strColorKey; }
    void setTextColorKey(const QString& key);
    QString textFontKey() const { return m_strFontKey; }
    void setTextFontKey(const QString& key);

    void handlePaint(const std::string& key, QRect rect, QPainter* pPainter, bool bSelected) override;
    bool isDrawTextSelf() override;

protected:
    // Draws text in rect with the delegate's look.
    void drawText(QPainter* pPainter, const QRect& rect, const QString& text, bool bSelected) const;

private:
    int m_iAlignment;
    QString m_strColorKey;
    QString m_strFontKey;
};

} // namespace QY
