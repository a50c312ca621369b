// The about box and its licence list: the editions and the rights square,
// the update button, the licence list read from "license info.txt", the way
// licence files open and the names that may not leave data/qtLicense.
#include "dialogs/AboutCopyrightInfoDialog.h"
#include "dialogs/AboutDialog.h"
#include "foundation/UiEventId.h"

#include "support/Input.h"
#include "support/LogCapture.h"

#include "basewidget/MediumNormalButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "commonhelper/AppInfo.h"
#include "compositewidget/StandardTable.h"
#include "env/Config.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "uiresource/UiResource.h"
#include "uiutility/DesktopOpener.h"
#include "update/UpdateManager.h"
#include "utils/Singleton.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextCodec>

#include <memory>

#include <gtest/gtest.h>

using QY::CDesktopOpener;
using WN::CAboutCopyrightInfoDialog;
using WN::CAboutDialog;

namespace {

// Matched as a prefix: a test appends the path to find the line for one file, or searches this
// text alone to count the warnings for whatever path.
const char kWarnMissing[] = "open license file error, file:";
const char kWarnEscape[] = "leaves data/qtLicense";

// The switch lives in a process-wide singleton, so a value set by one test would reach the next.
// The fixture puts it back to false both before and after a test.
void setBolvanterPlus(bool bOn)
{
    utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance()->setModule("mdl_auth", "mdl_auth_bolvanter_plus", bOn);
}

// A temporary root with data/qtLicense, and nothing that opens for real.
class AboutFixture : public ::testing::Test
{
protected:
    // The root must point into the temporary folder before a dialog is built, because the licence
    // list is read in the dialog's constructor. The settings, the module switch and the update
    // manager are shared by the whole process and are brought to a known state here.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        WN::setRootDir(m_root.path());
        ASSERT_TRUE(QDir().mkpath(folder()));
        WN::getConfig()->resetToDefaults();
        setBolvanterPlus(false);
        // With -1 a started check stays open until finishCheck() is called, which lets a test look
        // at the button while the check runs. With 0 it ends at once.
        WN::CUpdateManager::instance()->setCheckDurationMs(-1);
        // Ends a check that may still be open, so the test starts with none running.
        WN::CUpdateManager::instance()->finishCheck();
        m_pOpener.reset(new CDesktopOpener::CRecorder);
    }
    // Undoes the shared state that SetUp() and the tests change. The root is reset here, while the
    // temporary folder still exists; the folder goes later, when the fixture object and its m_root
    // are destroyed.
    void TearDown() override
    {
        m_pOpener.reset();
        WN::setRootDir(QString());
        WN::getConfig()->resetToDefaults();
        setBolvanterPlus(false);
        WN::CUpdateManager::instance()->finishCheck();
    }

    QString folder() const { return m_root.path() + QStringLiteral("/data/qtLicense"); }
    QString licensePath(const QString& name) const { return folder() + QLatin1Char('/') + name; }

    // The licence list, written in GBK as the installation ships it.
    void writeList(const QString& text)
    {
        // The file is a local, so it is flushed and closed on return and a dialog built afterwards
        // reads the full text. The function returns void because the ASSERT macros need that.
        QFile file(licensePath(QStringLiteral("license info.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QTextCodec::codecForName("GBK")->fromUnicode(text));
    }

    // Opens nothing; a URL opens when accept says so.
    void recordOpens(CDesktopOpener::FOpenUrl accept, bool bProcessesStart = true)
    {
        // Frees the old recorder first. A single reset(new ...) would construct the new one while
        // the old one still lived, and the old destructor would then run after the new
        // constructor.
        m_pOpener.reset();
        m_pOpener.reset(new CDesktopOpener::CRecorder(std::move(accept), bProcessesStart));
    }
    // The reference is good until the next recordOpens(), which replaces the object; ask again
    // after that call instead of keeping it.
    const CDesktopOpener::CRecorder& opened() const { return *m_pOpener; }

    QTemporaryDir m_root;
    std::unique_ptr<CDesktopOpener::CRecorder> m_pOpener;
};

// Adds nothing to the fixture; the separate type gives the licence list tests a suite name of
// their own.
class AboutCopyrightList : public AboutFixture
{
};
class AboutDialog : public AboutFixture
{
};

// Takes a row ID, not an index, so callers convert with rowID(). Column 2 holds a widget instead
// of an item text; if it is not the expected type, the placeholder text turns the comparison into
// a readable failure instead of a null access.
QStringList rowTexts(const QY::CStandardTable* table, int row)
{
    const auto* link = qobject_cast<QY::CSimpleTextWidget*>(table->itemWidget(row, 2));
    return {table->itemText(row, 0), table->itemText(row, 1), link ? link->text() : QStringLiteral("<no link>")};
}

// The first URL form the cascade tries for a file.
QString firstForm(const QString& path)
{
    // The path goes through QUrl and back so that the expected text is normalised in the same way
    // as the URL the recorder writes down.
    return QUrl(path).toString();
}

// Searches the raw label text, markup included, so a link can be found by its HTML as well as by
// its visible words. The first match in child order wins, and null comes back when there is none,
// which callers have to check.
QLabel* labelWith(QWidget* dialog, const QString& part)
{
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text().contains(part))
            return label;
    return nullptr;
}

// Finds the button by the ID it was made with, so the lookup still works when its text changes
// during an update check. Gives null when no button has that ID.
QY::CMediumNormalButton* buttonOf(QWidget* dialog, int id)
{
    for (QY::CMediumNormalButton* button : dialog->findChildren<QY::CMediumNormalButton*>())
        if (button->id() == id)
            return button;
    return nullptr;
}

// Where a label's link text lies: at its left, on its middle line.
QPoint linkPoint(const QLabel* label)
{
    return QPoint(8, label->height() / 2);
}

} // namespace

// Fields are split at commas: the first three fill the columns and the fourth is the file behind
// the licence name. The line "{fmt},Victor Zverovich,MIT License,fmt-MIT.txt,2012,extra" gives
// three cells and the link "MIT License" to "fmt-MIT.txt". The line ",,," has four empty fields
// and so still counts as a row, while an empty line or one with three fields does not.
TEST_F(AboutCopyrightList, LinesBecomeRowsOfTheirFirstFourFields)
{
    struct STCase {
        const char* what;
        QString text;
        QList<QStringList> rows;
        // Keyed by licence name, so two rows with the same licence share one entry and there can
        // be fewer links than rows.
        QMap<QString, QString> links;
    };
    const STCase cases[] = {
        {"three fields add no row, six give the first four",
         QStringLiteral("Qt 5,The Qt Company Ltd.,LGPL-3.0\n"
                        "{fmt},Victor Zverovich,MIT License,fmt-MIT.txt,2012,extra\n"),
         {{"{fmt}", "Victor Zverovich", "MIT License"}},
         {{"MIT License", "fmt-MIT.txt"}}},
        {"empty lines and empty fields",
         QStringLiteral("\n\nBoost,,Boost Software License 1.0,BSL-1.0.txt\n,,,\n"),
         {{"Boost", "", "Boost Software License 1.0"}, {"", "", ""}},
         {{"Boost Software License 1.0", "BSL-1.0.txt"}, {"", ""}}},
        {"Chinese text decoded from GBK",
         QStringLiteral("日志组件 log4cxx,阿帕奇软件基金会,Apache 许可证 2.0,Apache-2.0.txt"),
         {{"日志组件 log4cxx", "阿帕奇软件基金会", "Apache 许可证 2.0"}},
         {{"Apache 许可证 2.0", "Apache-2.0.txt"}}},
        {"a repeated licence name keeps both rows and the later file",
         QStringLiteral("log4cxx,Apache,Apache License 2.0,log4cxx-Apache.txt\n"
                        "BSON,MongoDB Inc.,Apache License 2.0,bson-Apache.txt\n"),
         {{"log4cxx", "Apache", "Apache License 2.0"}, {"BSON", "MongoDB Inc.", "Apache License 2.0"}},
         {{"Apache License 2.0", "bson-Apache.txt"}}},
        {"CR LF: the CR is no part of the file name",
         QStringLiteral("Qt 5,The Qt Company Ltd.,LGPL-3.0,LGPL-3.0.txt\r\n"
                        "Boost,Boost.org,BSL-1.0,BSL-1.0.txt\r\n"),
         {{"Qt 5", "The Qt Company Ltd.", "LGPL-3.0"}, {"Boost", "Boost.org", "BSL-1.0"}},
         {{"LGPL-3.0", "LGPL-3.0.txt"}, {"BSL-1.0", "BSL-1.0.txt"}}},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Written before the dialog is made, since the constructor does the reading.
        writeList(c.text);
        CAboutCopyrightInfoDialog dialog(nullptr);
        EXPECT_EQ(dialog.title(), QStringLiteral("版权信息"));
        const QY::CStandardTable* table = dialog.table();
        // An ASSERT, because the loop below indexes both the table and the expected rows up to
        // this count.
        ASSERT_EQ(table->rowCount(), c.rows.size());
        for (int i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(rowTexts(table, table->rowID(i)), c.rows[i]) << "row " << i;
        EXPECT_EQ(dialog.links(), c.links);
        EXPECT_EQ(table->columnHeader(0), QStringLiteral("名称"));
        EXPECT_EQ(table->columnHeader(2), QStringLiteral("许可证"));
        EXPECT_EQ(table->columnWidth(1), 120);
    }
}

// The capture has to exist before the dialog, as the first warning comes from the constructor. The
// same dialog is then read three times in a row: no file, a good file, and a folder in its place.
TEST_F(AboutCopyrightList, AMissingListWritesOneWarnLineAndLeavesTheTableEmpty)
{
    wntest::CLogCapture log;
    CAboutCopyrightInfoDialog dialog(nullptr);
    EXPECT_EQ(dialog.table()->rowCount(), 0);
    EXPECT_TRUE(dialog.links().isEmpty());
    const std::string path = licensePath(QStringLiteral("license info.txt")).toLocal8Bit().toStdString();
    EXPECT_EQ(log.count(utils::LogWarn, kWarnMissing + path), 1);
    EXPECT_EQ(log.count(utils::LogWarn, "WN::CAboutCopyrightInfoDialog::loadInfo"), 1);

    // Read again once the file is there; a folder of that name reads as missing.
    writeList(QStringLiteral("Qt 5,The Qt Company Ltd.,LGPL-3.0,LGPL-3.0.txt"));
    // Calling loadInfo() again on a living dialog replaces its content, so the table follows the
    // file as it is now.
    dialog.loadInfo();
    EXPECT_EQ(dialog.table()->rowCount(), 1);
    ASSERT_TRUE(QFile::remove(licensePath(QStringLiteral("license info.txt"))));
    // A folder cannot be opened for reading as a file, so this takes the failure path although the
    // name exists. The row from the good read must be gone afterwards, which shows that the table
    // is cleared even when opening fails.
    ASSERT_TRUE(QDir().mkpath(licensePath(QStringLiteral("license info.txt"))));
    dialog.loadInfo();
    EXPECT_EQ(dialog.table()->rowCount(), 0);
    // One warning from the constructor and one from the folder; the good read between them adds
    // none.
    EXPECT_EQ(log.count(utils::LogWarn, kWarnMissing), 2);
}

// The click looks the file up by licence name, not by row. Row 0 names log4cxx-Apache.txt on its
// own line, yet it opens bson-Apache.txt, because the third line has the same licence name and
// replaced the entry.
TEST_F(AboutCopyrightList, ClickingALicenceOpensTheFileOfItsLastLine)
{
    writeList(QStringLiteral("log4cxx,Apache,Apache License 2.0,log4cxx-Apache.txt\r\n"
                             "Qt 5,The Qt Company Ltd.,LGPL-3.0,LGPL-3.0.txt\r\n"
                             "BSON,MongoDB Inc.,Apache License 2.0,bson-Apache.txt\r\n"));
    // Accepting every URL ends the cascade at its first form, so a click leaves exactly one entry
    // in the log.
    recordOpens([](const QUrl&) { return true; });
    CAboutCopyrightInfoDialog dialog(nullptr);
    wntest::showAndWait(&dialog);
    QY::CStandardTable* table = dialog.table();
    struct STCase {
        const char* what;
        int index;
        QString file;
    };
    const STCase cases[] = {
        {"the first of two rows of one licence", 0, QStringLiteral("bson-Apache.txt")},
        {"a licence of its own, written with CR LF", 1, QStringLiteral("LGPL-3.0.txt")},
        {"the later of two rows", 2, QStringLiteral("bson-Apache.txt")},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is shared by the cases; without clearing it, the log would still hold the
        // entries of the earlier clicks.
        m_pOpener->clear();
        auto* link = qobject_cast<QY::CSimpleTextWidget*>(table->itemWidget(table->rowID(c.index), 2));
        ASSERT_TRUE(link);
        ASSERT_TRUE(link->isVisible());
        wntest::click(link, QPoint(4, link->height() / 2));
        EXPECT_EQ(opened().log(), QStringList{QStringLiteral("url ") + firstForm(licensePath(c.file))});
    }
}

// The order of attempts is the contract here. A change to the cascade has to be mirrored in the
// list below, since the cases compare prefixes of it.
TEST_F(AboutCopyrightList, TheCascadeTriesEveryFormInItsOrderUntilOneOpens)
{
    const QString name = QStringLiteral("LGPL-3.0.txt");
    const QString p = licensePath(name);
    const QString q = QStringLiteral("../data/qtLicense/") + name;
    const QString explorer = CDesktopOpener::fileExplorer();
    // The first round has six URL forms, two of them built on the relative path, and then the
    // explorer. The second round has four URL forms, none of them relative, and the explorer
    // again: twelve attempts in total.
    const QStringList all = {
        QStringLiteral("url ") + QUrl(p).toString(),
        QStringLiteral("url ") + QUrl(QStringLiteral("file:") + p).toString(),
        QStringLiteral("url ") + QUrl(q).toString(),
        QStringLiteral("url ") + QUrl(QStringLiteral("file:///") + q).toString(),
        QStringLiteral("url ") + QUrl(QStringLiteral("file://") + p).toString(),
        QStringLiteral("url ") + QUrl(QStringLiteral("file:///") + p).toString(),
        QStringLiteral("process ") + explorer + QLatin1Char(' ') + p,
        QStringLiteral("url ") + QUrl(p).toString(),
        QStringLiteral("url ") + QUrl(QStringLiteral("file:") + p).toString(),
        QStringLiteral("url ") + QUrl(QStringLiteral("file://") + p).toString(),
        QStringLiteral("url ") + QUrl(QStringLiteral("file:///") + p).toString(),
        QStringLiteral("process ") + explorer + QLatin1Char(' ') + p,
    };
    // No list was written, so the table is empty; openLicenseFile() takes the file name directly
    // and does not need a row.
    CAboutCopyrightInfoDialog dialog(nullptr);
    // The handler takes the n-th URL asked for: the cascade stops there.
    for (int taken = 1; taken <= 6; ++taken) {
        SCOPED_TRACE(taken);
        int asked = 0;
        // With taken = 3 the handler refuses two URLs and accepts the third, and the log must
        // equal the first three entries. The counter is captured by reference, so this recorder
        // must not be asked again once the pass is over; the next recordOpens() replaces it.
        recordOpens([&asked, taken](const QUrl&) { return ++asked == taken; });
        EXPECT_TRUE(dialog.openLicenseFile(name));
        EXPECT_EQ(opened().log(), all.mid(0, taken));
    }
    {
        SCOPED_TRACE("no URL handler: the explorer with the path as its one argument");
        // Without a handler the URLs are refused but still logged, so the log has six URLs plus
        // the explorer call, seven entries.
        recordOpens(nullptr, true);
        EXPECT_TRUE(dialog.openLicenseFile(name));
        EXPECT_EQ(opened().log(), all.mid(0, 7));
        ASSERT_EQ(opened().processes().size(), 1);
        EXPECT_EQ(opened().processes()[0].strProgram, explorer);
        // The path is one element of the argument list, so blanks in it would not split it into
        // several arguments.
        EXPECT_EQ(opened().processes()[0].lstArguments, QStringList{p});
    }
    {
        SCOPED_TRACE("the explorer fails: the re-encoded path, and the explorer last");
        // Neither URLs nor processes succeed, so both rounds run to their end and the call reports
        // false.
        recordOpens(nullptr, false);
        EXPECT_FALSE(dialog.openLicenseFile(name));
        EXPECT_EQ(opened().log(), all);
    }
    {
        SCOPED_TRACE("the third form of the second round");
        int asked = 0;
        // Counts URLs only: six belong to the first round, so the ninth is the third of the second
        // round. The log is one entry longer, ten, because the failed explorer call lies between
        // the rounds.
        recordOpens([&asked](const QUrl&) { return ++asked == 9; }, false);
        EXPECT_TRUE(dialog.openLicenseFile(name));
        EXPECT_EQ(opened().log(), all.mid(0, 10));
    }
}

// Names are tried twice: directly through openLicenseFile(), and by clicking links that came from
// the list file. Both ways must be refused with the same warning.
TEST_F(AboutCopyrightList, NamesThatLeaveTheLicenceFolderOpenNothing)
{
    writeList(QStringLiteral("Qt 5,The Qt Company Ltd.,LGPL-3.0,../x\n"
                             "Boost,Boost.org,BSL-1.0,/etc/passwd\n"
                             "fmt,Victor Zverovich,MIT,licenses\\..\\..\\secret.txt\n"
                             "log4cxx,Apache,Apache-2.0,sub/Apache-2.0.txt\n"));
    // The desktop would accept anything here, so a name that opens nothing was stopped by the
    // dialog itself and not by a failing handler.
    recordOpens([](const QUrl&) { return true; });
    CAboutCopyrightInfoDialog dialog(nullptr);
    struct STCase {
        const char* what;
        QString name;
        bool bOpens;
    };
    // Backslashes count as separators on every platform, and ".." matters only as a whole path
    // part. So "sub/../../x.txt" goes one folder down and two up and is refused, while
    // "notes..txt" is an ordinary name and opens.
    const STCase cases[] = {
        {"a parent folder", QStringLiteral("../x"), false},
        {"an absolute path", QStringLiteral("/etc/passwd"), false},
        {"a Windows path that climbs", QStringLiteral("licenses\\..\\..\\secret.txt"), false},
        {"a Windows drive", QStringLiteral("C:/Windows/win.ini"), false},
        {"a Windows root", QStringLiteral("\\\\server\\share\\x.txt"), false},
        {"a climb inside a name", QStringLiteral("sub/../../x.txt"), false},
        {"two dots inside a name are a name", QStringLiteral("notes..txt"), true},
        {"a sub-folder", QStringLiteral("sub/Apache-2.0.txt"), true},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the count starts at zero and one refusal means exactly
        // one warning.
        wntest::CLogCapture log;
        m_pOpener->clear();
        EXPECT_EQ(dialog.openLicenseFile(c.name), c.bOpens);
        EXPECT_EQ(opened().isEmpty(), !c.bOpens) << opened().log().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(log.count(utils::LogWarn, kWarnEscape), c.bOpens ? 0 : 1);
    }

    // A link in the list pointing out, clicked as a user would.
    wntest::showAndWait(&dialog);
    QY::CStandardTable* table = dialog.table();
    // Stops before the fourth row, whose sub-folder path stays inside and would open.
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        wntest::CLogCapture log;
        m_pOpener->clear();
        auto* link = qobject_cast<QY::CSimpleTextWidget*>(table->itemWidget(table->rowID(index), 2));
        ASSERT_TRUE(link);
        wntest::click(link, QPoint(4, link->height() / 2));
        EXPECT_TRUE(opened().isEmpty());
        EXPECT_EQ(log.count(utils::LogWarn, kWarnEscape), 1);
    }
}

// The firm's edition changes the title, the logo and the rights line, while the module switch
// affects the web address only. The address is therefore shown in just one of the three cases.
TEST_F(AboutDialog, TheEditionsDecideTitleLogoRightsLineAndWebAddress)
{
    struct STCase {
        const char* what;
        bool bFirm;
        bool bBolvanterPlus;
        QString title;
        const char* logoKey;
        bool bRightsShown;
        bool bWebShown;
    };
    const STCase cases[] = {
        {"the other edition", false, false, QStringLiteral("关于示例交易终端"), "wn_img_about_deploy", true, true},
        {"the edition for the one firm", true, false, QStringLiteral("示例交易终端"), "wn_img_about_vesk", false, false},
        {"the other edition with the switch on", false, true, QStringLiteral("关于示例交易终端"),
         "wn_img_about_deploy", true, false},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings are in place before the dialog is constructed, so its layout and texts are
        // built from them.
        WN::getConfig()->setVeskClient(c.bFirm);
        setBolvanterPlus(c.bBolvanterPlus);
        auto* dialog = new CAboutDialog;
        const QPointer<CAboutDialog> alive(dialog);
        dialog->show();
        EXPECT_EQ(dialog->title(), c.title);
        const int bm = dialog->getBorderMargin();
        const int T = dialog->getTitleHeight();
        // The content is 600 by 230. The border counts twice in both directions, the title height
        // once and only vertically.
        EXPECT_EQ(dialog->size(), QSize(600 + 2 * bm, T + 230 + 2 * bm));

        // Relies on the logo being the first label among the dialog's children; a label created
        // before it would be taken for the logo.
        QLabel* logo = dialog->findChildren<QLabel*>().value(0);
        ASSERT_TRUE(logo);
        const QImage expected = QY::CUiResource::instance()->getPixmap(QString::fromLatin1(c.logoKey)).toImage();
        // A missing image must stop the test here, because its size is used for the geometry and
        // for the sample points below.
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(logo->geometry(), QRect(bm + 1, T + bm, dialog->width(), expected.height()));
        const QImage shown = logo->grab().toImage();
        // Two opposite corners, a few pixels in, are enough to tell that the right picture is
        // drawn unscaled from the top left.
        for (const QPoint& at : {QPoint(2, 2), QPoint(expected.width() - 3, expected.height() - 3)})
            EXPECT_EQ(shown.pixelColor(at), expected.pixelColor(at)) << at.x() << "," << at.y();

        QLabel* name = labelWith(dialog, QStringLiteral("示例交易终端 V3.2.1.1024"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->geometry(), QRect(bm + 21, T + 128 + bm, 400, 20));
        QLabel* rights = labelWith(dialog, QStringLiteral("版权所有 © 示例信息技术有限公司"));
        ASSERT_TRUE(rights);
        EXPECT_EQ(rights->geometry(), QRect(bm + 21, T + 152 + bm, 400, 20));
        EXPECT_EQ(rights->isVisible(), c.bRightsShown);
        QLabel* web = labelWith(dialog, QStringLiteral("<a href = \"https://www.example.com\">https://www.example.com</a>"));
        EXPECT_EQ(web != nullptr, !c.bBolvanterPlus) << "the label keeps its blank with the switch on";
        // The null check is needed: with the switch on no label contains the address. In the
        // firm's edition the label exists but is hidden.
        EXPECT_EQ(web && web->isVisible(), c.bWebShown);

        // The square at the logo's bottom right.
        const QPoint inside(dialog->width() - bm - 25, logo->height() - 25);
        const QPoint outside(40, 20);
        // In the firm's edition the rights line goes from hidden to shown, back to hidden and to
        // shown again, so the square works repeatedly. In the other cases it stays visible
        // throughout.
        wntest::doubleClick(logo, inside);
        EXPECT_TRUE(rights->isVisible());
        wntest::doubleClick(logo, outside);
        EXPECT_EQ(rights->isVisible(), c.bRightsShown) << "hidden by the firm's edition only";
        wntest::doubleClick(logo, inside);
        EXPECT_TRUE(rights->isVisible());
        delete dialog;
    }
}

TEST_F(AboutDialog, TheContentSitsOnItsOwnOutlinedBackground)
{
    CAboutDialog* dialog = new CAboutDialog;
    wntest::showAndWait(dialog);
    const QImage shot = dialog->grab().toImage();
    const int bm = dialog->getBorderMargin();
    const int T = dialog->getTitleHeight();
    const QY::CUiResource* resource = QY::CUiResource::instance();
    // Both samples lie on the same row: 300 pixels in shows the background, and the first column
    // of the content shows the outline.
    EXPECT_EQ(shot.pixelColor(bm + 300, T + bm + 170), resource->color(QStringLiteral("clr_about_dialog_background")));
    EXPECT_EQ(shot.pixelColor(bm, T + bm + 170), resource->color(QStringLiteral("clr_login_btn_normal")));
    delete dialog;
}

// Follows one button through three checks: one ended by hand, one that ends inside the click, and
// one still running when the box is closed.
TEST_F(AboutDialog, TheUpdateButtonWaitsForTheCheckToEnd)
{
    WN::CUpdateManager* updates = WN::CUpdateManager::instance();
    // The manager outlives single tests, so its counter is compared with this starting value and
    // not with zero.
    const int before = updates->checkCount();
    auto* dialog = new CAboutDialog;
    const QPointer<CAboutDialog> alive(dialog);
    wntest::showAndWait(dialog);
    QY::CMediumNormalButton* button = buttonOf(dialog, CAboutDialog::ButtonCheckUpdate);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->geometry().topLeft(), QPoint(dialog->getBorderMargin() + 400,
                                                   dialog->getTitleHeight() + 181 + dialog->getBorderMargin()));
    EXPECT_EQ(button->text(), QStringLiteral("检查更新"));

    wntest::click(button);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("检查更新中..."));
    EXPECT_EQ(updates->checkCount(), before + 1);
    EXPECT_TRUE(updates->lastShowResult());
    // A disabled widget ignores the mouse, so the counter must not move.
    wntest::click(button);
    EXPECT_EQ(updates->checkCount(), before + 1) << "a second press cannot happen";

    updates->finishCheck();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("检查更新"));

    // A check that ends at once leaves the button as it was.
    updates->setCheckDurationMs(0);
    wntest::click(button);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(updates->checkCount(), before + 2);

    // The frame's close (101) gives the button back, and closes the box, which goes.
    updates->setCheckDurationMs(-1);
    wntest::click(button);
    ASSERT_FALSE(button->isEnabled());
    // The close is fed straight into the handler. The dialog is only scheduled for deletion at
    // this point, which is why the button can still be read in the next lines.
    dialog->handleEvent(EventButtonClicked, QY::DialogButtonClose, 0, QString(), nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("检查更新"));
    // Deferred deletions normally wait for the event loop, so they are delivered by hand. Dialog
    // and button must not be touched after this line; only the QPointer may be asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    // Ends the third check after its dialog is gone, so the end of a check must cope with the box
    // having been destroyed.
    updates->finishCheck();
}

TEST_F(AboutDialog, LinksAndTheSystemInformationButtonOpenThroughTheDesktop)
{
    // Web addresses have the https scheme and a plain absolute path has none, so both are accepted
    // at the first attempt and the cascade goes no further.
    recordOpens([](const QUrl& url) { return url.scheme() == QLatin1String("https") || url.scheme().isEmpty(); });
    auto* dialog = new CAboutDialog;
    wntest::showAndWait(dialog);

    QLabel* web = labelWith(dialog, QStringLiteral("https://www.example.com"));
    ASSERT_TRUE(web);
    wntest::click(web, linkPoint(web));
    EXPECT_EQ(opened().log(), QStringList{QStringLiteral("url https://www.example.com")});

    m_pOpener->clear();
    QLabel* licence = labelWith(dialog, QStringLiteral("用户许可协议"));
    ASSERT_TRUE(licence);
    wntest::click(licence, linkPoint(licence));
    EXPECT_EQ(opened().log(), QStringList{QStringLiteral("url ") + firstForm(licensePath(QStringLiteral("license.txt")))});
    // The licence links borrow the list dialog for its openLicenseFile(). It is made on first use
    // as a child of the box and stays hidden.
    auto* list = dialog->findChild<CAboutCopyrightInfoDialog*>();
    ASSERT_TRUE(list) << "made on the first licence link";
    EXPECT_FALSE(list->isVisible());

    m_pOpener->clear();
    QLabel* notices = labelWith(dialog, QStringLiteral("第三方模块版权信息"));
    ASSERT_TRUE(notices);
    wntest::click(notices, linkPoint(notices));
    EXPECT_EQ(opened().log(),
              QStringList{QStringLiteral("url ") + firstForm(licensePath(QStringLiteral("thirdpartylegalnotices.txt")))});
    EXPECT_EQ(dialog->findChildren<CAboutCopyrightInfoDialog*>().size(), 1) << "made once";

    // The system information: a program with its arguments, never a command string.
    m_pOpener->clear();
    // The second argument holds blanks and shell characters on purpose: it has to arrive as one
    // unchanged list element.
    QY::setSysInfoCmd({QStringLiteral("sysinfo-tool"), {QStringLiteral("--page"), QStringLiteral("a b; rm -rf /")}});
    wntest::click(buttonOf(dialog, CAboutDialog::ButtonSystemInfo));
    // The command is shared state, so it is reset before the ASSERT below, which could leave the
    // test early.
    QY::setSysInfoCmd({});
    ASSERT_EQ(opened().processes().size(), 1);
    EXPECT_EQ(opened().processes()[0].strProgram, QStringLiteral("sysinfo-tool"));
    EXPECT_EQ(opened().processes()[0].lstArguments, (QStringList{"--page", "a b; rm -rf /"}));
    EXPECT_TRUE(dialog->isVisible()) << "the button closes nothing";
    delete dialog;
}

// Replaces the label's link target to show that the folder check also covers links of the about
// box, not only names from the list file.
TEST_F(AboutDialog, ALicenceLinkPointingOutOpensNothing)
{
    wntest::CLogCapture log;
    auto* dialog = new CAboutDialog;
    QLabel* licence = labelWith(dialog, QStringLiteral("用户许可协议"));
    ASSERT_TRUE(licence);
    licence->setText(QStringLiteral("<a href = \"../../../etc/passwd\">用户许可协议</a>"));
    wntest::showAndWait(dialog);
    wntest::click(licence, linkPoint(licence));
    // The recorder logs refused attempts too, so an empty log means that nothing was even tried.
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_EQ(log.count(utils::LogWarn, kWarnEscape), 1);
    delete dialog;
}
