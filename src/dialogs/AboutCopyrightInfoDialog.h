#pragma once
// The licence list of the about box ("版权信息"): the modules the terminal
// uses, their rights holders and licences, read from
// <root>/data/qtLicense/"license info.txt" (GBK, one module a line, fields
// "module,holder,licence,file" and any further ones ignored). A click on a
// licence opens its file; every link event stops here.
//
// Licence files open through the desktop (QY::CDesktopOpener) by a fixed
// cascade of URL forms, then the file explorer. A name that is absolute or
// has a ".." component would leave data/qtLicense: it opens nothing and
// writes one WARN line. GUI thread only.

#include "foundation/WnExport.h"

#include "dialog/CommonDialog.h"

#include <QMap>
#include <QString>

namespace QY {
class CStandardTable;
}

namespace WN {

class WNCONTROLS_AUTOTEST_EXPORT CAboutCopyrightInfoDialog : public QY::CCommonDialog
{
    Q_OBJECT
public:
    explicit CAboutCopyrightInfoDialog(QWidget* parent);
    ~CAboutCopyrightInfoDialog() override;

    // Reads the licence list again into the table.
    void loadInfo();
    // Opens the licence file of that name (relative to data/qtLicense);
    // whether one of the ways took it.
    bool openLicenseFile(const QString& name);

    QY::CStandardTable* table() const { return m_pTable; }
    // Licence name -> file name; the last line of a name wins.
    const QMap<QString, QString>& links() const { return m_mapLinks; }

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

private:
    QY::CStandardTable* m_pTable;
    QMap<QString, QString> m_mapLinks;
};

} // namespace WN
