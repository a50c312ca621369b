/*
 * Keeps a selector's reference quantity, its place in the cycle and the widgets in front of the
 * percentage buttons. The widgets are children of the owner, which passes its child events to
 * takeChildEvent and delivers the resulting event itself. A click on the reference button runs
 * step and then updateText, and updateText can change the reference once more. The owner has to
 * call placeLeading again after a caption change, since nothing here lays out by itself. The free
 * functions work on the lists they are given and keep no state.
 */
#include "orderentry/SelectorHead.h"

#include "foundation/UiEventId.h"
#include "orderentry/PercentageWidget.h"

#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/SmallNormalButton.h"

#include <algorithm>

namespace WN {
namespace {
const QSize kReferenceSize(40, 25);
const int kCaptionHeight = 24;
} // namespace

CSelectorHead::CSelectorHead(QWidget* owner, std::vector<int> references, int referenceButtonId, int settingButtonId)
    : m_pReferenceButton(new QY::CSmallNormalButton(referenceButtonId, true, QY::NormalButtonPrimary, owner))
    , m_pSettingButton(new QY::CPushButton(QStringLiteral("wn_img_btn_set_small"), settingButtonId, owner))
    , m_pOwner(owner)
    , m_lstCycle(std::move(references))
    , m_iReferenceButtonId(referenceButtonId)
    , m_iSettingButtonId(settingButtonId)
{
    // std::unique drops only adjacent repeats, so the sort comes first: {2, 0, 2} becomes {0, 2}.
    std::sort(m_lstCycle.begin(), m_lstCycle.end());
    m_lstCycle.erase(std::unique(m_lstCycle.begin(), m_lstCycle.end()), m_lstCycle.end());
    // The cycle is never empty after this, which the modulo in step relies on.
    if (m_lstCycle.empty())
        m_lstCycle = {0, 1, 2};
    // A cycle without 0, such as {1, 2}, leaves the index at -1, and the first step then goes to
    // 1.
    setReference(0);

    m_pReferenceButton->setText(QStringLiteral("可 用"));
    m_pReferenceButton->setFixedSize(kReferenceSize);
    m_pReferenceButton->setFocusPolicy(Qt::NoFocus);
    m_pSettingButton->setFocusPolicy(Qt::NoFocus);
    m_pSettingButton->resize(m_pSettingButton->expectedSize());
}

void CSelectorHead::setReference(int reference)
{
    m_iReference = reference;
    const auto it = std::find(m_lstCycle.cbegin(), m_lstCycle.cend(), reference);
    m_iIndex = it == m_lstCycle.cend() ? -1 : static_cast<int>(it - m_lstCycle.cbegin());
}

bool CSelectorHead::step(int tradeType)
{
    if (m_iReference == kRatio)
        return false;
    // Wraps after the last entry, and an index of -1 lands on 0, the first entry.
    m_iIndex = (m_iIndex + 1) % static_cast<int>(m_lstCycle.size());
    m_iReference = m_lstCycle[m_iIndex];
    updateText(tradeType);
    return true;
}

// Not a pure display call: it can change the reference, so read reference() after it.
void CSelectorHead::updateText(int tradeType)
{
    QY::CSmallNormalButton& button = *m_pReferenceButton;
    switch (m_iReference) {
    case 0:
        button.setText(QStringLiteral("可　用"));
        break;
    case 1:
        if (tradeType == 1 || tradeType == 8) {
            button.setText(QStringLiteral("总资产"));
        } else if (tradeType == 2 || tradeType == 64 || tradeType == 1024) {
            button.setText(QStringLiteral("权　益"));
        } else if (tradeType == 256) {
            // The net value is reference 2 of its own; the cycle keeps its place.
            button.setText(QStringLiteral("净　值"));
            // Set directly and not through setReference, which would look up a new index. In a
            // cycle {0, 1, 3} the 2 is not found, the index would become -1 and the next step
            // would return to 0 instead of going on to 3.
            m_iReference = 2;
        }
        break;
    case 2:
        button.setText(QStringLiteral("净　值"));
        break;
    case 3:
        button.setText(QStringLiteral("昨持仓"));
        break;
    case 4:
        button.setText(QStringLiteral("昨仓调"));
        break;
    case kRatio:
        button.setText(QStringLiteral("比例"));
        break;
    default:
        break;
    }
}

void CSelectorHead::setCaption(const QString& text, bool bEmptyHides)
{
    if (!m_pCaption) {
        m_pCaption = new QY::CSimpleTextWidget(text, m_pOwner);
        m_pCaption->setFixedHeight(kCaptionHeight);
        // Qt does not show a child that is added to a parent already on screen.
        m_pCaption->show();
    }
    m_pCaption->setText(text, 100000);
    if (bEmptyHides && text.isEmpty())
        m_pCaption->hide();
    // placeLeading skips the hidden button, so the caption starts where the button stood.
    m_pReferenceButton->hide();
}

// Moves only what is not hidden. With the 40 wide reference button alone, x = 0 returns 40.
int CSelectorHead::placeLeading(int x) const
{
    if (!m_pReferenceButton->isHidden()) {
        m_pReferenceButton->move(x, 0);
        x += m_pReferenceButton->width();
    }
    if (m_pCaption && !m_pCaption->isHidden()) {
        m_pCaption->move(x, 0);
        x += m_pCaption->width();
    }
    return x;
}

bool CSelectorHead::takeChildEvent(int id, int a, int b, int tradeType, int* pDeliverId, int* pDeliverA)
{
    *pDeliverId = 0;
    *pDeliverA = 0;
    if (id == EventButtonClicked) {
        // The id is compared before step runs, so other buttons do not move the cycle. While the
        // reference is the ratio, step refuses and the click is taken with nothing to deliver.
        if (a == m_iReferenceButtonId && step(tradeType)) {
            *pDeliverId = EventRateReferenceChanged;
        } else if (a == m_iSettingButtonId) {
            *pDeliverId = EventVolumeSettingsClicked;
            *pDeliverA = m_iSettingButtonId;
        }
        return true;
    }
    if (id == EventLineEditEvent95) {
        // An edit event with b = 0 is taken as well but delivers nothing.
        if (b != 0) {
            *pDeliverId = EventPresetChosen;
            *pDeliverA = a;
        }
        return true;
    }
    return false;
}

void fillFirstFreeDefaults(QVector<int>& values, int count, const QVector<int>& defaults)
{
    const auto first = values.begin();
    // A list shorter than count is filled to its own end, and entries past count are neither
    // changed nor compared.
    const auto last = first + std::clamp(count, 0, static_cast<int>(values.size()));
    for (auto it = first; it != last; ++it) {
        if (*it != 0)
            continue;
        // Entry i may choose among the first i + 1 defaults. With defaults 10, 20, 30, 50, the
        // list {0, 10, 0, 0} becomes {0, 10, 20, 30}: the first entry could only take 10, which is
        // held.
        const int candidates = std::min(static_cast<int>(it - first) + 1, static_cast<int>(defaults.size()));
        for (int j = 0; j < candidates; ++j) {
            if (std::find(first, last, defaults[j]) == last) {
                *it = defaults[j];
                break;
            }
        }
    }
}

CPercentageWidget* firstCheckedButton(const QVector<CPercentageWidget*>& buttons)
{
    const auto it = std::find_if(buttons.cbegin(), buttons.cend(),
                                 [](const CPercentageWidget* button) { return button->bIsChecked(); });
    return it == buttons.cend() ? nullptr : *it;
}

// -1 stands for no checked button, so it must not be used as a button's id.
int checkedButtonId(const QVector<CPercentageWidget*>& buttons)
{
    const CPercentageWidget* button = firstCheckedButton(buttons);
    return button ? button->getID() : -1;
}

// An id that no button has, such as -1, unchecks the whole row.
void checkButtonsWithId(const QVector<CPercentageWidget*>& buttons, int id)
{
    for (CPercentageWidget* button : buttons)
        button->setChecked(button->getID() == id);
}

void setButtonLineKeys(const QVector<CPercentageWidget*>& buttons, const QString& key)
{
    for (CPercentageWidget* button : buttons) {
        button->setLineColorKey(key);
        button->setSelectLineColorKey(key);
    }
}

} // namespace WN
