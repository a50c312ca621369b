// Widget foundations: the general-purpose buttons and indicators.
#include "../GalleryPage.h"

#include "foundation/ActButton.h"
#include "foundation/CountDownButton.h"
#include "foundation/DeleteOrEditWidget.h"
#include "foundation/ExpandButton.h"
#include "foundation/LockButton.h"
#include "foundation/TimerTipTextWidget.h"
#include "foundation/UiEventId.h"
#include "foundation/WarningTextWidget.h"

#include "basewidget/LineEdit.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/SmallNormalButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Ids of the controls on this page.
enum EPageId {
    // An id comes back as a in handleEvent, so buttons that need different handling must have
    // different values.
    IdGridExpand = 15, // as the grid quick-order panel builds it
    IdAdvancedExpand = 16,
    IdMoreConditions = 17,
    IdSendCode = 21,
    IdResend = 22,
    IdPriceLock = 31,
    IdVolumeLock = 32,
    IdSingleAct = 41,
    IdMultipleAct = 42,
    IdTipAgain = 51,
};

// The builders store the widgets that later steps need; handleEvent changes them on clicks and
// playDemo clicks some of them. The pointers do not own the widgets, which have the section areas
// as parents or ancestors.
class CFoundationPage : public gallery::CGalleryPage
{
public:
    CFoundationPage()
    {
        // Sections are added in this order. After the last call the member pointers used by
        // handleEvent are set, so it does without null tests.
        buildExpandButtons();
        buildCountDownButtons();
        buildLockButtons();
        buildActButtons();
        buildRowLinks();
        buildWarnings();
        buildTimerTip();
    }

    // Acts as a host panel would, then lets each event go on to the window.
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        // a tells which button was pressed and b its new state, 1 for expanded. The other two
        // expand buttons have no panel here, so their events only pass on.
        if (id == EventExpandToggled && a == IdAdvancedExpand)
            m_pAdvanced->setVisible(b == 1);
        else if (id == EventButtonClicked && a == IdResend)
            m_pResend->setTimeInterval(10);
        else if (id == EventButtonClicked && (a == IdSingleAct || a == IdMultipleAct))
            showActModes();
        else if (id == EventButtonClicked && a == IdTipAgain)
            m_pTip->setTipText(QStringLiteral("委托已提交，合同编号 A240618000123"), 5);
        return gallery::CGalleryPage::handleEvent(id, a, b, text, data);
    }

    void playDemo() override
    {
        // The clicks go through the ordinary event path, so the first one also reaches the branch
        // above that shows or hides the parameters. The price lock starts locked, so its click
        // releases it.
        gallery::clickWidget(m_pAdvancedButton);
        gallery::clickWidget(m_pFirstDeleteLink);
        gallery::clickWidget(m_pPriceLock);
    }

private:
    void buildExpandButtons()
    {
        QWidget* area = addSection(QStringLiteral("CExpandButton 展开按钮"),
                                   QStringLiteral("按下切换展开/收起，发出 EventExpandToggled（b=1 展开，0 收起）。"));
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        auto* row = new QHBoxLayout;
        row->addWidget(new WN::CExpandButton(IdGridExpand, QString(), area));
        row->addWidget(new QLabel(QStringLiteral("网格快速下单（无文字，编号 15）"), area));
        row->addStretch();
        column->addLayout(row);

        m_pAdvancedButton = new WN::CExpandButton(IdAdvancedExpand, QStringLiteral("高级参数"), area);
        column->addWidget(m_pAdvancedButton);
        // Starts out visible; after that its visibility follows the b of the button's events.
        m_pAdvanced = new QLabel(QStringLiteral("    止盈价 1,868.00    止损价 1,752.00    有效期 当日有效"), area);
        column->addWidget(m_pAdvanced);

        auto* more = new WN::CExpandButton(IdMoreConditions, QStringLiteral("更多委托条件"), area);
        // Starts collapsed, so that both looks of the button can be seen on the page.
        more->setExpanded(false);
        column->addWidget(more);
    }

    void buildCountDownButtons()
    {
        QWidget* area = addSection(QStringLiteral("CCountDownButton 倒计时按钮"),
                                   QStringLiteral("计时中禁用并显示剩余秒数；点击“重新发送”开始 10 秒倒计时。"));
        auto* row = new QHBoxLayout(area);
        row->setContentsMargins(0, 0, 0, 0);
        auto* sending = new WN::CCountDownButton(IdSendCode, area);
        sending->setButtonText(QStringLiteral("获取验证码"));
        // This button starts with a 60 second count. The resend button below gets no interval and
        // waits for its click.
        sending->setTimeInterval(60);
        sending->setFixedHeight(26);
        row->addWidget(sending);
        m_pResend = new WN::CCountDownButton(IdResend, area);
        m_pResend->setButtonText(QStringLiteral("重新发送"));
        m_pResend->setFixedHeight(26);
        row->addWidget(m_pResend);
        row->addStretch();
    }

    // Builds a caption, an edit and the lock that controls the edit, placed by coordinates at
    // height y. The edit and the lock share one id. Returns the lock so that the caller can keep
    // it.
    WN::CLockButton* addLockedField(QWidget* area, int y, int id, const QString& caption, const QString& value,
                                    bool bLocked)
    {
        auto* label = new QLabel(caption, area);
        label->setGeometry(0, y, 64, 24);
        auto* edit = new QY::CLineEdit(id, area);
        edit->setText(value);
        edit->setGeometry(70, y, 120, 24);
        // The lock takes a pointer to the edit, so the edit has to be made first.
        auto* lock = new WN::CLockButton(id, area, edit);
        lock->setToolTip(QStringLiteral("锁定后不可修改"));
        lock->setLocked(bLocked);
        // The lock gets no geometry here, unlike the label and the edit. This call comes after the
        // edit has its place.
        lock->moveAddress();
        return lock;
    }

    void buildLockButtons()
    {
        QWidget* area = addSection(QStringLiteral("CLockButton 锁定按钮"),
                                   QStringLiteral("锁定时禁用左侧输入框，每次切换发出 EventLockToggled。"));
        // No layout manages these children, so the area needs its size spelled out. The second
        // field ends at 30 + 24 = 54, within the 56; the edits end at 70 + 120 = 190, which leaves
        // 40 for the locks.
        area->setMinimumSize(230, 56);
        // Only this lock is kept, because the demo clicks it.
        m_pPriceLock = addLockedField(area, 0, IdPriceLock, QStringLiteral("委托价格"), QStringLiteral("1,812.50"),
                                      true);
        addLockedField(area, 30, IdVolumeLock, QStringLiteral("委托数量"), QStringLiteral("200"), true);
    }

    void buildActButtons()
    {
        QWidget* area = addSection(QStringLiteral("CActButton 单/多账户按钮"),
                                   QStringLiteral("点击在单账户与多账户之间切换，并发出 EventButtonClicked。"));
        auto* grid = new QGridLayout(area);
        grid->setContentsMargins(0, 0, 0, 0);
        // The last argument makes one button start in single-account mode and the other in
        // multiple-account mode.
        m_pSingleAct = new WN::CActButton(IdSingleAct, area, true);
        m_pMultipleAct = new WN::CActButton(IdMultipleAct, area, false);
        m_pSingleCaption = new QLabel(area);
        m_pMultipleCaption = new QLabel(area);
        grid->addWidget(m_pSingleAct, 0, 0);
        grid->addWidget(m_pSingleCaption, 0, 1);
        grid->addWidget(m_pMultipleAct, 1, 0);
        grid->addWidget(m_pMultipleCaption, 1, 1);
        grid->setColumnStretch(1, 1);
        // Both buttons and both captions must exist by now; the captions were created without text
        // and get it here.
        showActModes();
    }

    void showActModes()
    {
        // The mode is read back from the button's image key, so the page keeps no copy that could
        // differ from it. A key other than the single-account one counts as multiple accounts.
        auto caption = [](WN::CActButton* button) {
            return button->imageKey() == QLatin1String("img_single_account") ? QStringLiteral("单账户下单：华泰证券 8801")
                                                                            : QStringLiteral("多账户下单：账户组 量化一组（5 个账户）");
        };
        m_pSingleCaption->setText(caption(m_pSingleAct));
        m_pMultipleCaption->setText(caption(m_pMultipleAct));
    }

    void buildRowLinks()
    {
        QWidget* area = addSection(QStringLiteral("CDeleteOrEditWidget 行操作链接"),
                                   QStringLiteral("条件单列表的操作列；发出 EventRowDeleteClicked / EventRowEditClicked，a 为行号。"),
                                   true);
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        // Three rows and six columns: five for text and the last for the links.
        auto* table = new QTableWidget(3, 6, area);
        table->setHorizontalHeaderLabels({QStringLiteral("代码"), QStringLiteral("名称"), QStringLiteral("方向"),
                                          QStringLiteral("触发条件"), QStringLiteral("委托数量"),
                                          QStringLiteral("操作")});
        // Each list holds the texts of columns 0 to 4 in header order. The index is shared with
        // links below, so the two arrays must stay the same length.
        const QStringList rows[] = {
            {"600519", QStringLiteral("贵州茅台"), QStringLiteral("买入"), QStringLiteral("最新价 ≤ 1,800.00"), "200"},
            {"000001", QStringLiteral("平安银行"), QStringLiteral("卖出"), QStringLiteral("最新价 ≥ 11.25"), "5,000"},
            {"IF2409", QStringLiteral("沪深300股指"), QStringLiteral("买开"), QStringLiteral("最新价 ≤ 3,412.6"), "2"},
        };
        // Covers three cases: both links, only delete for the second row, only edit for the third.
        const bool links[][2] = {{true, true}, {false, true}, {true, false}}; // {edit, delete}
        const int rowHeight = 26;
        table->verticalHeader()->setDefaultSectionSize(rowHeight);
        for (int r = 0; r < 3; ++r) {
            // Stops before column 5, which gets a widget instead. The table takes ownership of the
            // items and of the cell widget.
            for (int c = 0; c < 5; ++c)
                table->setItem(r, c, new QTableWidgetItem(rows[r][c]));
            // The row number serves as the id that the link events report as a, so it would no
            // longer match if rows were moved or removed.
            auto* ops = new WN::CDeleteOrEditWidget(r, links[r][0], links[r][1], table);
            table->setCellWidget(r, 5, ops);
            // The first text link of row 0 is the one the demo clicks. value(0) gives a null
            // pointer when there is no such child, where indexing an empty list would be invalid.
            if (r == 0)
                m_pFirstDeleteLink = ops->findChildren<QY::CSimpleTextWidget*>().value(0);
        }
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        // Widths of the five text columns, 510 in all. With the minimum table width of 640, about
        // 130 remain for the links in the stretched last column.
        const int widths[] = {80, 110, 60, 170, 90};
        for (int c = 0; c < 5; ++c)
            table->setColumnWidth(c, widths[c]);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The scroll bars are off, so the height has to fit exactly: the header, 3 * 26 = 78 for
        // the rows, and the frame at top and bottom. A further row would need the 3 changed here
        // as well.
        table->setFixedHeight(table->horizontalHeader()->sizeHint().height() + 3 * rowHeight + 2 * table->frameWidth());
        table->setMinimumWidth(640);
        column->addWidget(table);
    }

    void buildWarnings()
    {
        QWidget* area = addSection(QStringLiteral("CWarningTextWidget 警示条"),
                                   QStringLiteral("红框浅红底的一行提示；空文字时仍保留一行高度。"));
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        auto* priority = new WN::CWarningTextWidget(QStringLiteral("拖动排列优先级"), area);
        priority->setFixedSize(180, 20);
        column->addWidget(priority);
        auto* funds = new WN::CWarningTextWidget(QStringLiteral("可用资金不足：可用 12,560.00，需 36,250.00"), area);
        funds->setFixedHeight(24);
        column->addWidget(funds);
        auto* empty = new WN::CWarningTextWidget(QString(), area);
        // Only the width is fixed, so the height shown is the one the widget keeps for empty text.
        empty->setFixedWidth(180);
        column->addWidget(empty);
    }

    void buildTimerTip()
    {
        QWidget* area = addSection(QStringLiteral("CTimerTipTextWidget 倒计时提示"),
                                   QStringLiteral("显示“文字(N秒后关闭)”，每秒递减，到时自动隐藏；点击按钮再次提示。"));
        auto* row = new QHBoxLayout(area);
        row->setContentsMargins(0, 0, 0, 0);
        auto* again = new QY::CSmallNormalButton(IdTipAgain, true, QY::NormalButtonSecondary, area);
        again->setText(QStringLiteral("再次提示"));
        // The size is taken after the text is set, since the room needed depends on the caption.
        again->setFixedSize(again->expectedSize());
        row->addWidget(again);
        m_pTip = new WN::CTimerTipTextWidget(area);
        row->addWidget(m_pTip);
        row->addStretch();
        // The first count of 5 seconds starts while the page is being built; the button beside it
        // brings the tip back.
        m_pTip->setTipText(QStringLiteral("委托已提交，合同编号 A240618000123"), 5);
    }

    // Toggled by handleEvent, while the button below is kept for the demo's click.
    QLabel* m_pAdvanced = nullptr;
    WN::CExpandButton* m_pAdvancedButton = nullptr;
    WN::CCountDownButton* m_pResend = nullptr;
    WN::CLockButton* m_pPriceLock = nullptr;
    WN::CActButton* m_pSingleAct = nullptr;
    WN::CActButton* m_pMultipleAct = nullptr;
    QLabel* m_pSingleCaption = nullptr;
    QLabel* m_pMultipleCaption = nullptr;
    QY::CSimpleTextWidget* m_pFirstDeleteLink = nullptr;
    WN::CTimerTipTextWidget* m_pTip = nullptr;
};

// The initializer runs during static initialization; the page is created when the lambda is
// called.
const bool s_bRegistered = gallery::registerPage(
    {10, QStringLiteral("foundation"), QStringLiteral("基础控件"), [] { return new CFoundationPage; }});

} // namespace
