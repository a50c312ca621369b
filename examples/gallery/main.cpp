// The example host. Run through scripts/gallery:
//   wngallery               the window on the desktop
//   wngallery --shots DIR   every page in every theme to DIR/<page>-<theme>.png
//                           (on the offscreen platform unless one is chosen)
//   wngallery --list-pages  the page names, one a line
#include "GalleryPage.h"
#include "GalleryWindow.h"

#include "quoteclient/QuoteClient.h"
#include "utils/Singleton.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

// The market the pages show: the same walk at every start, and the same
// picture in every set of shots.
constexpr std::uint64_t kMarketSeed = 20240603;
constexpr int kShotRounds = 120;

WN::CQuoteClient* quotes()
{
    return utils::CManualSingletonT<WN::CQuoteClient>::instance();
}

} // namespace

int main(int argc, char** argv)
{
    QString shotsDir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list-pages") == 0) {
            for (const gallery::STPageInfo& page : gallery::registeredPages())
                std::printf("%s\n", page.strName.toUtf8().constData());
            return 0;
        }
        if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) {
            shotsDir = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        if (std::strncmp(argv[i], "--", 2) == 0) {
            std::fprintf(stderr, "usage: %s [--shots DIR | --list-pages] [Qt options]\n", argv[0]);
            return 2;
        }
    }
    if (!shotsDir.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    quotes()->setSeed(kMarketSeed);
    if (!shotsDir.isEmpty())
        quotes()->advance(kShotRounds);
    else
        quotes()->start();
    gallery::CGalleryWindow window;
    if (!shotsDir.isEmpty()) {
        QStringList written;
        const bool bOk = window.saveShots(shotsDir, written);
        for (const QString& file : written)
            std::printf("%s\n", file.toLocal8Bit().constData());
        return bOk ? 0 : 1;
    }
    window.show();
    const int result = app.exec();
    // No snapshot reaches the controls while they go.
    quotes()->stop();
    return result;
}
