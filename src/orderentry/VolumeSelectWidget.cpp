/*
 * Lays out one row for choosing an order volume: a head with caption and settings button, preset
 * buttons and a spin edit. Presets come from the user's volume configuration for the current trade
 * type, become a map from volume to button, and are then shown and placed by the layout step, so
 * the map must be rebuilt before the row is laid out. A preset click, or a child event that the
 * head translates, leaves as a delivered event for the host. The content width found by the last
 * layout is what the size hint reports.
 */
#include "orderentry/VolumeSelectWidget.h"

#include "foundation/ShortLineEdit.h"
#include "foundation/UiEventId.h"
#include "orderentry/PercentageWidget.h"
#include "orderentry/SelectorHead.h"

#include "basewidget/IntValidator.h"
#include "basewidget/PushButton.h"
#include "user/UserConfig.h"

#include <algorithm>
#include <climits>

namespace WN {
namespace {
const int kReferenceButtonId = 8;
const int kSettingButtonId = 7;
const int kPresetCount = 6;
const int kRowHeight = 25;
const int kSettingMargin = 5;
const QSize kPresetSize(36, 24);
const QSize kEditSize(45, 24);

std::vector<int> referenceValues(const std::vector<EVolumeReference>& references)
{
    return std::vector<int>(references.cbegin(), references.cend());
}
} // namespace

// createUi has to run first, since loading the presets and laying out the row both use the buttons
// and the edit it makes. The explicit resizeLayout is needed because setRadioButtonTextByID
// returns before its own layout when the trade type has no volume setting.
CVolumeSelectWidget::CVolumeSelectWidget(QWidget* parent, const std::vector<EVolumeReference>& references,
                                         int presetOffset, int leftOffset, int editId)
    : QY::CBaseWidget(QStringLiteral("CVolumeSelectWidget"), false, parent)
    , m_pHead(new CSelectorHead(this, referenceValues(references), kReferenceButtonId, kSettingButtonId))
    , m_iPresetOffset(presetOffset - 2)
    , m_iLeftOffset(leftOffset)
    , m_iEditId(editId)
{
    createUi();
    setFocusPolicy(Qt::NoFocus);
    setRadioButtonTextByID();
    resizeLayout();
}

CVolumeSelectWidget::~CVolumeSelectWidget() = default;

void CVolumeSelectWidget::createUi()
{
    // The reference stays on record for the host; its button is not shown.
    m_pHead->referenceButton()->hide();

    for (int id = 0; id < kPresetCount; ++id) {
        auto* button = new CPercentageWidget(id, this);
        button->setFixedSize(kPresetSize);
        // No preset is known yet.
        button->hide();
        connect(button, &CPercentageWidget::sigBtnClick, this, &CVolumeSelectWidget::slotBtnClick);
        m_lstButtons.append(button);
    }

    // The edit starts at 1, the lowest value its validator accepts, so increment() has a usable
    // number before the user types.
    m_pVolumeEdit = new CShortLineEdit(m_iEditId, this);
    m_pVolumeEdit->setFixedSize(kEditSize);
    m_pVolumeEdit->setSpin(QString(), qMakePair(true, 1.0));
    m_pVolumeEdit->setInt(1);
    m_pVolumeEdit->setValidator(new QY::CIntValidator(1, INT_MAX, m_pVolumeEdit));
}

int CVolumeSelectWidget::increment() const
{
    return m_pVolumeEdit->toInt();
}

// Returns the volume behind the checked preset, not a percentage. With presets 1, 5, 10, 20, 30,
// 50 and button 2 checked it gives 10; with no button checked, or an id past the end of the list,
// it gives 0.
int CVolumeSelectWidget::getPercentRate() const
{
    const int id = getCheckedButtonID();
    return id >= 0 ? m_lstPresets.value(id, 0) : 0;
}

int CVolumeSelectWidget::getCheckedButtonID() const
{
    return checkedButtonId(m_lstButtons);
}

void CVolumeSelectWidget::setButtonCheckedByID(int id)
{
    checkButtonsWithId(m_lstButtons, id);
}

void CVolumeSelectWidget::setAllButtonUnChecked()
{
    for (CPercentageWidget* button : qAsConst(m_lstButtons))
        if (button->bIsChecked())
            button->setChecked(false);
}

void CVolumeSelectWidget::setRateReference(EVolumeReference reference)
{
    m_pHead->setReference(reference);
    updateButtonText();
}

EVolumeReference CVolumeSelectWidget::getRateReference() const
{
    return static_cast<EVolumeReference>(m_pHead->reference());
}

// The type is stored first because both the head's text and the preset lookup read it.
void CVolumeSelectWidget::setTradeType(gqservice::EKvTraderType tradeType)
{
    m_iTradeType = tradeType;
    updateButtonText();
    setRadioButtonTextByID();
}

void CVolumeSelectWidget::setBtnType(QY::ENormalButtonType type)
{
    m_pHead->referenceButton()->setNormalBtnType(type);
}

void CVolumeSelectWidget::setRateSystemType(EVolumeSystemType type)
{
    m_eSystemType = type;
}

// A new caption can change the head's width, which moves whatever stands to its right.
void CVolumeSelectWidget::setSimpleTypeText(const QString& text)
{
    m_pHead->setCaption(text, true);
    resizeLayout();
}

QY::CSimpleTextWidget* CVolumeSelectWidget::getLabel() const
{
    return m_pHead->caption();
}

void CVolumeSelectWidget::setPercentageLineColorKey(const QString& key)
{
    setButtonLineKeys(m_lstButtons, key);
}

void CVolumeSelectWidget::setSettingBtnVisible(bool bVisible)
{
    m_pHead->settingButton()->setVisible(bVisible);
}

// Reloads the presets for the current trade type. Without a volume setting for that type it
// returns early, and the previous presets, buttons and layout stay as they are.
void CVolumeSelectWidget::setRadioButtonTextByID()
{
    const CTradingVolumeConfig* config = getUserConfig()->getTradingVolumeConfig();
    if (!config->getTradeVolumeSetting(m_iTradeType, 0))
        return;
    m_lstPresets = m_iTradeType == gqservice::KvTraderStock ? config->getContants(1, 0)
                                                            : config->getContantsVolume(m_iTradeType, 0);
    // all_of is also true for an empty list, so this branch takes both a missing list and one of
    // zeros. An empty list becomes the six defaults outright; a list of zeros is passed on
    // together with its own size.
    if (std::all_of(m_lstPresets.cbegin(), m_lstPresets.cend(), [](int volume) { return volume == 0; })) {
        static const QVector<int> s_lstDefaults{1, 5, 10, 20, 30, 50};
        if (m_lstPresets.isEmpty())
            m_lstPresets = s_lstDefaults;
        else
            fillFirstFreeDefaults(m_lstPresets, m_lstPresets.size(), s_lstDefaults);
    }
    // This rebuilds the map and hides unused buttons; showing and moving the rest is left to
    // resizeLayout below, so the order matters.
    updatePercentRate();
    setFixedHeight(kRowHeight);
    resizeLayout();
}

void CVolumeSelectWidget::updateButtonText()
{
    m_pHead->updateText(m_iTradeType);
}

// Sorts the buttons into hidden ones and ones to show. Presets 20, 5, 0 put button 0 under 20 and
// button 1 under 5, while button 2 and those past the list's end are hidden.
void CVolumeSelectWidget::updatePercentRate()
{
    m_mapShownPresets.clear();
    for (CPercentageWidget* button : qAsConst(m_lstButtons)) {
        const int volume = m_lstPresets.value(button->getID(), 0);
        // A button beyond a shorter list has no volume either.
        if (volume == 0)
            button->hide();
        else
            m_mapShownPresets.insert(volume, button); // equal volumes: the later id first
    }
}

void CVolumeSelectWidget::resizeLayout()
{
    int x = m_pHead->placeLeading(m_iLeftOffset);
    // The settings button keeps its room while hidden.
    QY::CPushButton* setting = m_pHead->settingButton();
    x += kSettingMargin;
    setting->move(x, kSettingMargin);
    x += setting->width();
    x += m_iPresetOffset;
    // Placement follows the map, keyed by volume, and not the button ids. At 36 pixels wide each
    // button advances x by 35, so with six presets starting at 0 the last one begins at 175 and x
    // ends at 210.
    for (auto it = m_mapShownPresets.cbegin(); it != m_mapShownPresets.cend(); ++it) {
        CPercentageWidget* button = it.value();
        button->setText(QString::number(it.key()));
        button->show();
        button->move(x, 0);
        // Neighbours share their edge pixel.
        x += button->width() - 1;
    }
    // The extra pixel undoes the last overlap: in that example the edit starts at 211, just past
    // the last button, and a 45 pixel edit makes the content 256 wide.
    m_pVolumeEdit->move(x + 1, 0);
    const int contentWidth = m_pVolumeEdit->geometry().right() + 1;
    // updateGeometry can make the parent resize this widget, which leads back here through
    // resizeEvent. Announcing just a changed width ends that circle.
    if (contentWidth != m_iContentWidth) {
        m_iContentWidth = contentWidth;
        updateGeometry();
    }
}

QSize CVolumeSelectWidget::sizeHint() const
{
    return QSize(m_iContentWidth, kRowHeight);
}

bool CVolumeSelectWidget::nextRateReference()
{
    return m_pHead->step(m_iTradeType);
}

// Buttons are appended in id order, so the id doubles as the list index. An id outside the list
// gives null, which callers must expect.
CPercentageWidget* CVolumeSelectWidget::getPercentWidgetById(int id) const
{
    return id >= 0 && id < m_lstButtons.size() ? m_lstButtons[id] : nullptr;
}

// The button is checked before the event goes out, so a receiver that asks getPercentRate() gets
// the new choice.
void CVolumeSelectWidget::slotBtnClick(int id)
{
    checkButtonsWithId(m_lstButtons, id);
    // Last: the receiver may delete this selector.
    deliverEvent(EventPresetChosen, id, 0, QString(), nullptr);
}

bool CVolumeSelectWidget::handleEvent(int id, int a, int b, QString text, void* data)
{
    int deliverId = 0;
    int deliverA = 0;
    if (!m_pHead->takeChildEvent(id, a, b, m_iTradeType, &deliverId, &deliverA))
        return QY::CBaseWidget::handleEvent(id, a, b, std::move(text), data);
    // An id of 0 means the head consumed the event and the host has nothing to hear. After the
    // delivery no member is touched.
    if (deliverId != 0)
        deliverEvent(deliverId, deliverA, 0, QString(), nullptr);
    return true;
}

void CVolumeSelectWidget::resizeEvent(QResizeEvent* event)
{
    QY::CBaseWidget::resizeEvent(event);
    resizeLayout();
}

} // namespace WN
