/*
 * Shows a fixed-size help dialog that explains, in three texts with a picture each, how a grid
 * table spaces its prices with and without a price spread and with full rounding. The constructor
 * fixes the dialog's size first, because createUi() derives the size of the scrolled content from
 * it. createUi() stacks texts and pictures in a scroll area with an OK button below, and
 * paintEvent() fills the background in the colour the scroll area uses.
 */
#include "orderentry/GridIntegerHelpDialog.h"

#include "basewidget/ImageWidget.h"
#include "basewidget/PushButton.h"
#include "basewidget/ScrollArea.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/WidgetList.h"
#include "dialog/BaseDialog.h"
#include "uiresource/UiResource.h"

#include <QPainter>

#include <algorithm>

namespace WN {
namespace {

const int kContentWidth = 800;
const int kContentHeight = 850;
const int kTextWidth = 740;
const char* const kBackgroundKey = "clr_algohelp_background";

void addText(QY::CWidgetList* list, const QString& text)
{
    auto* widget = new QY::CSimpleTextWidget(text, list);
    widget->setFontKey(QStringLiteral("fnt_default_normal"));
    widget->setFlag(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
    // The height follows from the wrapped text, so the font and the word-wrap flag must be set
    // before heightForWidth() is asked; otherwise long texts could be cut off.
    widget->setFixedSize(kTextWidth, widget->heightForWidth(kTextWidth));
    list->addFixedWidget(widget, QY::AnchorStart, false);
}

void addPicture(QY::CWidgetList* list, const QString& key)
{
    auto* picture = new QY::CImageWidget(0, key, list);
    picture->setFixedSize(260, 310);
    list->addFixedWidget(picture, QY::AnchorCenter, false);
    list->addFixedSpace(2);
}

} // namespace

CGridIntegerHelpDialog::CGridIntegerHelpDialog(QWidget* parent)
    : QY::CCommonDialog(parent)
{
    const int bm = getBorderMargin();
    // The content size plus the frame: with a border of 5 and a title of 30, 810 by 890.
    setFixedSize(kContentWidth + 2 * bm, kContentHeight + getTitleHeight() + 2 * bm);
    setTitle(QStringLiteral("帮助"));
    createUi();
}

CGridIntegerHelpDialog::~CGridIntegerHelpDialog() = default;

void CGridIntegerHelpDialog::createUi()
{
    auto* outer = new QY::CWidgetList(Qt::Vertical, this);
    outer->setMargin(10, 10, 10, 10);
    auto* area = new QY::CScrollArea(outer);
    area->setBackgroundColorKey(QLatin1String(kBackgroundKey));

    auto* content = new QY::CWidgetList(Qt::Vertical, area);
    content->setSpacing(2);
    addText(content, QStringLiteral("表格中当前合约的价格显示规则："));
    content->addFixedSpace(2);
    addText(content, QStringLiteral("1.不使用价差："));
    addText(content, QStringLiteral("    不勾选“价格差”时，价格差输入框和“完全取整”均不可用，表格以合约的最小变动价位为间隔，"
                                    "围绕居中价格逐档向上、向下排列价格。"));
    addPicture(content, QStringLiteral("wn_img_future_grid_price_show_1"));
    addText(content, QStringLiteral("2.使用价差但不完全取整："));
    addText(content, QStringLiteral("    勾选“价格差”而不勾选“完全取整”时，表格以输入的价格差为间隔排列价格；"
                                    "最新价在取整之前，按输入的价格差范围显示在对应的行内。"));
    addPicture(content, QStringLiteral("wn_img_future_grid_price_show_2"));
    addText(content, QStringLiteral("3.使用价差并完全取整："));
    // With a spread of 5 and a chosen price of 1003, the rule described here puts 1000 in the
    // middle row.
    addText(content, QStringLiteral("    同时勾选“价格差”和“完全取整”时，最新价先按输入的价格差取整，表格再以价格差为间隔排列价格，"
                                    "居中行设为不高于所选价格的整数倍价格。"));
    addPicture(content, QStringLiteral("wn_img_future_grid_price_show_3"));
    // Larger than the dialog, so that the area scrolls; never smaller than
    // what it holds, or the pictures would lie over the texts.
    content->setFixedSize(width() + 58, std::max(height() + 145, content->sizeHint().height()));
    // The content gets its size before this, once all its parts are in, as sizeHint() counts only
    // what has been added. The three pictures alone need 930 in height.
    area->setWidget(content);

    // The button carries the dialog's accept id; this class has no click handler of its own.
    auto* ok = new QY::CPushButton(QStringLiteral("wn_img_btn_dialog_ok_big"), QY::DialogButtonAccept, 7, 30, 6, 15,
                                   outer);
    ok->setText(QStringLiteral("确定"));
    ok->setTextColorKey(QStringLiteral("ic_clr_btn_primary_text"));
    ok->setFixedSize(80, 30);

    outer->addStretchWidget(area, 1, QY::AnchorFill, false);
    outer->addFixedSpace(2);
    outer->addFixedWidget(ok, QY::AnchorEnd, false);
    setInnerWidget(outer);
}

void CGridIntegerHelpDialog::paintEvent(QPaintEvent* event)
{
    QY::CCustomDialog::paintEvent(event);
    // Painted after the base class, so that the fill covers its background inside the mask. Qt
    // draws child widgets after their parent, so the texts and the button stay visible on top.
    QPainter painter(this);
    painter.fillRect(getMaskRect(), *QY::CUiResource::instance()->getColor(QLatin1String(kBackgroundKey)));
}

} // namespace WN
