#pragma once
// What the usage notices, the arbitrage notices and the letters share: their
// content list, the scroll area over it, the separator line, the bottom row
// with the reminder box and the accept button, their single instance, and
// the letters' and count-down boxes' buttons.

#include "foundation/WnExport.h"

#include "traderstruct/CodeOrderParam.h"

#include <QString>

#include <initializer_list>
#include <vector>

class QWidget;

namespace QY {
class CCheckBox;
class CCommonDialog;
class CMediumNormalButton;
class CPushButton;
class CScrollArea;
class CWidgetList;
} // namespace QY

namespace WN {
namespace helpnotice {

// The notices' width, "wn_siz_user_algorithm_help_dialog_width".
int noticeWidth();
int sizeOf(const char* key);

// A vertical list on parent with these margins and spacing.
QY::CWidgetList* makeContentList(QWidget* parent, int left, int top, int right, int bottom, int spacing);
// A scroll area on dialog showing content on "clr_algohelp_background".
QY::CScrollArea* makeScrollArea(QY::CCommonDialog* dialog, QY::CWidgetList* content);
// The separator line "img_horizontal_seperator", across the whole list.
void addSeparator(QY::CWidgetList* list);
// A paragraph wrapped at width, of its wrapped height, centred in list: in
// the font of fontKey (empty: the base widgets' fixed font) with lineSpace
// extra pixels between its lines (0: none set).
void addParagraph(QY::CWidgetList* list, const QString& text, int width, const QString& fontKey, int lineSpace);

enum EBottomRow {
    BottomRowFixed = 0, // margins (0, 0, 0, 6), the button filling the row's fixed height
    BottomRowLoose = 1, // margins 0, the button centred, no fixed height
};
struct STBottomRow {
    QY::CCheckBox* pCheckBox;
    QY::CMediumNormalButton* pAcceptButton;
};
// The row with the reminder box (ticked with bChecked) and the accept button
// "接受" (id 102, on dialog), stretched at the end of list.
STBottomRow addBottomRow(QY::CCommonDialog* dialog, QY::CWidgetList* list, const QString& checkText, bool bChecked,
                         EBottomRow style);

// How a usage notice places its content list in its frame.
enum ENoticeLayout {
    // Algorithm: a scroll area as inner widget, list fixed at W - 20 with
    // margins (25, 20, 15, 15) and spacing 20, text width W - 60 (inside the
    // margins); W + 2bm by H - 30 + 2bm.
    NoticeScrolled = 0,
    // Random volume: the list as inner widget, margins (15, 20, 15, 15),
    // spacing 15, text width W - 30; W + 2bm by H + 2bm.
    NoticePlain = 1,
    // Time interval: as NoticePlain with the loose bottom row; W + 2bm by H + 60 + 2bm.
    NoticeLoose = 2,
    // Smart algorithm, round trip: a scroll area stretched inside (bm + 15,
    // T + bm, bm + 1, bm + 1), list fixed at W - 30 with the margins and
    // spacing of NoticePlain, text width W - 60; W + 10 + 2bm by H + 2bm.
    NoticeStretched = 3,
};
struct STNoticeParts {
    QY::CWidgetList* pContentList;
    QY::CScrollArea* pScrollArea; // null without one
    QY::CCheckBox* pCheckBox;
    QY::CMediumNormalButton* pAcceptButton;
};
// Fills the notice's content list at the text width.
using FAddContent = void (*)(QY::CWidgetList* list, int textWidth);
// Builds a usage notice on dialog: title, content list (with addContent's
// content, the separator and the bottom row, its box ticked with bChecked),
// placement and fixed size; W is noticeWidth(), H the size of heightKey.
STNoticeParts buildNotice(QY::CCommonDialog* dialog, ENoticeLayout layout, const QString& title,
                          const char* heightKey, FAddContent addContent, const QString& checkText, bool bChecked);

// scrollArea fills dialog inside (bm + 15, T + bm, bm + 1, bm + 1).
void stretchInFrame(QY::CCommonDialog* dialog, QWidget* scrollArea);

// A button with a nine-grid face of imageKey (cut at 1, 3, 1, 3), the text
// in textColorKey in every state, no keyboard focus, fixed at width x height.
QY::CPushButton* makeFaceButton(const QString& imageKey, const QString& textColorKey, int id, const QString& text,
                                int width, int height, QWidget* parent);
// The letters' OK or Cancel: a positive face, 80 x 26.
QY::CPushButton* makeLetterButton(int id, const QString& text, QWidget* parent);
// The letters' bottom row on list: margins (50, 0, 0, 5), spacing 10, the
// buttons at its right end.
void addLetterButtonRow(QY::CWidgetList* list, std::initializer_list<QWidget*> buttons);

// Adds the stay-on-top hint to the window flags the dialog has.
void stayOnTop(QWidget* dialog);

// Whether the first leg of one of these order types exists.
bool hasLegOfType(const std::vector<gqservice::CCodeOrderParam>& orders, std::initializer_list<int> orderTypes);

// The notice's one instance, made by fnCreate on first use and kept in
// rpInstance (a static pointer of the notice's source file) for the process.
template <class TDialog, class FCreate>
TDialog* noticeInstance(TDialog*& rpInstance, FCreate fnCreate)
{
    if (!rpInstance)
        rpInstance = fnCreate();
    return rpInstance;
}

} // namespace helpnotice
} // namespace WN
