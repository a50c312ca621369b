// Order entry: the percentage buttons, the volume and rate selectors and the
// time rows, with the sample user's trading-volume settings.
#include "../GalleryPage.h"

#include "foundation/UiEventId.h"
#include "orderentry/PercentageWidget.h"
#include "orderentry/PercentageWidgetGroup.h"
#include "orderentry/RateSelectWidget.h"
#include "orderentry/TimePeriodWidget.h"
#include "orderentry/VolumeSelectWidget.h"

#include "compositewidget/TimeEdit.h"

#include "user/UserConfig.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Ids of the controls on this page.
enum EPageId {
    IdShareGroup = 1,
    IdStockVolumeEdit = 11,
    IdFutureVolumeEdit = 12,
    IdCreditVolumeEdit = 13,
    IdIntervalCell = 21,
};

class COrderEntryPage : public gallery::CGalleryPage
{
public:
    COrderEntryPage()
    {
        // The terminal loads the logged-in user's settings at login.
        WN::getUserConfig()->loadFromFile(QString::fromLatin1(WN::CUserConfig::kSampleResource));
        buildShareGroup();
        buildVolumeSelectors();
        buildRateSelectors();
        buildTimeRows();
    }

    // Acts as an order panel would, then lets each event go on to the window.
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        if (id == EventPercentageChosen && a == IdShareGroup)
            m_pShareResult->setText(QStringLiteral("按可用资金 %1 计算委托数量").arg(shareText(b)));
        else if (id == EventPresetChosen)
            showChoices();
        else if (id == EventFocusNavigate)
            moveTimeFocus(data, b == 1);
        return gallery::CGalleryPage::handleEvent(id, a, b, text, data);
    }

    void playDemo() override
    {
        clickChild<WN::CPercentageWidget>(m_pShareGroup, 3);
        clickChild<WN::CPercentageWidget>(m_pStockVolume, 2);
        clickChild<WN::CPercentageWidget>(m_pBuyRate, 2);
        clickChild<WN::CPercentageWidget>(m_pSellRate, 3);
    }

private:
    template <class T>
    static void clickChild(QWidget* parent, int id)
    {
        for (T* child : parent->findChildren<T*>())
            if (child->getID() == id)
                gallery::clickWidget(child);
    }

    static QString shareText(int id)
    {
        static const char* const s_texts[] = {"10%", "20%", "30%", "50%", "全部"};
        return id >= 0 && id < 5 ? QString::fromUtf8(s_texts[id]) : QString();
    }

    void buildShareGroup()
    {
        QWidget* area = addSection(QStringLiteral("CPercentageWidgetGroup 比例按钮组"),
                                   QStringLiteral("单选；点击发出 EventPercentageChosen，获得焦点后回车、上下键与 Tab "
                                                  "发出 EventFocusNavigate。“全部”固定 48 像素，其余均分。"));
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        m_pShareGroup = new WN::CPercentageWidgetGroup(IdShareGroup, area);
        for (int id = 0; id < 4; ++id)
            m_pShareGroup->addBtn(id, shareText(id));
        m_pShareGroup->addBtn(4, shareText(4), 48);
        m_pShareGroup->setFixedSize(240, 24);
        m_pShareGroup->setButtonCheckedByID(1);
        column->addWidget(m_pShareGroup);
        m_pShareResult = new QLabel(QStringLiteral("按可用资金 20% 计算委托数量"), area);
        column->addWidget(m_pShareResult);
    }

    void buildVolumeSelectors()
    {
        QWidget* area = addSection(QStringLiteral("CVolumeSelectWidget 数量选择"),
                                   QStringLiteral("预设数量取自用户的交易数量设置并按大小排列，0 不显示；右侧输入框可手动调整。"
                                                  "点击预设或微调发出 EventPresetChosen，设置按钮发出 "
                                                  "EventVolumeSettingsClicked。"),
                                   true);
        auto* form = new QFormLayout(area);
        form->setContentsMargins(0, 0, 0, 0);
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->setHorizontalSpacing(12);

        m_pStockVolume = new WN::CVolumeSelectWidget(area, {}, 8, 0, IdStockVolumeEdit);
        m_pStockVolume->setTradeType(gqservice::KvTraderStock);
        form->addRow(QStringLiteral("股票（股）"), m_pStockVolume);

        m_pFutureVolume = new WN::CVolumeSelectWidget(area, {}, 8, 0, IdFutureVolumeEdit);
        m_pFutureVolume->setButtonCheckedByID(2);
        form->addRow(QStringLiteral("期货（手）"), m_pFutureVolume);

        auto* credit = new WN::CVolumeSelectWidget(area, {}, 8, 0, IdCreditVolumeEdit);
        credit->setTradeType(gqservice::KvTraderCredit);
        credit->setSimpleTypeText(QStringLiteral("融资买入"));
        form->addRow(QStringLiteral("信用（含 0 的设置）"), credit);

        m_pVolumeResult = new QLabel(area);
        form->addRow(QString(), m_pVolumeResult);
        showVolumes();
    }

    void buildRateSelectors()
    {
        QWidget* area = addSection(QStringLiteral("CRateSelectWidget 比例选择"),
                                   QStringLiteral("比例取自交易数量设置（千分比，1000 为“全部”）；系统类型 1 的设置打开固定行"
                                                  "20%/25%/30%/50%。再次点击已选比例取消选择（EventPresetChosen 的 b=1）；"
                                                  "左侧按钮切换参考量。"),
                                   true);
        auto* form = new QFormLayout(area);
        form->setContentsMargins(0, 0, 0, 0);
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->setHorizontalSpacing(12);

        m_pBuyRate = new WN::CRateSelectWidget(area, {WN::RateReferenceAvailable, WN::RateReferenceTotal});
        m_pBuyRate->setTradeType(gqservice::KvTraderStock);
        form->addRow(QStringLiteral("买入（单行）"), m_pBuyRate);

        m_pSellRate = new WN::CRateSelectWidget(area, {WN::RateReferenceYesterdayPosition,
                                                       WN::RateReferenceAdjustedPosition});
        m_pSellRate->setTradeType(gqservice::KvTraderStock);
        m_pSellRate->setOpType(false);
        m_pSellRate->setRateSystemType(WN::RateSystemType1);
        m_pSellRate->setRateReference(WN::RateReferenceYesterdayPosition);
        form->addRow(QStringLiteral("卖出（两行）"), m_pSellRate);

        auto* options = new WN::CRateSelectWidget(area);
        options->setTradeType(gqservice::KvTraderStockOption);
        options->setSimpleTypeText(QStringLiteral("期权"));
        form->addRow(QStringLiteral("仅固定比例"), options);

        m_pRateResult = new QLabel(area);
        form->addRow(QString(), m_pRateResult);
        showRates();
    }

    void buildTimeRows()
    {
        QWidget* area = addSection(QStringLiteral("CTimePeriodWidget 时间段与间隔"),
                                   QStringLiteral("时间框内左右键逐段移动，在两端、回车与 Tab 时发出 EventFocusNavigate，"
                                                  "由本页把焦点移到下一个时间框；间隔可选秒或分。"),
                                   true);
        auto* form = new QFormLayout(area);
        form->setContentsMargins(0, 0, 0, 0);
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->setHorizontalSpacing(12);

        m_pPeriod = new WN::CTimePeriodWidget(QStringLiteral("执行时段"), QStringLiteral("~"), area);
        m_pPeriod->addEdit(WN::CTimePeriodWidget::StartTimeEdit, QStringLiteral("09:30:00"));
        m_pPeriod->addEdit(WN::CTimePeriodWidget::EndTimeEdit, QStringLiteral("14:57:00"));
        m_pPeriod->setFixedSize(300, 24);
        form->addRow(QStringLiteral("时间段"), m_pPeriod);

        auto* interval = new WN::CTimePeriodWidget(QStringLiteral("委托间隔"), QString(), area);
        interval->addParamterCell(IdIntervalCell, QStringLiteral("委托间隔"), {QStringLiteral("秒"), QStringLiteral("分")},
                                  1, 3600, 1, 30, 160);
        interval->setTimeRange(true);
        interval->setFixedSize(300, 24);
        form->addRow(QStringLiteral("间隔"), interval);
    }

    // As an order panel does: the start time hands on to the end time and back.
    void moveTimeFocus(void* sender, bool bForward)
    {
        QY::CTimeEdit* start = m_pPeriod->getStartTimeWidget();
        QY::CTimeEdit* end = m_pPeriod->getEndTimeWidget();
        if (sender == static_cast<void*>(start) && bForward && end)
            end->setFocus(Qt::TabFocusReason);
        else if (sender == static_cast<void*>(end) && !bForward && start)
            start->setFocus(Qt::BacktabFocusReason);
    }

    void showChoices()
    {
        showVolumes();
        showRates();
    }

    void showVolumes()
    {
        m_pVolumeResult->setText(QStringLiteral("股票：预设 %1 股，输入 %2 股；期货：预设 %3 手，输入 %4 手")
                                     .arg(m_pStockVolume->getPercentRate())
                                     .arg(m_pStockVolume->increment())
                                     .arg(m_pFutureVolume->getPercentRate())
                                     .arg(m_pFutureVolume->increment()));
    }

    void showRates()
    {
        m_pRateResult->setText(QStringLiteral("买入比例 %1；卖出比例 %2%3")
                                   .arg(m_pBuyRate->getPercentRate())
                                   .arg(m_pSellRate->getPercentRate())
                                   .arg(m_pSellRate->isAllPercent() ? QStringLiteral("（全部）") : QString()));
    }

    WN::CPercentageWidgetGroup* m_pShareGroup = nullptr;
    QLabel* m_pShareResult = nullptr;
    WN::CVolumeSelectWidget* m_pStockVolume = nullptr;
    WN::CVolumeSelectWidget* m_pFutureVolume = nullptr;
    QLabel* m_pVolumeResult = nullptr;
    WN::CRateSelectWidget* m_pBuyRate = nullptr;
    WN::CRateSelectWidget* m_pSellRate = nullptr;
    QLabel* m_pRateResult = nullptr;
    WN::CTimePeriodWidget* m_pPeriod = nullptr;
};

const bool s_bOrderEntryRegistered = gallery::registerPage(
    {50, QStringLiteral("orderentry"), QStringLiteral("下单控件"), [] { return new COrderEntryPage; }});

} // namespace
