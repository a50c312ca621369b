#pragma once
// The look every table of the base widget library shares: its resource keys
// and the palette and fonts they give a table view. A theme or scale switch
// applies them again.

#include "utils/WnPlatformExport.h"

#include <QString>

class QAbstractItemView;

namespace QY {

namespace tablekey {
// Rows.
inline const QString kBackground = QStringLiteral("ic_clr_table_background");
inline const QString kBackgroundAlternate = QStringLiteral("ic_clr_table_background_alternate");
inline const QString kText = QStringLiteral("ic_clr_table_text");
inline const QString kSelectedBackground = QStringLiteral("ic_clr_table_selected_background");
inline const QString kSelectedText = QStringLiteral("ic_clr_table_selected_text");
// The row under the pointer (TableFlagHoverRow).
inline const QString kHoverBackground = QStringLiteral("ic_clr_table_hover_background");
// A changed cell's short highlight.
inline const QString kFlashBackground = QStringLiteral("ic_clr_table_flash_background");
// The frame around the table and the line under the header.
inline const QString kBorder = QStringLiteral("ic_clr_table_border");
// Lines between header sections.
inline const QString kGrid = QStringLiteral("ic_clr_table_grid");
inline const QString kHeaderBackground = QStringLiteral("ic_clr_table_header_background");
inline const QString kHeaderText = QStringLiteral("ic_clr_table_header_text");
// The filter button of a filtered column.
inline const QString kFilterActive = QStringLiteral("ic_clr_table_filter_active");
inline const QString kStatBackground = QStringLiteral("ic_clr_table_stat_background");
inline const QString kStatText = QStringLiteral("ic_clr_table_stat_text");
inline const QString kFont = QStringLiteral("fnt_table_text_default");
inline const QString kHeaderFont = QStringLiteral("fnt_table_header");
inline const QString kRowHeight = QStringLiteral("siz_table_row_height");
inline const QString kHeaderHeight = QStringLiteral("siz_table_header_height");
// The room between a cell's text and the cell's left and right edges.
inline const QString kCellPadding = QStringLiteral("siz_table_cell_padding");
} // namespace tablekey

// The rows' palette (backgrounds, texts, selection) and font.
WNPLATFORM_EXPORT void applyTableLook(QAbstractItemView* view);
// The row height of the theme at the current scale (at least 1).
WNPLATFORM_EXPORT int tableRowHeight();
WNPLATFORM_EXPORT int tableHeaderHeight();
// The text padding of cells, header sections and statistics (at least 0),
// so that a right-aligned number does not run into the next cell's text.
WNPLATFORM_EXPORT int tableCellPadding();

} // namespace QY
