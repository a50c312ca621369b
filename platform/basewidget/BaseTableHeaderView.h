#pragma once
// The column header of the base widget library's tables: sections painted
// in the table look's header keys (background, text, lines, the sort arrow
// in the text colour), the header font, and the theme's header height.
//
// A column that offers a filter shows a filter button at the right of its
// section (a funnel, in the header text colour, or in
// "ic_clr_table_filter_active" while the column is filtered); a press on it
// emits sigFilterClicked instead of a section click. The table tells the
// header which columns offer one (setFilterState).
//
// setHeaderTextInfo replaces the text colour and font keys of the look (an
// empty key keeps the look's); setHeaderHeight fixes the height (0 or less:
// the theme's).

#include "utils/WnPlatformExport.h"

#include <QHeaderView>

#include <functional>

namespace QY {

class WNPLATFORM_EXPORT CBaseTableHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    enum EFilterState { FilterNone, FilterOffered, FilterSet };

    explicit CBaseTableHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Fetches the font and height again (after a theme or scale switch).
    void applyLook();

    void setFilterState(std::function<EFilterState(int column)> fnState);
    EFilterState filterState(int column) const;
    // The room a column's filter button takes in its section (0 without one).
    int filterButtonExtent(int column) const;
    // Where a column's filter button lies, in the header's viewport (null
    // without one).
    QRect filterButtonRect(int column) const;

    void setHeaderTextInfo(const QString& colorKey, const QString& fontKey);
    QString textColorKey() const;
    void setHeaderHeight(int height);
    // The width of the row-number column left of the sections (the corner
    // button above it): 0 when the table shows no row numbers.
    int numberButtonWidth() const;

signals:
    void sigFilterClicked(int column);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<EFilterState(int)> m_fnFilterState;
    QString m_strTextColorKey;
    QString m_strFontKey;
    int m_iFixedHeight = 0;
    // A press on a filter button: its release must not click the section.
    bool m_bFilterPress = false;
};

} // namespace QY
