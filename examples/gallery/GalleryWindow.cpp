/*
 * Builds the window from the registered pages, one scrollable tab each, over a log pane that
 * prints the events reaching the window. The tabs, the page infos and the page pointers share one
 * index, which the shot run uses to replace a page in place. For each page and theme that run sets
 * the theme, makes a new page, sizes the window, plays the demo, waits for timers, then saves the
 * window and the boxes caught on the way. Pop-ups are hidden last, so they stay out of the next
 * shot.
 */
#include "GalleryWindow.h"

#include "foundation/UiEventId.h"

#include "dialog/DialogTestHook.h"
#include "uiresource/UiResource.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace gallery {
namespace {
const int kLogHeight = 170;
// Must stay above the slowest page timer, or shots would miss its first tick.
const int kSettleMs = 600;
} // namespace

CGalleryWindow::CGalleryWindow()
    : m_pTabs(new QTabWidget)
    , m_pLog(new QPlainTextEdit)
    , m_pThemes(new QComboBox)
    , m_lstPageInfos(registeredPages())
{
    setWindowTitle(QStringLiteral("wncontrols 控件示例"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 8, 8, 8);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("主题"), central));
    // The box is filled before its signal is connected below, so this does not set a theme again.
    m_pThemes->addItems(QY::CUiResource::instance()->themeNames());
    m_pThemes->setCurrentText(QY::CUiResource::instance()->currentTheme());
    bar->addWidget(m_pThemes);
    bar->addStretch();
    auto* clear = new QPushButton(QStringLiteral("清空日志"), central);
    bar->addWidget(clear);
    layout->addLayout(bar);

    // Tabs and m_lstPages are filled in the order of m_lstPageInfos; renewPage() and saveShots()
    // rely on the three indexes matching.
    for (const STPageInfo& info : m_lstPageInfos) {
        CGalleryPage* page = info.make();
        auto* scroll = new QScrollArea;
        scroll->setWidget(page);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        m_pTabs->addTab(scroll, info.strTitle);
        m_lstPages.push_back(page);
    }

    auto* split = new QSplitter(Qt::Vertical, central);
    split->addWidget(m_pTabs);
    auto* logBox = new QWidget;
    auto* logLayout = new QVBoxLayout(logBox);
    logLayout->setContentsMargins(0, 4, 0, 0);
    logLayout->addWidget(new QLabel(QStringLiteral("事件日志（窗口收到的每个事件：编号名称、a、b、文本）"), logBox));
    m_pLog->setReadOnly(true);
    // Past 2000 lines the oldest are dropped, so a long session does not grow the log without end.
    m_pLog->setMaximumBlockCount(2000);
    m_pLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    logLayout->addWidget(m_pLog);
    split->addWidget(logBox);
    // Only the tabs stretch, so extra window height goes to the page and the log stays near
    // kLogHeight, which the sizing in saveShots() counts on.
    split->setStretchFactor(0, 1);
    split->setSizes({600, kLogHeight});
    layout->addWidget(split, 1);
    setCentralWidget(central);

    connect(clear, &QPushButton::clicked, m_pLog, &QPlainTextEdit::clear);
    // The store hands the theme's palette and font to the application.
    connect(m_pThemes, &QComboBox::currentTextChanged, this,
            [](const QString& theme) { QY::CUiResource::instance()->setTheme(theme); });
    resize(1200, 880);
}

bool CGalleryWindow::handleEvent(int id, int a, int b, QString text, void* data)
{
    const char* name = uiEventIdName(id);
    // The two-argument arg() fills %1 and %2 in one pass and the later calls take the lowest
    // number left. The event's text goes in last, so a "%1" inside it is printed as it is.
    QString line = QStringLiteral("%1  %2 (%3)  a=%4  b=%5  text=\"%6\"")
                       .arg(QTime::currentTime().toString("HH:mm:ss.zzz"),
                            *name ? QString::fromLatin1(name) : QStringLiteral("未命名事件"))
                       .arg(id)
                       .arg(a)
                       .arg(b)
                       .arg(text);
    if (data)
        line += QStringLiteral("  data=0x%1").arg(reinterpret_cast<quintptr>(data), 0, 16);
    m_pLog->appendPlainText(line);
    // The window is the last stop, so it reports each event as handled, named or not.
    return true;
}

bool CGalleryWindow::saveShots(const QString& dir, QStringList& lstWritten)
{
    if (!QDir().mkpath(dir))
        return false;
    show();
    // A box a demo opens is shown and grabbed, then dismissed.
    std::vector<QImage> boxes;
    // The hook holds a reference to boxes and is declared after it, so it is destroyed first. It
    // stays in force for the whole run and answers each box itself, so no demo waits for a user.
    const QY::CDialogTestHook::CScope hook([&boxes](QDialog* dialog, const QY::STModalRecord&) {
        dialog->adjustSize();
        dialog->show();
        QApplication::processEvents();
        boxes.push_back(dialog->grab().toImage());
        return QY::CModalAnswer::dismiss();
    });
    bool bOk = true;
    // A failed write only clears the result; the remaining shots are still made, and lstWritten
    // names just the files that were saved.
    auto save = [&](const QImage& image, const QString& name) {
        const QString file = QDir(dir).filePath(name);
        if (image.save(file))
            lstWritten << file;
        else
            bOk = false;
    };
    for (int i = 0; i < m_lstPages.size(); ++i) {
        for (const QString& theme : QY::CUiResource::instance()->themeNames()) {
            // A fresh page in each theme, so that each shot shows the same demo.
            m_pThemes->setCurrentText(theme);
            // The combo box signals only when its text changes, so the theme is also set directly
            // for the case where it is already selected.
            QY::CUiResource::instance()->setTheme(theme);
            CGalleryPage* page = renewPage(i);
            m_pTabs->setCurrentIndex(i);
            m_pLog->clear();
            // Big enough for the whole page above the log.
            const QSize need = page->sizeHint();
            // A page that needs 1132 by 500 gives a window of 1192 by 810: 60 more across, and 170
            // for the log plus 140 for the rest in height.
            resize(std::max(1100, need.width() + 60), need.height() + kLogHeight + 140);
            QApplication::processEvents();
            // Cleared just before the demo, so the box files hold only what this page opened in
            // this theme.
            boxes.clear();
            page->playDemo();
            settle();
            const QString stem = QStringLiteral("%1-%2").arg(m_lstPageInfos[i].strName, theme);
            save(grabWithPopups(), stem + QStringLiteral(".png"));
            for (size_t k = 0; k < boxes.size(); ++k)
                save(boxes[k], QStringLiteral("%1-box%2.png").arg(stem).arg(k + 1));
            hidePopups();
        }
    }
    m_pThemes->setCurrentText(QY::CUiResource::defaultTheme());
    return bOk;
}

CGalleryPage* CGalleryWindow::renewPage(int index)
{
    // The cast holds because the constructor adds nothing but scroll areas as tabs. takeWidget()
    // hands the old page back to the caller, so it must be deleted here; it is gone before its
    // successor is made.
    auto* scroll = static_cast<QScrollArea*>(m_pTabs->widget(index));
    delete scroll->takeWidget();
    CGalleryPage* page = m_lstPageInfos[index].make();
    scroll->setWidget(page);
    m_lstPages[index] = page;
    return page;
}

// Runs the event loop long enough for every page timer (the slowest ticks at
// 500 ms) to have fired once.
void CGalleryWindow::settle()
{
    // A nested loop rather than a sleep, so that timers, repaints and posted events are still
    // served during the wait.
    QEventLoop loop;
    QTimer::singleShot(kSettleMs, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace {
bool isPopup(const QWidget* w)
{
    return w->isVisible() && (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup);
}
} // namespace

// The window with the pop-ups over it (the code keyboard, tips), which are
// windows of their own.
QImage CGalleryWindow::grabWithPopups()
{
    QImage shot = grab().toImage();
    QPainter painter(&shot);
    // Grabbing the window leaves out other top-level widgets, so each is painted at its place
    // relative to this one: with the window's origin at (100, 50), a tip at (340, 250) is drawn at
    // (240, 200).
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && isPopup(w))
            painter.drawImage(mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->grab().toImage());
    return shot;
}

void CGalleryWindow::hidePopups()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && isPopup(w))
            w->hide();
}

} // namespace gallery
