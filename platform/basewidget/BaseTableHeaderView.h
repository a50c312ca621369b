#pragma once
// The column header of the base widget library's tables: sections painted
// in the table look's header keys (background, text, lines, the sort arrow
// in the text colour), the header font, and the theme's header height.

#include "utils/WnPlatformExport.h"

#include <QHeaderView>

namespace QY {

class WNPLATFORM_EXPORT CBaseTableHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit CBaseTableHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Fetches the font and height again (after a theme or scale switch).
    void applyLook();

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

} // namespace QY
