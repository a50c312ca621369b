#pragma once
// What the volume and rate selectors share: the reference quantity and the
// button that names it and steps through its cycle, the settings button, the
// caption, the events their children raise, and the fill of preset lists
// left empty in the user's configuration. Also the small helpers over a row
// of percentage buttons.

#include <QString>
#include <QVector>

#include <vector>

class QWidget;

namespace QY {
class CPushButton;
class CSimpleTextWidget;
class CSmallNormalButton;
}

namespace WN {

class CPercentageWidget;

class CSelectorHead
{
public:
    static const int kRatio = 5;

    // Makes the reference button (40 x 25, "可 用") and the settings button
    // as children of owner. The cycle: the references ascending without
    // repeats, {0, 1, 2} when none are given. The reference starts at 0.
    CSelectorHead(QWidget* owner, std::vector<int> references, int referenceButtonId, int settingButtonId);

    QY::CSmallNormalButton* referenceButton() const { return m_pReferenceButton; }
    QY::CPushButton* settingButton() const { return m_pSettingButton; }
    // Null before the first setCaption.
    QY::CSimpleTextWidget* caption() const { return m_pCaption; }

    int reference() const { return m_iReference; }
    // Also finds its position in the cycle (none when it is not in it).
    void setReference(int reference);
    // The reference button's step: the next entry of the cycle (the first
    // when the reference is not in it), with its text. False, and no change,
    // while the reference is the ratio.
    bool step(int tradeType);
    // Puts the reference's text on the button. Reference 1 reads by trade
    // type: "总资产" (1, 8), "权　益" (2, 64, 1024) or "净　值" (256, which
    // also turns the reference into 2 and leaves the index where it was);
    // another trade type leaves the text as it was, and so does a reference
    // outside 0 to 5.
    void updateText(int tradeType);

    // The caption in place of the reference button, made on first use; an
    // empty text hides it for good when bEmptyHides.
    void setCaption(const QString& text, bool bEmptyHides);
    // Places the reference button and the caption, where they show, from x
    // on; returns the x after them.
    int placeLeading(int x) const;

    // What an event of the selector's children turns into: the reference
    // button steps the reference (EventRateReferenceChanged), the settings
    // button asks for the settings (EventVolumeSettingsClicked), a stepped
    // edit chooses its volume (EventPresetChosen with the edit's id). False
    // when the event is none of these; otherwise *pDeliverId is the event to
    // deliver (0 for none) with a = *pDeliverA, b 0.
    bool takeChildEvent(int id, int a, int b, int tradeType, int* pDeliverId, int* pDeliverA);

private:
    QY::CSmallNormalButton* m_pReferenceButton;
    QY::CPushButton* m_pSettingButton;
    QY::CSimpleTextWidget* m_pCaption = nullptr;
    QWidget* m_pOwner;
    std::vector<int> m_lstCycle;
    int m_iReference = 0;
    // The reference's position in the cycle, -1 when it is not in it.
    int m_iIndex = -1;
    int m_iReferenceButtonId;
    int m_iSettingButtonId;
};

// Fills the zeros among the first count values: entry i takes the first of
// defaults[0..i] that none of those values holds yet (filled ones included),
// and stays 0 when each is held.
void fillFirstFreeDefaults(QVector<int>& values, int count, const QVector<int>& defaults);

// The first checked button of a row, in the row's order, or null.
CPercentageWidget* firstCheckedButton(const QVector<CPercentageWidget*>& buttons);
// Its id, or -1.
int checkedButtonId(const QVector<CPercentageWidget*>& buttons);
// Checks exactly the buttons of that id.
void checkButtonsWithId(const QVector<CPercentageWidget*>& buttons, int id);
// The line and selected-line colour keys of every button.
void setButtonLineKeys(const QVector<CPercentageWidget*>& buttons, const QString& key);

} // namespace WN
