// Log views: a trading log streamed live from a worker thread, as a host's
// order and quote callbacks would, and a wrapped risk log with a search.
#include "../GalleryPage.h"

#include "recordtables/HpfLogWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <thread>

namespace {

// Each id is handed to the constructor of its log widget, and this page does not compare them
// itself.
enum EPageId { IdTradeLog = 71, IdRiskLog = 72 };

// The text members point at string literals, so nothing here owns or frees them. They hold UTF-8,
// which is why tradeLine() decodes each one with fromUtf8.
struct STOrderEvent {
    const char* code;
    const char* name;
    const char* side;
    int volume;
    double price;
    const char* state;
};

// tradeLine() picks a row by remainder, so rows can be added or removed freely, but the table must
// keep at least one: its size is the divisor.
const STOrderEvent kOrders[] = {
    {"600000", "浦发银行", "买入", 1000, 10.52, "委托已报"},
    {"600036", "招商银行", "卖出", 500, 35.18, "部分成交"},
    {"600519", "贵州茅台", "买入", 100, 1688.00, "全部成交"},
    {"000001", "平安银行", "卖出", 2000, 11.07, "撤单成功"},
    {"300750", "宁德时代", "买入", 300, 182.35, "委托已报"},
    {"601318", "中国平安", "卖出", 800, 45.66, "全部成交"},
    {"510300", "沪深300ETF", "买入", 10000, 3.512, "部分成交"},
    {"IF2406", "沪深300股指2406", "卖出", 2, 3568.4, "委托已报"},
};

// Builds the line from seq alone, so the same number gives the same text in the live stream and in
// playDemo(). It runs on the worker thread as well as the GUI thread and reads nothing but
// constants.
QString tradeLine(int seq)
{
    // The rows repeat after eight lines: seq 9 gives 9 % 8 = 1, the 600036 row. A negative seq
    // would give a negative index, so callers count up from 0.
    const STOrderEvent& o = kOrders[seq % static_cast<int>(std::size(kOrders))];
    // Seconds since midnight, starting at 09:30:00 with three seconds a line. For seq 25 this is
    // 34200 + 75 = 34275, shown as 09:31:15.
    const int second = 9 * 3600 + 30 * 60 + seq * 3;
    // Each arg() call fills the lowest-numbered markers still left, so the calls must stay in the
    // order %1 to %11.
    return QStringLiteral("[%1:%2:%3.%4] [INFO] 委托号 A%5 %6 %7 %8 %9股 @%10 %11")
        .arg(second / 3600, 2, 10, QLatin1Char('0'))
        .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(second % 60, 2, 10, QLatin1Char('0'))
        .arg(seq * 37 % 1000, 3, 10, QLatin1Char('0'))
        .arg(20240607000 + seq)
        .arg(QString::fromUtf8(o.code), QString::fromUtf8(o.name), QString::fromUtf8(o.side))
        .arg(o.volume)
        .arg(o.price, 0, 'f', 2)
        .arg(QString::fromUtf8(o.state));
}

const char* const kRiskLines[] = {
    "[10:02:11] 风控提示：账户 880012 今日撤单次数已达上限的 80%，再撤单将受限，超过上限后当日将无法继续撤单。",
    "[10:02:15] 行情：600519 贵州茅台 五档行情延迟 1.2 秒，价格笼子校验暂以最新成交价计算。",
    "[10:03:40] 风控拒绝：委托 A20240607118 超出单笔委托上限（100 万元），已拦截，未发送到柜台。",
    "[10:05:02] 撤单回报：委托 A20240607096 撤单成功，撤单数量 500 股，释放冻结资金 17,590.00 元。",
    "[10:06:27] 风控提示：产品「稳健一号」持仓集中度 18.6%，接近 20% 的预警线，请关注。",
};

// Both logs are filled through dataCallBack(): the trade log from a worker thread, the risk log
// once while the page is built. The worker uses the page's members, so it has to be stopped before
// they go, and before the trade log is given fixed content.
class CLogViewPage : public gallery::CGalleryPage
{
public:
    CLogViewPage()
    {
        buildTradeLog();
        buildRiskLog();
        // Started last, because the worker calls m_pTradeLog without a null check.
        startStream();
    }

    // This body runs before the members are destroyed, so the worker has ended before its mutex
    // and condition variable go. A std::thread destroyed while still joinable would end the
    // program.
    ~CLogViewPage() override { stopStream(); }

    // A fixed log for the shots: the live stream stops, the views show a
    // known stretch with a selected row and a search.
    void playDemo() override
    {
        // Stopped before the clear, or a late line from the worker could land among the fixed
        // ones. Nothing starts the stream again afterwards.
        stopStream();
        m_pTradeLog->clear();
        // The stretch runs from 09:30:00.000 for seq 0 to 09:32:57.183 for seq 59.
        for (int seq = 0; seq < 60; ++seq)
            m_pTradeLog->dataCallBack(tradeLine(seq), 0);
        m_pTradeLog->getCache()->waitForJobs(10000);
        m_pRiskLog->getCache()->waitForJobs(10000);
        // The slot is looked up by name at run time, so renaming it would not fail to compile.
        // Called on the widget's own thread, it runs at once, before the click and the search
        // below.
        QMetaObject::invokeMethod(m_pTradeLog, "slotTimeout");
        QMetaObject::invokeMethod(m_pRiskLog, "slotTimeout");
        gallery::clickWidget(m_pTradeLog, QPoint(40, m_pTradeLog->height() - 30));
        m_pSearch->setText(QStringLiteral("撤单"));
        // Setting the text does not search by itself; the page searches on the button or on
        // Return.
        runSearch();
    }

private:
    void buildTradeLog()
    {
        QWidget* area = addSection(QStringLiteral("CHpfLogWidget 交易日志"),
                                   QStringLiteral("工作线程实时推送，始终跟随最新一行；向上滚动后停止跟随，回到底部（Ctrl+End）恢复。"
                                                  "单击选中一行，Ctrl+C 复制，右键菜单可全选、换行、清空。"),
                                   true);
        auto* layout = new QVBoxLayout(area);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pTradeLog = new WN::CHpfLogWidget(IdTradeLog, area);
        m_pTradeLog->setFixedSize(900, 260);
        layout->addWidget(m_pTradeLog);
        auto* bar = new QHBoxLayout;
        auto* pause = new QPushButton(QStringLiteral("暂停推送"), area);
        pause->setCheckable(true);
        // The area is the context object, so the connection ends with it.
        QObject::connect(pause, &QPushButton::toggled, area, [this, pause](bool bPaused) {
            m_bPaused = bPaused;
            pause->setText(bPaused ? QStringLiteral("继续推送") : QStringLiteral("暂停推送"));
        });
        auto* clear = new QPushButton(QStringLiteral("清空"), area);
        QObject::connect(clear, &QPushButton::clicked, m_pTradeLog, &WN::CHpfLogWidget::clear);
        bar->addWidget(pause);
        bar->addWidget(clear);
        bar->addStretch();
        layout->addLayout(bar);
    }

    void buildRiskLog()
    {
        QWidget* area = addSection(QStringLiteral("CHpfLogWidget 风控日志（自动换行）"),
                                   QStringLiteral("长行按像素宽度折行；查找会高亮所有匹配，包括被折行拆开的匹配。"));
        auto* layout = new QVBoxLayout(area);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pRiskLog = new WN::CHpfLogWidget(IdRiskLog, area);
        m_pRiskLog->setFixedSize(430, 200);
        m_pRiskLog->getCache()->setAutoLine(true);
        for (const char* line : kRiskLines)
            m_pRiskLog->dataCallBack(QString::fromUtf8(line), 1);
        layout->addWidget(m_pRiskLog);

        auto* bar = new QHBoxLayout;
        m_pSearch = new QLineEdit(area);
        m_pSearch->setPlaceholderText(QStringLiteral("查找文字"));
        auto* find = new QPushButton(QStringLiteral("查找"), area);
        m_pFound = new QLabel(area);
        QObject::connect(find, &QPushButton::clicked, area, [this] { runSearch(); });
        QObject::connect(m_pSearch, &QLineEdit::returnPressed, area, [this] { runSearch(); });
        bar->addWidget(m_pSearch);
        bar->addWidget(find);
        bar->addWidget(m_pFound, 1);
        layout->addLayout(bar);
    }

    // The button, the Return key and playDemo() all come here. An empty text is still passed to
    // findText(), but the label then stays blank instead of reporting no match.
    void runSearch()
    {
        const bool bFound = m_pRiskLog->findText(m_pSearch->text());
        m_pFound->setText(m_pSearch->text().isEmpty() ? QString()
                          : bFound                    ? QStringLiteral("已高亮匹配")
                                                      : QStringLiteral("未找到"));
    }

    // Lines come from a thread of their own, a few a second, as order
    // callbacks reach a host.
    void startStream()
    {
        m_stream = std::thread([this] {
            int seq = 0;
            std::unique_lock<std::mutex> lock(m_mutex);
            // The wait returns false after 400 ms without a stop, which lets one line out, and
            // true once m_bStop is set, which ends the loop. The flag is tested before the first
            // sleep too, so an early stop is not missed. The mutex is released only while waiting,
            // so the line is delivered with it held.
            while (!m_cvStop.wait_for(lock, std::chrono::milliseconds(400), [this] { return m_bStop; })) {
                // seq does not move on while paused, so the order numbers continue without a gap.
                if (!m_bPaused)
                    m_pTradeLog->dataCallBack(tradeLine(seq++), 0);
            }
        });
    }

    // May be called again: after playDemo() the destructor finds the thread no longer joinable and
    // skips the join. It must not run on the worker, which cannot join itself.
    void stopStream()
    {
        {
            // Setting the flag under the mutex keeps the worker from missing it between its test
            // and its sleep. The block ends before the join, because the worker needs the mutex to
            // wake up and leave.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bStop = true;
        }
        m_cvStop.notify_all();
        if (m_stream.joinable())
            m_stream.join();
    }

    WN::CHpfLogWidget* m_pTradeLog = nullptr;
    WN::CHpfLogWidget* m_pRiskLog = nullptr;
    QLineEdit* m_pSearch = nullptr;
    QLabel* m_pFound = nullptr;
    std::thread m_stream;
    std::mutex m_mutex;
    std::condition_variable m_cvStop;
    // Guarded by m_mutex and never set back to false.
    bool m_bStop = false;
    // Atomic because the GUI thread writes it without taking m_mutex while the worker reads it.
    std::atomic<bool> m_bPaused{false};
};

// The initializer is what makes the call, during static initialization; the page itself is built
// when the lambda is called.
const bool s_bLogViewRegistered = gallery::registerPage(
    {21, QStringLiteral("logview"), QStringLiteral("日志视图"), [] { return new CLogViewPage; }});

} // namespace
