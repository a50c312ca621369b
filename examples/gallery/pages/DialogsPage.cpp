// Dialogs: the usage notices with their reminder choice, the algorithm help
// button, the arbitrage notices, the price-cage and commitment letters, the
// count-down boxes, the risk disclosure and the about box with its licence
// list (the sample list under data/qtLicense of the gallery's folder).
#include "../GalleryPage.h"

#include "dialogs/AboutDialog.h"
#include "dialogs/AlgorithmHelpButton.h"
#include "dialogs/AlgorithmHelpDialog.h"
#include "dialogs/CommitletterHelpDialog.h"
#include "dialogs/CommonHelpDialog.h"
#include "dialogs/CountDownDialog.h"
#include "dialogs/CustomAlgorithmHelpDialog.h"
#include "dialogs/EtfHedgeHelpDialog.h"
#include "dialogs/KvAlgorithmHelpDialog.h"
#include "dialogs/PriceCageHelpDialog.h"
#include "dialogs/RandVolumeHelpDialog.h"
#include "dialogs/ReBootCountDownDialog.h"
#include "dialogs/RiskDisclosureDialog.h"
#include "dialogs/TimeIntervalHelpDialog.h"
#include "foundation/UiEventId.h"

#include "basewidget/SmallNormalButton.h"
#include "env/Config.h"
#include "user/UserConfig.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Offers buttons that open the dialogs and shows what came of them. The constructor builds the
// sections, giving each button one of these ids; a click comes back to handleEvent as
// EventButtonClicked with the id in a, and the switch there opens the matching dialog. Results go
// to one label and the reminder flags, read from the shared user configuration, to another. Both
// labels are made by section builders, so all builders must have run before a click is handled.
// Buttons put in the notice list are the ones the demo presses.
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
    IdPriceCage = 101,
    IdCommitmentConfigured = 102,
    IdCommitmentBuiltIn = 103,
    IdRestartBox = 111,
    IdTradingPrompt = 112,
    IdBondOrder = 121,
    IdAbout = 131,
    IdAboutFirm = 132,
    IdLicenseList = 133,
};

class CDialogsPage : public gallery::CGalleryPage
{
public:
    CDialogsPage()
    {
        // Sections are added in the order of these calls. The first one creates the flags label
        // and buildCountDowns the result label, both of which handleEvent uses without a null
        // test.
        buildHelpButton();
        buildNotices();
        buildArbitrageNotices();
        buildLetters();
        buildCountDowns();
        buildRiskDisclosure();
        buildAbout();
    }

    // Opens the notices as a host would, then lets each event go on to the window.
    bool handleEvent(int id, int a, int, QString, void*) override
    {
        // Other events are left untouched. This path and the one after the switch both return
        // false, so handling a click here does not stop it.
        if (id != EventButtonClicked)
            return false;
        switch (a) {
        // The help button only reports its click, so the page opens the same notice for it as for
        // the first notice button.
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
            // Unlike the doHelp cases, this passes an order, as a host would before sending one.
            // The section text describes the notice as depending on the reminder flag.
            WN::CAlgorithmHelpDialog::tryHelp(algorithmOrder());
            break;
        case IdResetHints:
            resetHints();
            break;
        case IdPriceCage:
            // exec() blocks until the dialog closes and its return value goes to the label. The
            // section text says the dialog deletes itself on closing, so the pointer is not kept
            // or used again.
            showResult(QStringLiteral("有效价格申报说明"), (new WN::CPriceCageHelpDialog(window()))->exec());
            break;
        case IdCommitmentConfigured:
        case IdCommitmentBuiltIn:
            // One dialog serves both buttons: the second argument is true for the letter from the
            // user configuration and false for the built-in one.
            showResult(QStringLiteral("承诺函"),
                       (new WN::CCommitletterHelpDialog(window(), a == IdCommitmentConfigured))->exec());
            break;
        case IdRestartBox:
            // By the section text, 0 means the count ran out, 1 to 3 are the buttons and 4 is the
            // link for setting the time.
            showResult(QStringLiteral("重启提醒"), restartBox());
            break;
        case IdBondOrder:
            // True means that the order may go out, false that the investor did not accept the
            // disclosure. No order is sent here; only the label changes.
            m_pResult->setText(WN::CRiskDisclosureDialog::tryRiskDisclosure(bondOrder())
                                   ? QStringLiteral("科创板可转债委托：可以发出")
                                   : QStringLiteral("科创板可转债委托：投资者未接受风险揭示，不发出"));
            break;
        case IdAbout:
            showResult(QStringLiteral("关于"), (new WN::CAboutDialog(window()))->exec());
            break;
        case IdAboutFirm:
            // The flag is set before the box is constructed and stays set while exec() blocks, so
            // it holds for the whole life of the open box. It is then put to false, which is what
            // the general box in the case above relies on.
            WN::getConfig()->setVeskClient(true);
            showResult(QStringLiteral("关于（机构版）"), (new WN::CAboutDialog(window()))->exec());
            WN::getConfig()->setVeskClient(false);
            break;
        case IdLicenseList:
            showLicenseList();
            break;
        case IdTradingPrompt:
            // The last argument is the count in seconds. By the section text, the prompt confirms
            // itself after 10 seconds and gives 0 on cancel.
            showResult(QStringLiteral("交易提示"),
                       WN::CCountDownDialog::showDialog(QString(),
                                                        QStringLiteral("600519 贵州茅台 买入 4000 股，"
                                                                       "委托价格 1688.00 元偏离最新价超过 3%，是否继续下单？"),
                                                        10));
            break;
        default:
            break;
        }
        // Runs after each button click, whichever case was taken, because a notice or the reset
        // may have changed the flags.
        showFlags();
        return false;
    }

    void playDemo() override
    {
        // Presses the buttons in the order in which the sections were built: five notices, two
        // arbitrage notices, three letters, two count-downs, the bond order and three about
        // entries, 16 in all. The help, algorithm order and reset buttons are not in the list.
        for (QY::CSmallNormalButton* button : m_lstNoticeButtons)
            gallery::clickWidget(button);
    }

private:
    // One sample leg that agrees with the caption in the help button section: 4000 shares of
    // 600519. It is returned as a vector because an order may have several legs.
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
        // These are the same five flags that showFlags prints; a new reminder has to be added in
        // both places. The caller refreshes the label afterwards.
        WN::CUserConfig* config = WN::getUserConfig();
        config->setShouldHintAlgorithm(true);
        config->setShouldHintRandVolume(true);
        config->setShouldHintTimeInterval(true);
        config->setShouldHintKvAlgorithmHelpDialog(true);
        config->setShouldHintCustomAlgorithmHelpDialog(true);
    }

    // The id given here is what handleEvent later receives as a, so a new button also needs a case
    // in the switch.
    QY::CSmallNormalButton* makeButton(int id, const QString& text, QY::ENormalButtonType type, QWidget* parent)
    {
        auto* button = new QY::CSmallNormalButton(id, true, type, parent);
        button->setText(text);
        return button;
    }

    // A row of secondary buttons, each opening a dialog; the demo clicks them all.
    QHBoxLayout* addDialogButtons(QWidget* area, std::initializer_list<std::pair<int, const char*>> buttons)
    {
        // The row has no parent yet. The caller must add it to a layout or set it on the area,
        // which then takes ownership.
        auto* row = new QHBoxLayout;
        for (const auto& entry : buttons) {
            QY::CSmallNormalButton* button =
                makeButton(entry.first, QString::fromUtf8(entry.second), QY::NormalButtonSecondary, area);
            // Keeps a plain pointer for the demo; the button is created with the area as its
            // parent.
            m_lstNoticeButtons.push_back(button);
            row->addWidget(button);
        }
        // The stretch takes up the spare width, which keeps the buttons together on the left.
        row->addStretch(1);
        return row;
    }

    // A section holding only such a row.
    void setDialogButtons(QWidget* area, std::initializer_list<std::pair<int, const char*>> buttons)
    {
        QHBoxLayout* row = addDialogButtons(area, buttons);
        // Here the row becomes the area's own layout, so the area must not have one already.
        // Sections with more content nest the row in a column instead.
        row->setContentsMargins(0, 0, 0, 0);
        area->setLayout(row);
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
        // The button reports the size it needs, and it is given that size before it goes into the
        // row.
        help->resize(help->expectedSize());
        row->addWidget(help);
        row->addStretch(1);
        column->addLayout(row);
        auto* actions = new QHBoxLayout;
        // Both buttons come straight from makeButton and not from addDialogButtons, which keeps
        // them out of the demo. Resetting the flags there would undo what the notices had set.
        actions->addWidget(makeButton(IdTryAlgorithmOrder, QStringLiteral("下算法单（按提醒标志提示）"),
                                      QY::NormalButtonPrimary, area));
        actions->addWidget(makeButton(IdResetHints, QStringLiteral("恢复全部提醒"), QY::NormalButtonSecondary, area));
        actions->addStretch(1);
        column->addLayout(actions);
        // Must exist before showFlags is called, as that writes to it without a test. The call
        // below gives the label its first text.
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
        // Captions are plain char strings that addDialogButtons converts from UTF-8. The row is
        // nested in the column, which owns it from addLayout on.
        QHBoxLayout* row = addDialogButtons(area, {{IdAlgorithmNotice, "算法交易使用提示"},
                                                   {IdRandVolumeNotice, "随机量交易使用提示"},
                                                   {IdTimeIntervalNotice, "隔时交易使用提示"},
                                                   {IdKvAlgorithmNotice, "智能算法使用提示"},
                                                   {IdCustomAlgorithmNotice, "回转算法使用提示"}});
        column->addLayout(row);
    }

    void buildArbitrageNotices()
    {
        QWidget* area = addSection(QStringLiteral("套利说明"),
                                   QStringLiteral("期现套利参数与一键 ETF 套利的说明，没有按钮，也不记录选择；用标题栏的关闭按钮关闭。"));
        setDialogButtons(area, {{IdArbitrageNotice, "套利参数提示"}, {IdEtfHedgeNotice, "一键套利功能使用说明"}});
    }

    // The restart reminder of the terminal's nightly update: three buttons and the link.
    static int restartBox()
    {
        // One style for each of the three buttons, in the order of their captions below: restart
        // now, remind later, not again today. The call receives the address of this local, which
        // lives until the call has returned.
        const QY::CCDButtonStyle styles = {
            {QY::CountDownButtonPositive, QY::CountDownButtonNegative, QY::CountDownButtonNegative}};
        // The message is passed in two parts around the number of seconds, so that the count can
        // change between them: "将在", 30, "秒后自动重启".
        return QY::CReBootCountDownDialog::getChooseResult(
            &styles, nullptr, QStringLiteral("重启提醒"), QStringLiteral("交易终端已完成升级，将在"), 30,
            QStringLiteral("秒后自动重启"), QY::CountDownReboot, true, QStringLiteral("立即重启"),
            QStringLiteral("稍后提醒"), QStringLiteral("今日不再提醒"));
    }

    void buildLetters()
    {
        WN::CUserConfig* config = WN::getUserConfig();
        // With no commitment text in the user configuration, the sample resource is loaded so that
        // the configured letter has a body to show. Text that is already there is kept, and
        // nothing is loaded over it.
        if (config->getComitmentInfo().isEmpty())
            config->loadFromFile(QString::fromLatin1(WN::CUserConfig::kSampleResource));
        QWidget* area = addSection(QStringLiteral("有效价格申报说明 · 承诺函"),
                                   QStringLiteral("由宿主自行创建，关闭后自动删除；标题栏的关闭按钮不可用，只能用按钮离开。"
                                                  "承诺函的正文取自用户配置（getComitmentInfo），或使用内置文本。"));
        setDialogButtons(area, {{IdPriceCage, "有效价格申报说明"},
                                {IdCommitmentConfigured, "承诺函（用户配置）"},
                                {IdCommitmentBuiltIn, "承诺函（内置）"}});
    }

    void buildCountDowns()
    {
        QWidget* area = addSection(QStringLiteral("倒计时提示"),
                                   QStringLiteral("重启提醒：倒计时结束返回 0，按钮返回 1-3，“点击设置重启时间”返回 4；"
                                                  "同时打开的多个提示依次错开 4 像素。交易提示：10 秒后自动确定，取消返回 0。"));
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        QHBoxLayout* row = addDialogButtons(area, {{IdRestartBox, "重启提醒"}, {IdTradingPrompt, "交易提示"}});
        column->addLayout(row);
        // The label serves the letters, disclosure and about sections too. buildLetters runs
        // earlier but only creates buttons, so the label is there by the time a click is handled.
        m_pResult = new QLabel(QStringLiteral("尚未打开"), area);
        column->addWidget(m_pResult);
    }

    // Chosen to meet the condition in the section text: a Shanghai code beginning with 118.
    // Another code, such as 600519, would not fit it.
    static std::vector<gqservice::CCodeOrderParam> bondOrder()
    {
        gqservice::CCodeOrderParam leg;
        leg.stockInfo.market = "SH";
        leg.stockInfo.stockCode = "118031";
        leg.stockInfo.instrumentName = "天23转债";
        leg.price = 126.35;
        leg.volume = 100;
        return {leg};
    }

    void buildRiskDisclosure()
    {
        QWidget* area = addSection(QStringLiteral("风险揭示书"),
                                   QStringLiteral("买入科创板可转债（上海 118 开头）前询问一次；接受后本进程不再询问，"
                                                  "并记入持久化服务（整个安装一条记录）。取消则不发出委托，下次再问。"));
        auto* row = new QHBoxLayout(area);
        row->setContentsMargins(0, 0, 0, 0);
        QY::CSmallNormalButton* button = makeButton(IdBondOrder, QStringLiteral("买入 118031 天23转债 100 张"),
                                                    QY::NormalButtonPrimary, area);
        // Added to the list by hand, because this button has the primary style and so does not
        // come from addDialogButtons.
        m_lstNoticeButtons.push_back(button);
        row->addWidget(button);
        row->addStretch(1);
    }

    void buildAbout()
    {
        QWidget* area = addSection(QStringLiteral("关于 · 版权信息"),
                                   QStringLiteral("通用版标题为“关于”加产品名，显示版权行和网址；机构版只显示产品名，"
                                                  "双击标志右下角显示版权行。链接打开 data/qtLicense 下的许可证文件，"
                                                  "“检查更新”在检查结束前不可再点。版权信息列表读取“license info.txt”（GBK）。"));
        setDialogButtons(area,
                         {{IdAbout, "关于（通用版）"}, {IdAboutFirm, "关于（机构版）"}, {IdLicenseList, "第三方模块版权信息"}});
    }

    // The licence list over an about box that is not shown, which then goes.
    void showLicenseList()
    {
        // The box is created only to be the object that the list is opened from. deleteLater
        // leaves it alive until control is back in the event loop, so it is not destroyed in the
        // middle of this click.
        auto* about = new WN::CAboutDialog(window());
        about->showCopyrightInfo();
        about->deleteLater();
        m_pResult->setText(QStringLiteral("版权信息 已关闭"));
    }

    void showResult(const QString& what, int iResult)
    {
        // The name is filled in first and the number second: "关于" with 0 reads "关于 返回 0". The name
        // must not contain a marker such as %2, or the number would land there too.
        m_pResult->setText(QStringLiteral("%1 返回 %2").arg(what).arg(iResult));
    }

    void showFlags()
    {
        const WN::CUserConfig* config = WN::getUserConfig();
        auto state = [](bool bHint) { return bHint ? QStringLiteral("提醒") : QStringLiteral("不再提醒"); };
        // The form of arg with several strings replaces all five markers in one pass, so their
        // order must match the order of the flags below.
        m_pFlags->setText(QStringLiteral("算法 %1 · 随机量 %2 · 隔时 %3 · 智能算法 %4 · 回转算法 %5")
                              .arg(state(config->shouldHintAlgorithm), state(config->shouldHintRandVolume),
                                   state(config->shouldHintTimeInterval),
                                   state(config->shouldHintKvAlgorithmHelpDialog),
                                   state(config->shouldHintCustomAlgorithmHelpDialog)));
    }

    // Set by buildHelpButton and left alone afterwards, apart from its text.
    QLabel* m_pFlags = nullptr;
    QLabel* m_pResult = nullptr;
    // Filled while the sections are built, so the order of the builders is also the order of the
    // demo.
    std::vector<QY::CSmallNormalButton*> m_lstNoticeButtons;
};

// The initializer runs during static initialization and hands over a factory; no dialog page
// exists until the lambda is called.
const bool s_bRegistered = gallery::registerPage(
    {60, QStringLiteral("dialogs"), QStringLiteral("对话框"), [] { return new CDialogsPage; }});

} // namespace
