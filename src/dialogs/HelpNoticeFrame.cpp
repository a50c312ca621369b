/*
 * Builds the common parts of the notices and letters and puts whole usage notices together.
 * buildNotice is the main path: it works out the widths for the chosen layout, creates the content
 * list, lets the caller's function add the text, appends the separator and bottom row, and then
 * places and sizes everything in the dialog. The smaller helpers also serve dialogs that do their
 * own layout. No state is kept here; the dialogs hold the pointers they get back.
 */
#include "dialogs/HelpNoticeFrame.h"

#include "basewidget/CheckBox.h"
#include "basewidget/ImageWidget.h"
#include "basewidget/MediumNormalButton.h"
#include "basewidget/PushButton.h"
#include "basewidget/ScrollArea.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/WidgetList.h"
#include "dialog/CommonDialog.h"
#include "uiresource/UiResource.h"

#include <algorithm>

namespace WN {
namespace helpnotice {

// Looks the size up by name in the UI resources, so the layouts follow the configured values. The
// key is read as Latin-1 and should stay plain ASCII.
int sizeOf(const char* key)
{
    return QY::CUiResource::instance()->getSize(QString::fromLatin1(key));
}

int noticeWidth()
{
    return sizeOf("wn_siz_user_algorithm_help_dialog_width");
}

QY::CWidgetList* makeContentList(QWidget* parent, int left, int top, int right, int bottom, int spacing)
{
    auto* list = new QY::CWidgetList(Qt::Vertical, parent);
    list->setMargin(left, top, right, bottom);
    list->setSpacing(spacing);
    return list;
}

QY::CScrollArea* makeScrollArea(QY::CCommonDialog* dialog, QY::CWidgetList* content)
{
    auto* area = new QY::CScrollArea(dialog);
    area->setWidget(content);
    area->setBackgroundColorKey(QStringLiteral("clr_algohelp_background"));
    return area;
}

// The height is set to 2 both as the current and as the fixed size, while the width is left to the
// list, which stretches the line.
void addSeparator(QY::CWidgetList* list)
{
    auto* separator = new QY::CImageWidget(0, QStringLiteral("img_horizontal_seperator"), 2, 17, 0, 1, list);
    separator->resize(separator->width(), 2);
    separator->setFixedHeight(2);
    list->addFixedWidget(separator, QY::AnchorFill, false);
}

void addParagraph(QY::CWidgetList* list, const QString& text, int width, const QString& fontKey, int lineSpace)
{
    auto* paragraph = new QY::CSimpleTextWidget(text, list);
    paragraph->setFlag(Qt::TextWordWrap);
    if (fontKey.isEmpty())
        paragraph->setFixFont();
    else
        paragraph->setFontKey(fontKey);
    if (lineSpace > 0)
        paragraph->setLineSpace(lineSpace);
    // Measured last, because the wrapped height depends on the font and line space set above;
    // setting either one later would leave the fixed height wrong.
    paragraph->setFixedSize(width, paragraph->heightForWidth(width));
    list->addFixedWidget(paragraph, QY::AnchorCenter, false);
}

STBottomRow addBottomRow(QY::CCommonDialog* dialog, QY::CWidgetList* list, const QString& checkText, bool bChecked,
                         EBottomRow style)
{
    auto* row = new QY::CWidgetList(Qt::Horizontal, dialog);
    const bool bFixed = style == BottomRowFixed;
    row->setMargin(0, 0, 0, bFixed ? 6 : 0);
    auto* box = new QY::CCheckBox(0, checkText, row);
    box->setChecked(bChecked);
    row->addFixedWidget(box, QY::AnchorCenter, false);
    // Takes up the free width, which keeps the box at the left and the button at the right.
    row->addStretchSpace(1);
    auto* accept = new QY::CMediumNormalButton(QY::DialogButtonAccept, true, dialog);
    accept->setText(QStringLiteral("接受"));
    const int buttonHeight = sizeOf("siz_user_agreement_dialog_btn_height");
    // Has to come before the minimum width below, which is read back from the button's current
    // width.
    accept->resize(sizeOf("siz_user_agreement_dialog_btn_width"), buttonHeight);
    // The row places its widgets at their size hints; the width given holds.
    accept->setMinimumWidth(accept->width());
    row->addFixedWidget(accept, bFixed ? QY::AnchorFill : QY::AnchorCenter, false);
    // The loose row gets no fixed height and takes what its stretch in the list gives it.
    if (bFixed)
        row->setFixedHeight(buttonHeight);
    list->addStretchWidget(row, 1, QY::AnchorFill, false);
    return STBottomRow{box, accept};
}

// The pointers returned stay owned by the dialog's widget tree; pScrollArea is null for the two
// layouts without one. Call it once for a dialog, from its constructor, as each call adds a full
// set of widgets.
STNoticeParts buildNotice(QY::CCommonDialog* dialog, ENoticeLayout layout, const QString& title,
                          const char* heightKey, FAddContent addContent, const QString& checkText, bool bChecked)
{
    dialog->setTitle(title);
    const int W = noticeWidth();
    const int H = sizeOf(heightKey);
    const int bm = dialog->getBorderMargin();
    const bool bScrolled = layout == NoticeScrolled;
    const bool bScrollArea = bScrolled || layout == NoticeStretched;
    const int left = bScrolled ? 25 : 15;
    const int right = 15;
    // The scrolled lists are fixed at this width, their margins included: their
    // paragraphs take what lies inside the margins, or every line would lose its end.
    const int width = bScrolled ? W - 20 : W - 30;
    // With W = 600, the scrolled list is 580 wide and its text 580 - 25 - 15 = 540. The stretched
    // list is 570 with text of 570 - 15 - 15 = 540. Without a scroll area the text takes 570, and
    // the margins come on top of it to fill 600.
    const int textWidth = bScrollArea ? width - left - right : width;
    STNoticeParts parts{nullptr, nullptr, nullptr, nullptr};
    parts.pContentList = makeContentList(dialog, left, 20, right, 15, bScrolled ? 20 : 15);
    if (bScrollArea) {
        parts.pContentList->setFixedWidth(width);
        parts.pScrollArea = makeScrollArea(dialog, parts.pContentList);
    }
    // The list shows its entries in the order they are added, so the content has to come before
    // the separator and the bottom row.
    addContent(parts.pContentList, textWidth);
    addSeparator(parts.pContentList);
    const STBottomRow row = addBottomRow(dialog, parts.pContentList, checkText, bChecked,
                                         layout == NoticeLoose ? BottomRowLoose : BottomRowFixed);
    parts.pCheckBox = row.pCheckBox;
    parts.pAcceptButton = row.pAcceptButton;
    // Done after the last row is in, so that the list inside the scroll area is brought up to date
    // with its full content.
    if (bScrollArea)
        parts.pContentList->updateList();
    // Covers the four layouts without a default: a new one needs its own case, or the dialog gets
    // neither an inner widget nor a size. Each size adds the border margin twice, once per side.
    switch (layout) {
    case NoticeScrolled:
        dialog->setInnerWidget(parts.pScrollArea);
        dialog->setFixedSize(W + 2 * bm, H - 30 + 2 * bm);
        break;
    case NoticePlain:
        dialog->setInnerWidget(parts.pContentList);
        dialog->setFixedSize(W + 2 * bm, H + 2 * bm);
        break;
    case NoticeLoose:
        dialog->setInnerWidget(parts.pContentList);
        dialog->setFixedSize(W + 2 * bm, H + 60 + 2 * bm);
        break;
    case NoticeStretched:
        stretchInFrame(dialog, parts.pScrollArea);
        dialog->setFixedSize(W + 10 + 2 * bm, H + 2 * bm);
        break;
    }
    return parts;
}

void stretchInFrame(QY::CCommonDialog* dialog, QWidget* scrollArea)
{
    const int bm = dialog->getBorderMargin();
    // The left inset is 14 wider than the right one, and the top leaves room for the title bar.
    dialog->setInnerStretchWidget(scrollArea, bm + 15, dialog->getTitleHeight() + bm, bm + 1, bm + 1);
}

QY::CPushButton* makeFaceButton(const QString& imageKey, const QString& textColorKey, int id, const QString& text,
                                int width, int height, QWidget* parent)
{
    auto* button = new QY::CPushButton(imageKey, id, 1, 3, 1, 3, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setText(text);
    // The same key is given four times so that the text keeps one colour in every button state.
    button->setTextColorKey(textColorKey, textColorKey, textColorKey, textColorKey);
    button->setFixedSize(width, height);
    return button;
}

QY::CPushButton* makeLetterButton(int id, const QString& text, QWidget* parent)
{
    return makeFaceButton(QStringLiteral("img_btn_positive"), QStringLiteral("clr_btn_text_positive"), id, text, 80,
                          26, parent);
}

void addLetterButtonRow(QY::CWidgetList* list, std::initializer_list<QWidget*> buttons)
{
    auto* row = new QY::CWidgetList(Qt::Horizontal, list);
    row->setMargin(50, 0, 0, 5);
    row->setSpacing(10);
    // Comes before the buttons and so pushes them to the right; they then stand in the order of
    // the initializer list.
    row->addStretchSpace(1);
    for (QWidget* button : buttons)
        row->addFixedWidget(button, QY::AnchorFill, false);
    list->addFixedWidget(row, QY::AnchorFill, false);
}

void stayOnTop(QWidget* dialog)
{
    // The present flags are kept by the OR. Qt hides a visible window when its flags are set, so
    // this belongs in the constructor, before the dialog is shown.
    dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
}

// Stops at the first match. Legs of types 3 and 7 checked against {1, 7} give true through the
// second leg; an empty order list gives false, so no notice appears.
bool hasLegOfType(const std::vector<gqservice::CCodeOrderParam>& orders, std::initializer_list<int> orderTypes)
{
    return std::any_of(orders.begin(), orders.end(), [&orderTypes](const gqservice::CCodeOrderParam& leg) {
        return std::find(orderTypes.begin(), orderTypes.end(), leg.orderType) != orderTypes.end();
    });
}

} // namespace helpnotice
} // namespace WN
