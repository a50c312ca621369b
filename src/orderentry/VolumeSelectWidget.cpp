#include "orderentry/VolumeSelectWidget.h"

#include "foundation/ShortLineEdit.h"
#include "foundation/UiEventId.h"
#include "orderentry/PercentageWidget.h"
#include "orderentry/SelectorReference.h"

#include "basewidget/IntValidator.h"
#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "user/UserConfig.h"

#include <algorithm>
#include <climits>

namespace WN {
namespace {
const int kReferenceButtonId = 8;
const int kSettingButtonId = 7;
const int kPresetCount = 6;
const int kRowHeight = 25;
const int kCaptionHeight = 24;
const int kSettingMargin = 5;
const QSize kPresetSize(36, 24);
const QSize kEditSize(45, 24);
const QSize kReferenceSize(40, 25);

std::vector<int> referenceValues(const std::vector<EVolumeReference>& references)
{
    return std::vector<int>(references.cbegin(), references.cend());
}
} // namespace

CVolumeSelectWidget::CVolumeSelectWidget(QWidget* parent, const std::vector<EVolumeReference>& references,
                                         int presetOffset, int leftOffset, int editId)
    : QY::CBaseWidget(QStringLiteral("CVolumeSelectWidget"), false, parent)
    , m_pReference(new CSelectorReference(referenceValues(references)))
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
    m_pReferenceButton = new QY::CSmallNormalButton(kReferenceButtonId, true, QY::NormalButtonPrimary, this);
    m_pReferenceButton->setText(QStringLiteral("可 用"));
    m_pReferenceButton->setFixedSize(kReferenceSize);
    m_pReferenceButton->setFocusPolicy(Qt::NoFocus);
    m_pReferenceButton->hide();

    m_pSettingButton = new QY::CPushButton(QStringLiteral("wn_img_btn_set_small"), kSettingButtonId, this);
    m_pSettingButton->setFocusPolicy(Qt::NoFocus);
    m_pSettingButton->resize(m_pSettingButton->expectedSize());
    m_pSettingButton->move(kSettingMargin, kSettingMargin);

    for (int id = 0; id < kPresetCount; ++id) {
        auto* button = new CPercentageWidget(id, this);
        button->setFixedSize(kPresetSize);
        // No preset is known yet.
        button->hide();
        connect(button, &CPercentageWidget::sigBtnClick, this, &CVolumeSelectWidget::slotBtnClick);
        m_lstButtons.append(button);
    }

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

int CVolumeSelectWidget::getPercentRate() const
{
    const int id = getCheckedButtonID();
    return id >= 0 ? m_lstPresets.value(id, 0) : 0;
}

int CVolumeSelectWidget::getCheckedButtonID() const
{
    for (const CPercentageWidget* button : m_lstButtons)
        if (button->bIsChecked())
            return button->getID();
    return -1;
}

void CVolumeSelectWidget::setButtonCheckedByID(int id)
{
    for (CPercentageWidget* button : qAsConst(m_lstButtons))
        button->setChecked(button->getID() == id);
}

void CVolumeSelectWidget::setAllButtonUnChecked()
{
    for (CPercentageWidget* button : qAsConst(m_lstButtons))
        if (button->bIsChecked())
            button->setChecked(false);
}

void CVolumeSelectWidget::setRateReference(EVolumeReference reference)
{
    m_pReference->setReference(reference);
    updateButtonText();
}

EVolumeReference CVolumeSelectWidget::getRateReference() const
{
    return static_cast<EVolumeReference>(m_pReference->reference());
}

void CVolumeSelectWidget::setTradeType(gqservice::EKvTraderType tradeType)
{
    m_iTradeType = tradeType;
    updateButtonText();
    setRadioButtonTextByID();
}

void CVolumeSelectWidget::setBtnType(QY::ENormalButtonType type)
{
    m_pReferenceButton->setNormalBtnType(type);
}

void CVolumeSelectWidget::setRateSystemType(EVolumeSystemType type)
{
    m_eSystemType = type;
}

void CVolumeSelectWidget::setSimpleTypeText(const QString& text)
{
    if (!m_pCaption) {
        m_pCaption = new QY::CSimpleTextWidget(text, this);
        m_pCaption->setFixedHeight(kCaptionHeight);
        m_pCaption->show();
    }
    m_pCaption->setText(text, 100000);
    if (text.isEmpty())
        m_pCaption->hide();
    m_pReferenceButton->hide();
    resizeLayout();
}

void CVolumeSelectWidget::setPercentageLineColorKey(const QString& key)
{
    for (CPercentageWidget* button : qAsConst(m_lstButtons)) {
        button->setLineColorKey(key);
        button->setSelectLineColorKey(key);
    }
}

void CVolumeSelectWidget::setSettingBtnVisible(bool bVisible)
{
    m_pSettingButton->setVisible(bVisible);
}

void CVolumeSelectWidget::setRadioButtonTextByID()
{
    const CTradingVolumeConfig* config = getUserConfig()->getTradingVolumeConfig();
    if (!config->getTradeVolumeSetting(m_iTradeType, 0))
        return;
    m_lstPresets = m_iTradeType == gqservice::KvTraderStock ? config->getContants(1, 0)
                                                            : config->getContantsVolume(m_iTradeType, 0);
    if (std::all_of(m_lstPresets.cbegin(), m_lstPresets.cend(), [](int volume) { return volume == 0; })) {
        static const QVector<int> s_lstDefaults{1, 5, 10, 20, 30, 50};
        if (m_lstPresets.isEmpty())
            m_lstPresets = s_lstDefaults;
        else
            fillFirstFreeDefaults(m_lstPresets, m_lstPresets.size(), s_lstDefaults);
    }
    updatePercentRate();
    setFixedHeight(kRowHeight);
    resizeLayout();
}

void CVolumeSelectWidget::updateButtonText()
{
    m_pReference->applyText(*m_pReferenceButton, m_iTradeType);
}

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
    int x = m_iLeftOffset;
    if (!m_pReferenceButton->isHidden()) {
        m_pReferenceButton->move(x, 0);
        x += m_pReferenceButton->width();
    }
    if (m_pCaption && !m_pCaption->isHidden()) {
        m_pCaption->move(x, 0);
        x += m_pCaption->width();
    }
    x += kSettingMargin;
    m_pSettingButton->move(x, kSettingMargin);
    x += m_pSettingButton->width();
    x += m_iPresetOffset;
    for (auto it = m_mapShownPresets.cbegin(); it != m_mapShownPresets.cend(); ++it) {
        CPercentageWidget* button = it.value();
        button->setText(QString::number(it.key()));
        button->show();
        button->move(x, 0);
        // Neighbours share their edge pixel.
        x += button->width() - 1;
    }
    m_pVolumeEdit->move(x + 1, 0);
    const int contentWidth = m_pVolumeEdit->geometry().right() + 1;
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
    if (!m_pReference->step())
        return false;
    updateButtonText();
    return true;
}

CPercentageWidget* CVolumeSelectWidget::getPercentWidgetById(int id) const
{
    return id >= 0 && id < m_lstButtons.size() ? m_lstButtons[id] : nullptr;
}

void CVolumeSelectWidget::slotBtnClick(int id)
{
    for (CPercentageWidget* button : qAsConst(m_lstButtons))
        button->setChecked(button->getID() == id);
    // Last: the receiver may delete this selector.
    deliverEvent(EventPresetChosen, id, 0, QString(), nullptr);
}

bool CVolumeSelectWidget::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id == EventButtonClicked) {
        if (a == kReferenceButtonId) {
            if (nextRateReference())
                deliverEvent(EventRateReferenceChanged, 0, 0, QString(), nullptr);
        } else if (a == kSettingButtonId) {
            deliverEvent(EventVolumeSettingsClicked, kSettingButtonId, 0, QString(), nullptr);
        }
        return true;
    }
    if (id == EventLineEditEvent95) {
        if (b != 0)
            deliverEvent(EventPresetChosen, a, 0, QString(), nullptr);
        return true;
    }
    return QY::CBaseWidget::handleEvent(id, a, b, std::move(text), data);
}

void CVolumeSelectWidget::resizeEvent(QResizeEvent* event)
{
    QY::CBaseWidget::resizeEvent(event);
    resizeLayout();
}

} // namespace WN
