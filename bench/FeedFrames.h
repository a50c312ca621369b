#pragma once
// The GUI thread's time per frame while the quote client's feed plays: for
// the benchmarks of controls that live on a feed (the T-board, the quote
// panels).

#include "ThreadCpuTime.h"

#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/QuoteClient.h"
#include "utils/Singleton.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace wnbench {

struct STFrames {
    double dMeanMs = 0;
    double dWorstMs = 0;
};

// A new singleton quote client on the singleton exchange client, playing
// rate rounds a second once started.
inline void freshQuotes(double rate)
{
    utils::CManualSingletonT<WN::CQuoteClient>::reset();
    auto* quotes = new WN::CQuoteClient(utils::CManualSingletonT<WN::CExchangeClient>::instance());
    quotes->setRate(rate);
    utils::CManualSingletonT<WN::CQuoteClient>::setInstance(quotes);
}

// Runs the GUI loop for runMs with the singleton client's feed playing:
// frame() every frameMs; the GUI thread's CPU time between two frames (the
// frame, the timers, the queued calls and the paints) is one frame's, counted
// from warmUpMs on.
inline STFrames measureFeedFrames(int frameMs, int runMs, int warmUpMs, const std::function<void()>& frame)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    std::vector<double> times;
    qint64 last = threadCpuNs();
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    frames.setInterval(frameMs);
    QObject::connect(&frames, &QTimer::timeout, [&] {
        frame();
        const qint64 now = threadCpuNs();
        if (clock.elapsed() > warmUpMs)
            times.push_back((now - last) / 1e6);
        last = now;
        if (clock.elapsed() > runMs)
            loop.quit();
    });
    frames.start();
    utils::CManualSingletonT<WN::CQuoteClient>::instance()->start();
    loop.exec();
    utils::CManualSingletonT<WN::CQuoteClient>::instance()->stop();
    STFrames result;
    for (const double t : times) {
        result.dMeanMs += t;
        result.dWorstMs = std::max(result.dWorstMs, t);
    }
    if (!times.empty())
        result.dMeanMs /= times.size();
    return result;
}

} // namespace wnbench
