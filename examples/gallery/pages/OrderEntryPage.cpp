// Order entry: the percentage buttons and the volume selectors, with the
// sample user's trading-volume settings.
#include "../GalleryPage.h"

#include "foundation/UiEventId.h"
#include "orderentry/PercentageWidget.h"
#include "orderentry/PercentageWidgetGroup.h"
#include "orderentry/VolumeSelectWidget.h"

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
    }

    // Acts as an order panel would, then lets each event go on to the window.
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        if (id == EventPercentageChosen && a == IdShareGroup)
            m_pShareResult->setText(QStringLiteral("按可用资金 %1 计算委托数量").arg(shareText(b)));
        else if (id == EventPresetChosen)
            showVolume();
        return gallery::CGalleryPage::handleEvent(id, a, b, text, data);
    }

    void playDemo() override
    {
        clickChild<WN::CPercentageWidget>(m_pShareGroup, 3);
        clickChild<WN::CPercentageWidget>(m_pStockVolume, 2);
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
        showVolume();
    }

    void showVolume()
    {
        m_pVolumeResult->setText(QStringLiteral("股票：预设 %1 股，输入 %2 股；期货：预设 %3 手，输入 %4 手")
                                     .arg(m_pStockVolume->getPercentRate())
                                     .arg(m_pStockVolume->increment())
                                     .arg(m_pFutureVolume->getPercentRate())
                                     .arg(m_pFutureVolume->increment()));
    }

    WN::CPercentageWidgetGroup* m_pShareGroup = nullptr;
    QLabel* m_pShareResult = nullptr;
    WN::CVolumeSelectWidget* m_pStockVolume = nullptr;
    WN::CVolumeSelectWidget* m_pFutureVolume = nullptr;
    QLabel* m_pVolumeResult = nullptr;
};

const bool s_bOrderEntryRegistered = gallery::registerPage(
    {50, QStringLiteral("orderentry"), QStringLiteral("下单控件"), [] { return new COrderEntryPage; }});

} // namespace
