#include "dialogs/AboutCopyrightInfoDialog.h"

#include "foundation/UiEventId.h"

#include "basewidget/HpfTableTypes.h"
#include "basewidget/SimpleTextWidget.h"
#include "commonhelper/StringConvert.h"
#include "compositewidget/StandardTable.h"
#include "env/Config.h"
#include "uiutility/DesktopOpener.h"
#include "utils/FileHelper.h"
#include "utils/LogCenter.h"

#include <QDir>
#include <QUrl>

#include <string>

namespace WN {
namespace {

const char kListFile[] = "license info.txt";

// The fields of a line; the table shows the first three.
enum EListField { FieldModule = 0, FieldHolder = 1, FieldLicense = 2, FieldFile = 3, FieldCount = 4 };
constexpr int kColumnCount = 3;
constexpr int kCellAlignment = QY::AlignLeft | QY::AlignVCenter;

// <base>/data/qtLicense/ with the system's separators, as the installation lays it out.
QString licenseFolderIn(const QString& base)
{
    const QString sep = QDir::separator();
    return base + sep + QStringLiteral("data") + sep + QStringLiteral("qtLicense") + sep;
}

QString licenseFolder()
{
    return licenseFolderIn(getRootDir());
}

// A name from the list or a link stays inside data/qtLicense: not absolute
// (nor a drive or a root of Windows) and without a ".." component.
bool staysInLicenseFolder(const QString& name)
{
    if (QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        (name.size() >= 2 && name.at(1) == QLatin1Char(':')))
        return false;
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

bool openFirstUrl(const QStringList& forms)
{
    for (const QString& form : forms)
        if (QY::CDesktopOpener::openUrl(QUrl(form)))
            return true;
    return false;
}

bool openInExplorer(const QString& path)
{
    // The path is the explorer's argument, never part of a command string.
    return QY::CDesktopOpener::startDetached({QY::CDesktopOpener::fileExplorer(), {path}});
}

} // namespace

CAboutCopyrightInfoDialog::CAboutCopyrightInfoDialog(QWidget* parent)
    : QY::CCommonDialog(parent)
    , m_pTable(new QY::CStandardTable(0, this, QY::MenuAll))
{
    setTitle(QStringLiteral("版权信息"));
    setMinimumSize(400, 300);
    resize(700, 450);
    // No sort by the header and no statistics row: the list keeps the file's order.
    m_pTable->setFlag(m_pTable->flag() & ~(QY::TableFlagHeaderSort | QY::TableFlagStatRow));
    m_pTable->setColumnCount(kColumnCount);
    const struct {
        const char* header;
        int width;
    } columns[kColumnCount] = {{"名称", 80}, {"版权方", 120}, {"许可证", 120}};
    for (int column = 0; column < kColumnCount; ++column) {
        m_pTable->setColumnHeader(column, QString::fromUtf8(columns[column].header));
        m_pTable->setColumnWidth(column, columns[column].width);
    }
    setInnerWidget(m_pTable);
    QY::CDialogHelper::fixCenter(this);
    loadInfo();
}

CAboutCopyrightInfoDialog::~CAboutCopyrightInfoDialog() = default;

void CAboutCopyrightInfoDialog::loadInfo()
{
    m_mapLinks.clear();
    m_pTable->clear();
    const std::string path = (licenseFolder() + QLatin1String(kListFile)).toLocal8Bit().toStdString();
    std::string content;
    if (!utils::FileHelper::open(path, content)) {
        GQ_LOG_WARN(this, "open license file error, file:{}", path);
        return;
    }
    const QStringList lines = QY::sToQsGBK(content).split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    for (QString line : lines) {
        // A file written with CR LF: the CR is no part of the last field.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList fields = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (fields.size() < FieldCount)
            continue;
        m_mapLinks[fields[FieldLicense]] = fields[FieldFile];
        const int row = m_pTable->appendRow();
        m_pTable->setItemText(row, FieldModule, fields[FieldModule], kCellAlignment);
        m_pTable->setItemText(row, FieldHolder, fields[FieldHolder], kCellAlignment);
        auto* link = new QY::CSimpleTextWidget(true, row, fields[FieldLicense], m_pTable);
        link->setFlag(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
        link->setColorKey(QStringLiteral("clr_global_blue_text"));
        m_pTable->setItemWidget(row, FieldLicense, link, QY::AlignFillWidth | QY::AlignFillHeight, true);
    }
}

bool CAboutCopyrightInfoDialog::openLicenseFile(const QString& name)
{
    if (!staysInLicenseFolder(name)) {
        GQ_LOG_WARN(this, "license file not opened: \"{}\" leaves data/qtLicense", name.toStdString());
        return false;
    }
    const QString file = QStringLiteral("file:");
    const QString fileRoot = QStringLiteral("file://");
    const QString fileRooted = QStringLiteral("file:///");
    QString p = licenseFolder() + name;
    const QString q = licenseFolderIn(QStringLiteral("..")) + name;
    if (openFirstUrl({p, file + p, q, fileRooted + q, fileRoot + p, fileRooted + p}) || openInExplorer(p))
        return true;
    // Once more with the path as the local 8-bit encoding gives it back.
    p = QString::fromLocal8Bit(p.toLocal8Bit());
    return openFirstUrl({p, file + p, fileRoot + p, fileRooted + p}) || openInExplorer(p);
}

bool CAboutCopyrightInfoDialog::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id != EventLinkClicked)
        return QY::CCommonDialog::handleEvent(id, a, b, text, data);
    const auto it = m_mapLinks.constFind(text);
    if (it != m_mapLinks.constEnd())
        openLicenseFile(it.value());
    return true;
}

} // namespace WN
