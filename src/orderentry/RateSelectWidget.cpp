/*
 * Offers percentage buttons, fixed ones and up to four from the user's configuration, and answers
 * with the ratio of the checked one. Setters store their value and mostly run
 * setRadioButtonTextByID, which reads the configuration, has updatePercentRate rebuild the ratio
 * table and the map of shown ratios, and ends with the layout. A percentage button's id is its
 * index in that table, so the ids must stay 0 to 7. Percentage clicks go out as EventPresetChosen;
 * clicks on the head's two buttons arrive in handleEvent, which delivers what the head turns them
 * into.
 */
#include "orderentry/RateSelectWidget.h"

#include "foundation/SharedHelpers.h"
#include "foundation/UiEventId.h"
#include "orderentry/PercentageWidget.h"
#include "orderentry/SelectorHead.h"

#include "basewidget/PushButton.h"
#include "user/UserConfig.h"

#include <algorithm>

namespace WN {
namespace {
// Both head buttons raise the same click event and are told apart by these ids alone, so the two
// must differ.
const int kReferenceButtonId = 10;
const int kSettingButtonId = 9;
const int kConfiguredCount = 4;
const int kButtonHeight = 25;
const int kSettingMargin = 5;
// Configured ratios are whole per mille: 25 reads "2.5%" and counts as 0.025, 1000 is the whole.
const int kAllPerMille = 1000;

// The fixed ratios from left to right: id, text, ratio, width.
struct STFixedRatio {
    int id;
    const char* text;
    double ratio;
    int width;
};
// resizeLayout places the fixed buttons in this order and gives the n-th shown configured button
// the n-th width, so the table needs at least kConfiguredCount entries.
const STFixedRatio kFixedRatios[] = {
    {7, "20%", 0.2, 36},
    {6, "25%", 0.25, 37},
    {5, "30%", 0.3, 37},
    {4, "50%", 0.5, 37},
};
const int kHalfId = 4;
// The "50%" button's width: narrower under system type 1, wider for the
// credit line.
const int kHalfWidth = 37;
const int kHalfWidthSystemType1 = 35;
const int kHalfWidthCredit = 39;
// The widths of the configured buttons 0 to 3 before the layout lines them
// up under the fixed ones.
const int kConfiguredWidths[kConfiguredCount] = {37, 37, 37, 36};

std::vector<int> referenceValues(const std::vector<ERateReference>& references)
{
    return std::vector<int>(references.cbegin(), references.cend());
}

// The trade types that show the configured ratios.
bool listsConfiguredRatios(int tradeType)
{
    return tradeType == gqservice::KvTraderStock || tradeType == gqservice::KvTraderFuture ||
           tradeType == gqservice::KvTraderCredit || tradeType == gqservice::KvTraderNeeq;
}

QString ratioText(int perMille)
{
    if (perMille == kAllPerMille)
        return QStringLiteral("全部");
    return QStringLiteral("%1%").arg(perMille / 10.0, 0, 'g', -1, QLatin1Char(' '));
}
} // namespace

CRateSelectWidget::CRateSelectWidget(QWidget* parent, const std::vector<ERateReference>& references,
                                     int presetOffset, int leftOffset)
    : QY::CBaseWidget(QStringLiteral("CRateSelectWidget"), false, parent)
    , m_pHead(new CSelectorHead(this, referenceValues(references), kReferenceButtonId, kSettingButtonId))
    , m_iPresetOffset(presetOffset - 2)
    , m_iLeftOffset(leftOffset)
{
    // The buttons must exist first, because the calls below look them up by id. The closing
    // resizeLayout covers the case where setRadioButtonTextByID returns early for want of a
    // setting.
    createUi();
    setFocusPolicy(Qt::NoFocus);
    setRadioButtonTextByID();
    resizeLayout();
}

CRateSelectWidget::~CRateSelectWidget() = default;

void CRateSelectWidget::createUi()
{
    const auto addButton = [this](int id, int width, bool bDrawLine) {
        auto* button = new CPercentageWidget(id, this);
        button->setFixedSize(width, kButtonHeight);
        button->setDrawLine(bDrawLine);
        connect(button, &CPercentageWidget::sigBtnClick, this, &CRateSelectWidget::slotBtnClick);
        m_lstButtons.append(button);
        return button;
    };
    // Of the fixed buttons the first alone is told to draw its line.
    for (const STFixedRatio& fixed : kFixedRatios)
        addButton(fixed.id, fixed.width, fixed.id == kFixedRatios[0].id)->setText(QString::fromLatin1(fixed.text));

    // Hidden until setRadioButtonTextByID has a ratio to put on them.
    for (int id = 0; id < kConfiguredCount; ++id)
        addButton(id, kConfiguredWidths[id], true)->hide();
    // The fixed ratios hold before any setting is read.
    updatePercentRate();
}

// A fraction, not a percentage: 0.5 with button 4 checked. No checked button (id -1) gives 0.0.
double CRateSelectWidget::getPercentRate() const
{
    const int id = getCheckedButtonID();
    return id >= 0 ? m_lstRatios.value(id, 0.0) : 0.0;
}

// Takes a configured 1000 per mille, since the largest fixed ratio is 0.5.
bool CRateSelectWidget::isAllPercent() const
{
    return isEqual(getPercentRate(), 1.0);
}

int CRateSelectWidget::getCheckedButtonID() const
{
    return checkedButtonId(m_lstButtons);
}

void CRateSelectWidget::setButtonCheckedByID(int id)
{
    checkButtonsWithId(m_lstButtons, id);
}

void CRateSelectWidget::clearAllChecked()
{
    for (CPercentageWidget* button : qAsConst(m_lstButtons))
        button->setChecked(false);
}

void CRateSelectWidget::setRateReference(ERateReference reference)
{
    // The reference goes in before its text: under trade type 256 the text step turns reference 1
    // into 2, and getRateReference then answers 2.
    m_pHead->setReference(reference);
    updateButtonText();
    setRadioButtonTextByID();
}

ERateReference CRateSelectWidget::getRateReference() const
{
    return static_cast<ERateReference>(m_pHead->reference());
}

void CRateSelectWidget::setTradeType(gqservice::EKvTraderType tradeType)
{
    // Stored first, because the reference text and the choice between fixed and configured ratios
    // both read it.
    m_iTradeType = tradeType;
    updateButtonText();
    setRadioButtonTextByID();
}

void CRateSelectWidget::setRateSystemType(ERateSystemType type)
{
    m_eSystemType = type;
    setRadioButtonTextByID();
}

void CRateSelectWidget::setOpType(bool bOpFlag)
{
    // The flag is part of the lookup of the configured ratios, so only a change needs a new read
    // and layout.
    if (bOpFlag == m_bOpFlag)
        return;
    m_bOpFlag = bOpFlag;
    setRadioButtonTextByID();
}

void CRateSelectWidget::setBtnType(QY::ENormalButtonType type)
{
    m_pHead->referenceButton()->setNormalBtnType(type);
}

// The caption takes the reference button's place and can differ from it in width, so all that
// stands to its right is placed again.
void CRateSelectWidget::setSimpleTypeText(const QString& text)
{
    m_pHead->setCaption(text, false);
    resizeLayout();
}

// Null until setSimpleTypeText has made the caption.
QY::CSimpleTextWidget* CRateSelectWidget::getLabel() const
{
    return m_pHead->caption();
}

void CRateSelectWidget::setPercentageLineColorKey(const QString& key)
{
    setButtonLineKeys(m_lstButtons, key);
}

// The layout does not depend on this: resizeLayout places the button and counts its width even
// while it is hidden.
void CRateSelectWidget::setSettingBtnVisible(bool bVisible)
{
    m_pHead->settingButton()->setVisible(bVisible);
}

// Each of the two system types has its own switch in the setting, and no setting means one row. It
// is read anew on each call, so the answer follows the configuration.
bool CRateSelectWidget::isTwoRows() const
{
    const auto setting = getUserConfig()->getTradingVolumeConfig()->getTradeVolumeSetting(kSettingTraderTypes, 0);
    return setting && ((setting->fixedRowForType0 && m_eSystemType == RateSystemType0) ||
                       (setting->fixedRowForType1 && m_eSystemType == RateSystemType1));
}

// One row holds the configured ratios for the listed trade types and the fixed ones for the
// others. Two rows hold the fixed ratios on top and, for a listed type, the configured ones below.
void CRateSelectWidget::setRadioButtonTextByID()
{
    const CTradingVolumeConfig* config = getUserConfig()->getTradingVolumeConfig();
    // Without a setting the buttons, ratios and height stay as they are.
    if (!config->getTradeVolumeSetting(kSettingTraderTypes, 0))
        return;
    const bool bListed = listsConfiguredRatios(m_iTradeType);
    const bool bTwoRows = isTwoRows();
    for (const STFixedRatio& fixed : kFixedRatios)
        getPercentWidgetById(fixed.id)->setVisible(bTwoRows || !bListed);

    m_lstPerMille = config->getContantsRadio(kSettingTraderTypes, 0, m_bOpFlag);
    // In one row zeros are replaced, so {20, 0, 0, 0} becomes {20, 10, 30, 50}. In two rows a zero
    // stays and hides its button below.
    if (!bTwoRows) {
        static const QVector<int> s_lstDefaults{10, 20, 30, 50, 100};
        fillFirstFreeDefaults(m_lstPerMille, kConfiguredCount, s_lstDefaults);
    }
    bool bAnyShown = false;
    for (int id = 0; id < kConfiguredCount; ++id) {
        CPercentageWidget* button = getPercentWidgetById(id);
        // A button beyond a shorter list has no ratio to show.
        if (id >= m_lstPerMille.size()) {
            button->hide();
            continue;
        }
        const int perMille = m_lstPerMille[id];
        const bool bShown = (perMille != 0 || !bTwoRows) && bListed;
        button->setVisible(bShown);
        button->setText(ratioText(perMille));
        bAnyShown = bAnyShown || bShown;
    }
    // Needs the filled list, and has to come before resizeLayout, which walks the map rebuilt
    // here.
    updatePercentRate();
    // 50 high only when the second row has a button to show. sizeHint reports this height through
    // minimumHeight.
    setFixedHeight(bTwoRows && bAnyShown ? 2 * kButtonHeight : kButtonHeight);
    resizeLayout();
}

void CRateSelectWidget::updateButtonText()
{
    m_pHead->updateText(m_iTradeType);
}

void CRateSelectWidget::updatePercentRate()
{
    // One entry for each button, indexed by id. Configured ids beyond a shorter list keep 0.0.
    m_lstRatios = QVector<double>(m_lstButtons.size(), 0.0);
    for (const STFixedRatio& fixed : kFixedRatios)
        m_lstRatios[fixed.id] = fixed.ratio;
    // The map is keyed by the ratio, so the layout runs in ascending order and not by id: {20, 10,
    // 30, 50} places the ids 1, 0, 2, 3.
    m_mapShownRatios.clear();
    const int count = std::min(kConfiguredCount, static_cast<int>(m_lstPerMille.size()));
    for (int id = 0; id < count; ++id) {
        const int perMille = m_lstPerMille[id];
        // An unfilled 0 (two rows) still counts as 1%.
        m_lstRatios[id] = (perMille == 0 ? 10 : perMille) / static_cast<double>(kAllPerMille);
        m_mapShownRatios.insert(perMille, getPercentWidgetById(id)); // equal values: the later id first
    }
}

void CRateSelectWidget::resizeLayout()
{
    CPercentageWidget* half = getPercentWidgetById(kHalfId);
    // Set before anything is placed: the positions after this button and the width of the fourth
    // configured one follow from it.
    half->setFixedWidth(m_eSystemType != RateSystemType0              ? kHalfWidthSystemType1
                        : m_iTradeType == gqservice::KvTraderCredit ? kHalfWidthCredit
                                                                    : kHalfWidth);
    const bool bTwoRows = isTwoRows();

    int x = m_pHead->placeLeading(m_iLeftOffset);
    x += m_iPresetOffset;
    int rowStart = x;
    for (const STFixedRatio& fixed : kFixedRatios) {
        CPercentageWidget* button = getPercentWidgetById(fixed.id);
        // isHidden and not isVisible: before the selector itself is on screen no child is visible,
        // yet the row must already be laid out.
        if (button->isHidden())
            continue;
        button->move(x, 0);
        // Neighbours overlap by one pixel: from x = 0 the widths 36, 37, 37, 37 start at 0, 35, 71
        // and 107.
        x += button->width() - 1;
    }
    QY::CPushButton* setting = m_pHead->settingButton();
    int y = 0;
    if (bTwoRows) {
        setting->move(x + kSettingMargin, kSettingMargin);
        // The rows overlap by one pixel too, so buttons 25 high put the second row at 24.
        y = half->height() - 1;
    }
    // The configured buttons take the fixed ones' widths, so both rows line up.
    int column = 0;
    for (CPercentageWidget* button : qAsConst(m_mapShownRatios)) {
        if (button->isHidden())
            continue;
        // The column advances for shown buttons only, so a hidden one leaves no gap. At most four
        // are in the map, which keeps the index inside the table.
        button->setFixedWidth(getPercentWidgetById(kFixedRatios[column++].id)->width());
        button->move(rowStart, y);
        rowStart += button->width() - 1;
    }
    // One row: after the configured ratios, or after the fixed ones when they
    // stand alone.
    if (!bTwoRows)
        setting->move(std::max(rowStart, x) + kSettingMargin, kSettingMargin);

    // QRect::right() is the last pixel inside, hence the 1.
    const int contentWidth = setting->geometry().right() + 1;
    // A resize comes back here through resizeEvent, so a new size hint is announced only when the
    // width has changed.
    if (contentWidth != m_iContentWidth) {
        m_iContentWidth = contentWidth;
        updateGeometry();
    }
}

// Steps as a click on the reference button does, but delivers no event; the caller learns from the
// result whether the reference moved.
bool CRateSelectWidget::nextRateReference()
{
    return m_pHead->step(m_iTradeType);
}

// Null for an id that createUi gave to no button.
CPercentageWidget* CRateSelectWidget::getPercentWidgetById(int id) const
{
    const auto it = std::find_if(m_lstButtons.cbegin(), m_lstButtons.cend(),
                                 [id](const CPercentageWidget* button) { return button->getID() == id; });
    return it == m_lstButtons.cend() ? nullptr : *it;
}

QSize CRateSelectWidget::sizeHint() const
{
    return QSize(m_iContentWidth, minimumHeight() > 0 ? minimumHeight() : kButtonHeight);
}

// Keeps at most one button checked and lets a click on the checked one take the choice back.
// Clicking a checked button 5 unchecks it and delivers a = 5, b = 1; after that getPercentRate
// gives 0.0.
void CRateSelectWidget::slotBtnClick(int id)
{
    bool bTakenBack = false;
    for (CPercentageWidget* button : qAsConst(m_lstButtons)) {
        if (button->getID() != id) {
            button->setChecked(false);
            continue;
        }
        bTakenBack = button->bIsChecked();
        button->setChecked(!bTakenBack);
    }
    // Last: the receiver may delete this selector.
    deliverEvent(EventPresetChosen, id, bTakenBack ? 1 : 0, QString(), nullptr);
}

// An event the head takes ends here even when it leads to nothing to deliver. A step is complete
// before its event goes out, so a receiver asking getRateReference gets the new reference.
bool CRateSelectWidget::handleEvent(int id, int a, int b, QString text, void* data)
{
    int deliverId = 0;
    int deliverA = 0;
    if (!m_pHead->takeChildEvent(id, a, b, m_iTradeType, &deliverId, &deliverA))
        return QY::CBaseWidget::handleEvent(id, a, b, std::move(text), data);
    if (deliverId != 0)
        deliverEvent(deliverId, deliverA, 0, QString(), nullptr);
    return true;
}

void CRateSelectWidget::resizeEvent(QResizeEvent* event)
{
    QY::CBaseWidget::resizeEvent(event);
    resizeLayout();
}

} // namespace WN
