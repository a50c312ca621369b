#include "dialogs/AboutDialog.h"

#include "dialogs/AboutCopyrightInfoDialog.h"
#include "foundation/UiEventId.h"

#include "basewidget/MediumNormalButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "commonhelper/AppInfo.h"
#include "commonhelper/StringConvert.h"
#include "env/Config.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "uiresource/UiResource.h"
#include "uiutility/DesktopOpener.h"
#include "update/UpdateManager.h"
#include "utils/Singleton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace WN {
namespace {

// The dialog's content below the title bar: 600 wide, 230 high.
constexpr int kContentWidth = 600;
constexpr int kContentHeight = 230;
// The square at the logo's bottom right that shows the rights line.
constexpr int kRightsSquare = 50;
const char kUpdateText[] = "检查更新";
const char kUpdatingText[] = "检查更新中...";
const char kNoticesFile[] = "thirdpartylegalnotices.txt";

// The label starts with a single blank; a line that createUI gives no text therefore shows nothing
// readable.
QLabel* makeLine(QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral(" "), parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Both arguments go into one arg() call, which replaces them together: a "%2F" inside target is
// not mistaken for the second placeholder, as it would be with chained calls. Escaping keeps
// quotes and angle brackets from breaking the tag.
QString anchor(const QString& target, const QString& text)
{
    return QStringLiteral("<a href = \"%1\">%2</a>").arg(target.toHtmlEscaped(), text.toHtmlEscaped());
}

// Decides the title prefix, the logo, whether the rights line and web link start visible, and
// whether the logo reacts to double clicks.
bool isFirmEdition()
{
    return getConfig()->isVeskClient();
}

} // namespace

CAboutDialog::CAboutDialog(QWidget* parent)
    : QY::CCommonDialog(parent)
    , m_pLogo(new QLabel(this))
    , m_pVersionText(new QY::CSimpleTextWidget(QString(), this))
    , m_pNameLine(makeLine(this))
    , m_pRightsLine(makeLine(this))
    , m_pHiddenLine(makeLine(this))
    , m_pWebLink(makeLine(this))
    , m_pLicenseLink(makeLine(this))
    , m_pNoticesLink(makeLine(this))
    , m_pSystemInfoButton(new QY::CMediumNormalButton(ButtonSystemInfo, true, this))
    , m_pUpdateButton(new QY::CMediumNormalButton(ButtonCheckUpdate, true, this))
{
    setTitle(QStringLiteral("%1%2").arg(isFirmEdition() ? QString() : QStringLiteral("关于"),
                                        QY::sToQs(getConfig()->appName())));
    // Child widgets appear with their dialog unless hidden explicitly, and no later step here
    // shows these two.
    m_pVersionText->hide();
    m_pHiddenLine->hide();
    createUI();
    QY::CDialogHelper::fixCenter(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // With this as the receiver, Qt drops the connection when the dialog is destroyed, so a check
    // that finishes after closing calls nothing here.
    connect(CUpdateManager::instance(), &CUpdateManager::sigCheckUpdateFinished, this,
            &CAboutDialog::slotCheckUpdateFinished);
}

CAboutDialog::~CAboutDialog() = default;

void CAboutDialog::createUI()
{
    const int bm = getBorderMargin();
    const int T = getTitleHeight();
    const bool bFirm = isFirmEdition();
    const CConfig* config = getConfig();
    // The content size excludes title bar and borders: with a margin of 8 and a title of 30 the
    // dialog is 616 by 276. This precedes applyLook, which takes the logo label's width from
    // width().
    setFixedSize(kContentWidth + 2 * bm, T + kContentHeight + 2 * bm);
    applyLook();
    // Needed for eventFilter to see the logo's double clicks. Installing the same filter again
    // does not double it, so a repeated createUI is harmless here.
    m_pLogo->installEventFilter(this);

    // The anchor has no href: it makes the label read the text as rich text but gives nothing to
    // click, hence the escaping of name and version.
    m_pNameLine->setText(QStringLiteral("<a>%1 %2</a>")
                             .arg(QY::sToQs(config->appName()).toHtmlEscaped(),
                                  QY::version(QY::sToQs(config->appVersion())).toHtmlEscaped()));
    m_pNameLine->setFixedWidth(400);
    m_pNameLine->setGeometry(bm + 21, T + 128 + bm, 400, 20);
    m_pRightsLine->setText(QStringLiteral("版权所有 © ") + QY::sToQs(config->companyName()));
    m_pRightsLine->setGeometry(bm + 21, T + 152 + bm, 400, 20);
    // In the firm edition the line starts hidden, and a double click on the logo's corner reveals
    // it.
    m_pRightsLine->setVisible(!bFirm);

    m_pUpdateButton->setText(QString::fromUtf8(kUpdateText));
    m_pUpdateButton->setGeometry(bm + 400, T + 181 + bm, 84, 27);
    m_pSystemInfoButton->setText(QStringLiteral("系统信息"));
    // The two buttons share a row: the first ends at 400 + 84 = 484, 14 before this one, which
    // ends at 582 of the 600 content width.
    m_pSystemInfoButton->setGeometry(bm + 498, T + 181 + bm, 84, 27);

    for (QLabel* link : {m_pWebLink, m_pLicenseLink, m_pNoticesLink})
        link->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // When checkModule answers true, the web link keeps its blank text and is never positioned.
    if (!utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance()->checkModule(
            std::vector<std::string>{"mdl_auth", "mdl_auth_bolvanter_plus"})) {
        const QString site = QY::sToQs(config->webSite());
        m_pWebLink->setText(anchor(site, site));
        m_pWebLink->setGeometry(bm + 21, T + 189 + bm, 170, 20);
        m_pWebLink->setVisible(!bFirm);
    }
    m_pLicenseLink->setText(anchor(QStringLiteral("license.txt"), QStringLiteral("用户许可协议")));
    m_pLicenseLink->setGeometry(bm + 195, T + 189 + bm, 120, 20);
    m_pNoticesLink->setText(anchor(QString::fromLatin1(kNoticesFile), QStringLiteral("第三方模块版权信息")));
    m_pNoticesLink->setGeometry(bm + 280, T + 189 + bm, 130, 20);

    // Unique: createUI may run again.
    connect(m_pWebLink, &QLabel::linkActivated, this, &CAboutDialog::openUrl, Qt::UniqueConnection);
    connect(m_pLicenseLink, &QLabel::linkActivated, this, &CAboutDialog::openLocalUrl, Qt::UniqueConnection);
    connect(m_pNoticesLink, &QLabel::linkActivated, this, &CAboutDialog::openCopyRightInfo, Qt::UniqueConnection);
}

// Safe to repeat: it replaces pixmap, fonts and palettes but leaves texts and connections alone.
// The title bar and border must have their final sizes, as the logo is placed from them.
void CAboutDialog::applyLook()
{
    const QY::CUiResource* resource = QY::CUiResource::instance();
    const int bm = getBorderMargin();
    const QPixmap logo = resource->getPixmap(isFirmEdition() ? QStringLiteral("wn_img_about_vesk")
                                                             : QStringLiteral("wn_img_about_deploy"));
    m_pLogo->setPixmap(logo);
    m_pLogo->setGeometry(bm + 1, getTitleHeight() + bm, width(), logo.height());
    // Kept for paintEvent, which draws the frame around the logo from this width.
    m_iLogoWidth = logo.width();

    const QFont font = resource->font(QStringLiteral("fnt_default_normal_fix"));
    QPalette text = palette();
    text.setColor(QPalette::WindowText, resource->color(QStringLiteral("clr_text_default")));
    QPalette link = palette();
    const QColor blue = resource->color(QStringLiteral("clr_global_blue_text"));
    link.setColor(QPalette::WindowText, blue);
    // Rich-text anchors are drawn in the Link colour and other text in WindowText, so both are
    // set.
    link.setColor(QPalette::Link, blue);
    for (QLabel* line : {m_pNameLine, m_pRightsLine, m_pHiddenLine}) {
        line->setFont(font);
        line->setPalette(text);
    }
    for (QLabel* line : {m_pWebLink, m_pLicenseLink, m_pNoticesLink}) {
        line->setFont(font);
        line->setPalette(link);
    }
}

// The base class goes first; then the look is fetched again from the resources, and update()
// schedules a repaint for the frame and background that paintEvent draws.
void CAboutDialog::themeChanged()
{
    QY::CCommonDialog::themeChanged();
    applyLook();
    update();
}

// Created on first need and then reused; its constructor reads the licence list. As a child of
// this dialog it is deleted along with it.
CAboutCopyrightInfoDialog* CAboutDialog::copyrightInfoDialog()
{
    if (!m_pCopyrightInfoDialog)
        m_pCopyrightInfoDialog = new CAboutCopyrightInfoDialog(this);
    return m_pCopyrightInfoDialog;
}

void CAboutDialog::showCopyrightInfo()
{
    copyrightInfoDialog()->exec();
}

void CAboutDialog::openUrl(const QString& url)
{
    QY::CDesktopOpener::openUrl(QUrl(url));
}

void CAboutDialog::openCopyRightInfo(const QString&)
{
    copyrightInfoDialog()->openLicenseFile(QString::fromLatin1(kNoticesFile));
}

// url is the href that createUI wrote, a bare file name such as "license.txt", taken relative to
// the licence folder.
void CAboutDialog::openLocalUrl(const QString& url)
{
    copyrightInfoDialog()->openLicenseFile(url);
}

// Sets the enabled state and the caption together, so the button cannot read as checking while it
// is clickable.
void CAboutDialog::setUpdateChecking(bool bChecking)
{
    m_pUpdateButton->setEnabled(!bChecking);
    m_pUpdateButton->setText(QString::fromUtf8(bChecking ? kUpdatingText : kUpdateText));
}

void CAboutDialog::slotCheckUpdateFinished()
{
    setUpdateChecking(false);
}

bool CAboutDialog::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id == EventButtonClicked) {
        switch (a) {
        case ButtonCheckUpdate:
            // Before the call: should the check finish at once, its signal must find the button
            // already disabled, or this line would lock it again after the end.
            setUpdateChecking(true);
            CUpdateManager::instance()->checkUpdate(true);
            break;
        case ButtonSystemInfo:
            QY::CDesktopOpener::startDetached(QY::getSysInfoCmd());
            // Handled completely here, whereas the update and close buttons go on to the base
            // class.
            return true;
        case QY::DialogButtonClose:
            setUpdateChecking(false);
            break;
        default:
            break;
        }
    }
    // Last: closing deletes this dialog.
    return QY::CCommonDialog::handleEvent(id, a, b, text, data);
}

void CAboutDialog::paintEvent(QPaintEvent* event)
{
    QY::CCommonDialog::paintEvent(event);
    const QY::CUiResource* resource = QY::CUiResource::instance();
    const int bm = getBorderMargin();
    QPainter painter(this);
    painter.setPen(QPen(resource->color(QStringLiteral("clr_login_btn_normal")), 1, Qt::SolidLine));
    painter.setBrush(resource->color(QStringLiteral("clr_about_dialog_background")));
    // The one-pixel outline lies just outside the logo, which starts at bm + 1: with a logo 598
    // wide, the left line is at bm and the right one at bm + 599. Child widgets are painted over
    // the filled background.
    painter.drawRect(QRect(bm, getTitleHeight() + bm - 1, m_iLogoWidth + 1, kContentHeight));
}

bool CAboutDialog::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_pLogo && event->type() == QEvent::MouseButtonDblClick && isFirmEdition()) {
        // The event position is relative to the logo label, so the square is measured from the
        // label's height: for a logo 120 high it covers y 70 to 119.
        const QRect square(width() - getBorderMargin() - kRightsSquare, m_pLogo->height() - kRightsSquare,
                           kRightsSquare, kRightsSquare);
        // A double click inside the square shows the rights line; one elsewhere on the logo hides
        // it again.
        m_pRightsLine->setVisible(square.contains(static_cast<QMouseEvent*>(event)->pos()));
    }
    // Never consumes an event, so the logo and the other filters still receive it.
    return false;
}

} // namespace WN
