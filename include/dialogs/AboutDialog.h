#pragma once
// The terminal's about box: the product logo, name and version, the rights
// line, links to the maker's web address, to the user licence and to the
// module notices, and the buttons "检查更新" (id 10) and "系统信息" (id 11).
// Fixed at (600 + 2bm) x (T + 230 + 2bm), bm the frame's border and T its
// title bar; it deletes itself when closed.
//
// Two editions (WN::CConfig::isVeskClient): the edition for the one firm is
// titled with the product name alone, shows the logo "wn_img_about_vesk"
// and no web address, and shows the rights line only after a double click
// on the 50 x 50 square at the logo's bottom right (a double click elsewhere
// on the logo hides it again); the other edition is titled "关于" + the
// product name, shows "wn_img_about_deploy" and the rights line. The web
// address shows only while the module switch
// {"mdl_auth", "mdl_auth_bolvanter_plus"} is off.
//
// Texts come from the environment configuration: appName, appVersion (shown
// through QY::version), webSite and companyName. Licence files, under
// <root>/data/qtLicense, open through the desktop (QY::CDesktopOpener); a
// name that is absolute or has a ".." component opens nothing and writes one
// WARN line. "检查更新" stays disabled, reading "检查更新中...", until the
// update check ends (WN::CUpdateManager) or event 5 with a = 101 arrives.
// "系统信息" starts QY::getSysInfoCmd() as a detached process. GUI thread only.

#include "foundation/WnExport.h"

#include "dialog/CommonDialog.h"

class QLabel;

namespace QY {
class CMediumNormalButton;
class CSimpleTextWidget;
} // namespace QY

namespace WN {

class CAboutCopyrightInfoDialog;

class WNCONTROLS_EXPORT CAboutDialog : public QY::CCommonDialog
{
    Q_OBJECT
public:
    enum EButtonId {
        ButtonCheckUpdate = 10,
        ButtonSystemInfo = 11,
    };

    explicit CAboutDialog(QWidget* parent = nullptr);
    ~CAboutDialog() override;

    // Lays the dialog out (the constructor does).
    void createUI();
    // Shows the licence list modally over this dialog (made on first use).
    void showCopyrightInfo();

    bool handleEvent(int id, int a, int b, QString text, void* data) override;
    void themeChanged() override;

protected slots:
    // The web address, with the desktop's URL handler.
    void openUrl(const QString& url);
    // The module notices, "thirdpartylegalnotices.txt"; the argument is not used.
    void openCopyRightInfo(const QString&);
    // The licence file named url.
    void openLocalUrl(const QString& url);
    void slotCheckUpdateFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The double click on the logo of the edition for the one firm; always false.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    CAboutCopyrightInfoDialog* copyrightInfoDialog();
    void applyLook();
    void setUpdateChecking(bool bChecking);

    QLabel* m_pLogo;
    QY::CSimpleTextWidget* m_pVersionText;
    QLabel* m_pNameLine;
    QLabel* m_pRightsLine;
    QLabel* m_pHiddenLine;
    QLabel* m_pWebLink;
    QLabel* m_pLicenseLink;
    QLabel* m_pNoticesLink;
    QY::CMediumNormalButton* m_pSystemInfoButton;
    QY::CMediumNormalButton* m_pUpdateButton;
    CAboutCopyrightInfoDialog* m_pCopyrightInfoDialog = nullptr;
    int m_iLogoWidth = 0; // of the pixmap the logo shows
};

} // namespace WN
