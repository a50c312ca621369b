#include "GalleryWindow.h"

#include "foundation/UiEventId.h"

#include "uiresource/UiResource.h"
#include "uiresource/UiResourceChangeHandler.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gallery {
namespace {
const int kLogHeight = 170;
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
    m_pThemes->addItems(QY::CUiResource::instance()->themeNames());
    m_pThemes->setCurrentText(QY::CUiResource::instance()->currentTheme());
    bar->addWidget(m_pThemes);
    bar->addStretch();
    auto* clear = new QPushButton(QStringLiteral("清空日志"), central);
    bar->addWidget(clear);
    layout->addLayout(bar);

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
    m_pLog->setMaximumBlockCount(2000);
    m_pLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    logLayout->addWidget(m_pLog);
    split->addWidget(logBox);
    split->setStretchFactor(0, 1);
    split->setSizes({600, kLogHeight});
    layout->addWidget(split, 1);
    setCentralWidget(central);

    connect(clear, &QPushButton::clicked, m_pLog, &QPlainTextEdit::clear);
    connect(m_pThemes, &QComboBox::currentTextChanged, this, [this](const QString& theme) { switchTheme(theme); });
    applyPalette();
    resize(1200, 880);
}

bool CGalleryWindow::handleEvent(int id, int a, int b, QString text, void* data)
{
    const char* name = uiEventIdName(id);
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
    return true;
}

void CGalleryWindow::switchTheme(const QString& theme)
{
    QY::CUiResource::instance()->setTheme(theme);
    applyPalette();
    // The palette follows the theme only now: controls whose style sheets
    // leave a colour to the palette (the account tree's item text) build
    // their sheets again over it.
    QY::CUiResourceChangeHandler::notifyThemeChanged();
}

void CGalleryWindow::applyPalette()
{
    QY::CUiResource* store = QY::CUiResource::instance();
    const QColor back = *store->getColor(QStringLiteral("clr_graph_back"));
    const QColor text = *store->getColor(QStringLiteral("clr_text_default"));
    const bool bDark = back.lightness() < 128;
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, bDark ? back.lighter(115) : QColor("#F3F5F8"));
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::AlternateBase, bDark ? back.lighter(125) : QColor("#F7F9FC"));
    palette.setColor(QPalette::Button, bDark ? back.lighter(135) : QColor("#F7F8FA"));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    palette.setColor(QPalette::PlaceholderText, bDark ? text.darker(140) : text.lighter(180));
    palette.setColor(QPalette::Mid, bDark ? back.lighter(180) : QColor("#D5DAE1"));
    palette.setColor(QPalette::Dark, bDark ? back.lighter(200) : QColor("#C2C8D0"));
    const QColor muted = bDark ? text.darker(170) : text.lighter(250);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, muted);
    palette.setColor(QPalette::Disabled, QPalette::Base, bDark ? back.lighter(120) : QColor("#F0F1F3"));
    QApplication::setPalette(palette);
    QApplication::setFont(*store->getFont(QStringLiteral("fnt_default_normal")));
    for (CGalleryPage* page : m_lstPages) {
        page->setAutoFillBackground(true);
        page->setBackgroundRole(QPalette::Base);
    }
}

bool CGalleryWindow::saveShots(const QString& dir, QStringList& lstWritten)
{
    if (!QDir().mkpath(dir))
        return false;
    show();
    bool bOk = true;
    const QStringList themes = QY::CUiResource::instance()->themeNames();
    for (int i = 0; i < m_lstPages.size(); ++i) {
        m_pTabs->setCurrentIndex(i);
        m_pLog->clear();
        QApplication::processEvents();
        m_lstPages[i]->playDemo();
        // Big enough for the whole page above the log.
        const QSize need = m_lstPages[i]->sizeHint();
        resize(std::max(1100, need.width() + 60), need.height() + kLogHeight + 140);
        for (const QString& theme : themes) {
            m_pThemes->setCurrentText(theme);
            switchTheme(theme);
            QApplication::processEvents();
            const QString file = QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(m_lstPageInfos[i].strName, theme));
            if (grab().save(file))
                lstWritten << file;
            else
                bOk = false;
        }
    }
    switchTheme(QY::CUiResource::defaultTheme());
    return bOk;
}

} // namespace gallery
