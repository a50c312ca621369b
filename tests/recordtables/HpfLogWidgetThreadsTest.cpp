/*
 * Runs three producer threads against one log view while the GUI thread keeps ticking, scrolling,
 * searching, resizing and rewrapping it. When the producers are done, it waits for the cache's
 * queue, turns wrapping off and compares the stored text with what was sent. Lines from different
 * producers may mix freely, but those of one producer must stay complete and in order. The last
 * part checks that the view follows new text again.
 */
#include "LogTestSupport.h"

#include "recordtables/HpfLogWidget.h"

#include "support/Input.h"
#include "support/RecordingHost.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace wntest;

namespace {

// Carries the producer and sequence number, so a stored line can be traced back: producer 1 and
// seq 7 begin with "[00007] 线程1".
QString streamLine(int producer, int seq)
{
    return QStringLiteral("[%1] 线程%2 委托回报 %3 600519 贵州茅台 卖出 100股 @1688.00 已成")
        .arg(seq, 5, 10, QLatin1Char('0'))
        .arg(producer)
        .arg(seq);
}

// Three producer threads stream into the view while the user scrolls,
// searches, switches wrapping and resizes it (each resize rewraps on the GUI
// thread). At the end every line is there once, and the view follows.
TEST(HpfLogWidgetThreads, ProducersStreamWhileTheViewScrollsAndRewraps)
{
    constexpr int kProducers = 3;
    constexpr int kLines = 1200;
    CRecordingHost host;
    host.resize(800, 600);
    auto* view = new WN::CHpfLogWidget(3, &host);
    view->setGeometry(0, 0, 420, 300);
    showAndWait(&host);

    // Starts at the full count before a thread exists, so the GUI loop cannot end early.
    std::atomic<int> running{kProducers};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (int seq = 0; seq < kLines; seq += 2) {
                // Two lines per call, so each producer makes 600 calls.
                view->dataCallBack(streamLine(p, seq) + QLatin1Char('\n') + streamLine(p, seq + 1), p);
            }
            --running;
        });
    }
    int round = 0;
    while (running.load() > 0) {
        QMetaObject::invokeMethod(view, "slotTimeout");
        switch (round % 6) {
        case 0:
            // The width changes from round to round within 300 to 699 px: round 6 gives 618, round
            // 12 gives 536.
            view->resize(300 + (round * 53) % 400, 300);
            break;
        case 1:
            wheel(view, QPoint(40, 40), 120);
            break;
        case 2:
            key(view, Qt::Key_PageUp);
            break;
        case 3:
            view->findText(QStringLiteral("贵州茅台"));
            break;
        case 4:
            QMetaObject::invokeMethod(view, "slotAutoLine", Q_ARG(bool, true));
            break;
        default:
            key(view, Qt::Key_End, Qt::ControlModifier);
            (void)view->grab();
            break;
        }
        ++round;
    }
    // Joined before the wait, so no batch can be queued after it.
    for (std::thread& t : producers)
        t.join();
    ASSERT_TRUE(view->getCache()->waitForJobs(30000));
    // With wrapping on, the piece count would depend on the width; off, it is one piece per line,
    // 3600 in total.
    if (view->getCache()->isAutoLine())
        QMetaObject::invokeMethod(view, "slotAutoLine", Q_ARG(bool, false));
    key(view, Qt::Key_End, Qt::ControlModifier);
    QMetaObject::invokeMethod(view, "slotTimeout");

    ASSERT_EQ(view->getCache()->getDataSize(), kProducers * kLines);
    QString all;
    view->getCache()->getAllText(all);
    const QStringList lines = all.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), kProducers * kLines);
    int next[kProducers] = {};
    for (const QString& line : lines) {
        // The producer is the single digit after the two characters found, so this parsing needs
        // fewer than ten producers.
        const int p = line.mid(line.indexOf(QStringLiteral("线程")) + 2, 1).toInt();
        ASSERT_EQ(u8(line), u8(streamLine(p, next[p])));
        ++next[p];
    }
    // Following again: new text moves the view to its end.
    view->dataCallBack(QStringLiteral("收盘"), 0);
    ASSERT_TRUE(view->getCache()->waitForJobs(30000));
    QMetaObject::invokeMethod(view, "slotTimeout");
    QScrollBar* v = nullptr;
    for (QScrollBar* b : view->findChildren<QScrollBar*>())
        v = b->orientation() == Qt::Vertical ? b : v;
    ASSERT_TRUE(v);
    EXPECT_EQ(v->value(), v->maximum());
    // The extra 1 is the closing line; with 15 rows in 300 px the maximum is 3601 - 15 = 3586.
    EXPECT_EQ(v->maximum(), kProducers * kLines + 1 - v->pageStep());
}

} // namespace
