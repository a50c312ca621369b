// The example host:
//   wnhost          the window on the desktop
//   wnhost --demo   shows the window, clicks through it, prints the events
//                   it receives and exits: 0 when every event arrived
#include "HostWindow.h"

#include <QApplication>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool bDemo = argc > 1 && std::strcmp(argv[1], "--demo") == 0;

    CHostWindow window;
    window.show();
    if (!bDemo)
        return app.exec();

    QApplication::processEvents();
    return window.playDemo() ? 0 : 1;
}
