#pragma once
// The terminal's scroll area: a frameless QScrollArea whose viewport and
// widget sit on the colour of a key (default "clr_palette_window"), with the
// terminal's scroll bars (CStandScrollBar) shown as needed. The widget keeps
// its own size (Qt's widgetResizable off): a content list sized with
// CWidgetList::updateList scrolls as it is.

#include "basewidget/EventWidget.h"
#include "utils/WnPlatformExport.h"

#include <QScrollArea>

class QWheelEvent;

namespace QY {

class WNPLATFORM_EXPORT CScrollArea : public CEventWidgetT<QScrollArea>
{
    Q_OBJECT
public:
    explicit CScrollArea(QWidget* parent = nullptr);

    void setBackgroundColorKey(const QString& key);
    const QString& backgroundColorKey() const { return m_strBackgroundKey; }
    // Scrolls as a wheel turned over the area would; for an owner that takes
    // the wheel over its own parts (a dialog's frame).
    void handleWheel(QWheelEvent* event);

    void themeChanged() override;
    void scaleChanged() override;

private:
    void applyBackground();

    QString m_strBackgroundKey;
};

} // namespace QY
