// Dialogs: the usage notices with their reminder choice, the algorithm help
// button and the arbitrage notices.
#include "../GalleryPage.h"

#include "dialogs/AlgorithmHelpButton.h"
#include "dialogs/AlgorithmHelpDialog.h"
#include "dialogs/CommonHelpDialog.h"
#include "dialogs/CustomAlgorithmHelpDialog.h"
#include "dialogs/EtfHedgeHelpDialog.h"
#include "dialogs/KvAlgorithmHelpDialog.h"
#include "dialogs/RandVolumeHelpDialog.h"
#include "dialogs/TimeIntervalHelpDialog.h"
#include "foundation/UiEventId.h"

#include "basewidget/SmallNormalButton.h"
#include "user/UserConfig.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <vector>

namespace {

enum EPageId {
    IdHelpButton = 61,
    IdResetHints = 62,
    IdAlgorithmNotice = 71,
    IdRandVolumeNotice = 72,
    IdTimeIntervalNotice = 73,
    IdKvAlgorithmNotice = 74,
    IdCustomAlgorithmNotice = 75,
    IdTryAlgorithmOrder = 81,
    IdArbitrageNotice = 91,
    IdEtfHedgeNotice = 92,
};

class CDialogsPage : public gallery::CGalleryPage
{
public:
    CDialogsPage()
    {
        buildHelpButton();
        buildNotices();
        buildArbitrageNotices();
    }

    // Opens the notices as a host would, then lets each event go on to the window.
    bool handleEvent(int id, int a, int, QString, void*) override
    {
        if (id != EventButtonClicked)
            return false;
        switch (a) {
        case IdHelpButton:
        case IdAlgorithmNotice:
            WN::CAlgorithmHelpDialog::doHelp();
            break;
        case IdRandVolumeNotice:
            WN::CRandVolumeHelpDialog::doHelp();
            break;
        case IdTimeIntervalNotice:
            WN::CTimeIntervalHelpDialog::doHelp();
            break;
        case IdKvAlgorithmNotice:
            WN::CKvAlgorithmHelpDialog::doHelp();
            break;
        case IdCustomAlgorithmNotice:
            WN::CCustomAlgorithmHelpDialog::doHelp();
            break;
        case IdArbitrageNotice:
            WN::CCommonHelpDialog::doHelp();
            break;
        case IdEtfHedgeNotice:
            WN::CEtfHedgeHelpDialog::doHelp();
            break;
        case IdTryAlgorithmOrder:
            WN::CAlgorithmHelpDialog::tryHelp(algorithmOrder());
            break;
        case IdResetHints:
            resetHints();
            break;
        default:
            break;
        }
        showFlags();
        return false;
    }

    void playDemo() override
    {
        for (QY::CSmallNormalButton* button : m_lstNoticeButtons)
            gallery::clickWidget(button);
    }

private:
    static std::vector<gqservice::CCodeOrderParam> algorithmOrder()
    {
        gqservice::CCodeOrderParam leg;
        leg.stockInfo.market = "SH";
        leg.stockInfo.stockCode = "600519";
        leg.stockInfo.instrumentName = "贵州茅台";
        leg.orderType = 1;
        leg.price = 1688.00;
        leg.volume = 4000;
        return {leg};
    }

    static void resetHints()
    {
        WN::CUserConfig* config = WN::getUserConfig();
        config->setShouldHintAlgorithm(true);
        config->setShouldHintRandVolume(true);
        config->setShouldHintTimeInterval(true);
        config->setShouldHintKvAlgorithmHelpDialog(true);
        config->setShouldHintCustomAlgorithmHelpDialog(true);
    }

    QY::CSmallNormalButton* makeButton(int id, const QString& text, QY::ENormalButtonType type, QWidget* parent)
    {
        auto* button = new QY::CSmallNormalButton(id, true, type, parent);
        button->setText(text);
        return button;
    }

    void buildHelpButton()
    {
        QWidget* area = addSection(QStringLiteral("CAlgorithmHelpButton 算法帮助按钮"),
                                   QStringLiteral("红色叹号：算法交易使用提示尚未接受；蓝色问号：用户已勾选“不再提醒”并接受。"
                                                  "按钮随用户配置的提醒标志变化；点击只向上发出 EventButtonClicked，"
                                                  "由宿主决定打开提示。"));
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("算法委托 600519 贵州茅台 买入 4000 股"), area));
        auto* help = new WN::CAlgorithmHelpButton(IdHelpButton, area);
        help->resize(help->expectedSize());
        row->addWidget(help);
        row->addStretch(1);
        column->addLayout(row);
        auto* actions = new QHBoxLayout;
        actions->addWidget(makeButton(IdTryAlgorithmOrder, QStringLiteral("下算法单（按提醒标志提示）"),
                                      QY::NormalButtonPrimary, area));
        actions->addWidget(makeButton(IdResetHints, QStringLiteral("恢复全部提醒"), QY::NormalButtonSecondary, area));
        actions->addStretch(1);
        column->addLayout(actions);
        m_pFlags = new QLabel(area);
        column->addWidget(m_pFlags);
        showFlags();
    }

    void buildNotices()
    {
        QWidget* area = addSection(QStringLiteral("使用提示"),
                                   QStringLiteral("每种提示全程只有一个窗口，每次显示时按提醒标志勾选复选框（隔时交易保持用户上次的勾选）。"
                                                  "勾选后点“接受”不再提醒，取消勾选后接受则恢复提醒；关闭窗口不改变标志。"));
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        const std::pair<int, const char*> notices[] = {
            {IdAlgorithmNotice, "算法交易使用提示"},     {IdRandVolumeNotice, "随机量交易使用提示"},
            {IdTimeIntervalNotice, "隔时交易使用提示"},  {IdKvAlgorithmNotice, "智能算法使用提示"},
            {IdCustomAlgorithmNotice, "回转算法使用提示"},
        };
        auto* row = new QHBoxLayout;
        for (const auto& notice : notices) {
            QY::CSmallNormalButton* button =
                makeButton(notice.first, QString::fromUtf8(notice.second), QY::NormalButtonSecondary, area);
            m_lstNoticeButtons.push_back(button);
            row->addWidget(button);
        }
        row->addStretch(1);
        column->addLayout(row);
    }

    void buildArbitrageNotices()
    {
        QWidget* area = addSection(QStringLiteral("套利说明"),
                                   QStringLiteral("期现套利参数与一键 ETF 套利的说明，没有按钮，也不记录选择；用标题栏的关闭按钮关闭。"));
        auto* row = new QHBoxLayout(area);
        row->setContentsMargins(0, 0, 0, 0);
        for (const auto& notice : {std::make_pair(int(IdArbitrageNotice), "套利参数提示"),
                                   std::make_pair(int(IdEtfHedgeNotice), "一键套利功能使用说明")}) {
            QY::CSmallNormalButton* button =
                makeButton(notice.first, QString::fromUtf8(notice.second), QY::NormalButtonSecondary, area);
            m_lstNoticeButtons.push_back(button);
            row->addWidget(button);
        }
        row->addStretch(1);
    }

    void showFlags()
    {
        const WN::CUserConfig* config = WN::getUserConfig();
        auto state = [](bool bHint) { return bHint ? QStringLiteral("提醒") : QStringLiteral("不再提醒"); };
        m_pFlags->setText(QStringLiteral("算法 %1 · 随机量 %2 · 隔时 %3 · 智能算法 %4 · 回转算法 %5")
                              .arg(state(config->shouldHintAlgorithm), state(config->shouldHintRandVolume),
                                   state(config->shouldHintTimeInterval),
                                   state(config->shouldHintKvAlgorithmHelpDialog),
                                   state(config->shouldHintCustomAlgorithmHelpDialog)));
    }

    QLabel* m_pFlags = nullptr;
    std::vector<QY::CSmallNormalButton*> m_lstNoticeButtons;
};

const bool s_bRegistered = gallery::registerPage(
    {60, QStringLiteral("dialogs"), QStringLiteral("对话框"), [] { return new CDialogsPage; }});

} // namespace
