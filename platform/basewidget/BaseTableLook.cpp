/*
 * Turns the shared resource keys into a view's palette and font and into pixel sizes. Nothing is
 * cached here: the size functions give new values at their next call after a theme switch, but a
 * view keeps the colours and font it was last given.
 */
#include "basewidget/BaseTableLook.h"

#include "uiresource/UiResource.h"

#include <QAbstractItemView>
#include <QPalette>

#include <algorithm>

namespace QY {

void applyTableLook(QAbstractItemView* view)
{
    const CUiResource* resource = CUiResource::instance();
    // Starts from the view's own palette, so roles not set below keep their colours.
    QPalette palette = view->palette();
    // The same colours go into all three groups, so that a selection does not change colour when
    // the window loses focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, resource->color(tablekey::kBackground));
        palette.setColor(group, QPalette::Window, resource->color(tablekey::kBackground));
        palette.setColor(group, QPalette::AlternateBase, resource->color(tablekey::kBackgroundAlternate));
        palette.setColor(group, QPalette::Text, resource->color(tablekey::kText));
        palette.setColor(group, QPalette::WindowText, resource->color(tablekey::kText));
        palette.setColor(group, QPalette::Highlight, resource->color(tablekey::kSelectedBackground));
        palette.setColor(group, QPalette::HighlightedText, resource->color(tablekey::kSelectedText));
    }
    view->setPalette(palette);
    view->setFont(resource->font(tablekey::kFont));
}

int tableRowHeight()
{
    return std::max(1, CUiResource::instance()->getSize(tablekey::kRowHeight));
}

int tableHeaderHeight()
{
    return std::max(1, CUiResource::instance()->getSize(tablekey::kHeaderHeight));
}

int tableCellPadding()
{
    return std::max(0, CUiResource::instance()->getSize(tablekey::kCellPadding));
}

} // namespace QY
