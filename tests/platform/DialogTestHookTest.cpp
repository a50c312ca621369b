/*
 * Runs message boxes through exec() with no user present and checks both the returned button and
 * the record kept of each box. A CScope holds an answer or handler in place for its lifetime;
 * exec() takes its result from there, or ends as Escape would when there is none. The handler and
 * the records are static state shared by the tests, so a scope has to put back what it found, and
 * exact record counts need a fresh list.
 */
#include "support/Input.h"

#include "dialog/DialogTestHook.h"
#include "dialog/MessageBox.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTimer>

using QY::CDialogTestHook;
using QY::CMessageBox;
using QY::CModalAnswer;

TEST(DialogTestHook, AnsweredButtonEndsTheExecAndTheRecordShowsTheBox)
{
    CDialogTestHook::CScope scope(CModalAnswer::button(QMessageBox::Cancel));
    QWidget parent;
    CMessageBox box(nullptr, QMessageBox::Warning, "提示信息", "确认撤单?", QMessageBox::Ok | QMessageBox::Cancel,
                    &parent, QMessageBox::Ok);
    EXPECT_EQ(box.exec(), QMessageBox::Cancel);
    EXPECT_EQ(box.clickedButton(), box.button(QMessageBox::Cancel));

    ASSERT_EQ(CDialogTestHook::recordCount(), 1);
    const QY::STModalRecord shown = CDialogTestHook::lastRecord();
    EXPECT_EQ(shown.strClass, "QY::CMessageBox");
    EXPECT_EQ(shown.strTitle, "提示信息");
    EXPECT_EQ(shown.strText, "确认撤单?");
    // Membership is tested and not an exact list, so the order of the buttons stays free.
    EXPECT_TRUE(shown.lstButtonTexts.contains("确定") && shown.lstButtonTexts.contains("取消"))
        << shown.lstButtonTexts.join(",").toStdString();
    EXPECT_EQ(shown.iButtons, int(QMessageBox::Ok | QMessageBox::Cancel));
    EXPECT_EQ(shown.iDefaultButton, int(QMessageBox::Ok));
    EXPECT_EQ(shown.iIcon, int(QMessageBox::Warning));
    EXPECT_FALSE(shown.flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(shown.iResult, int(QMessageBox::Cancel));
    EXPECT_FALSE(shown.bLive);
}

TEST(DialogTestHook, WithoutHandlerHeadlessBoxesAreDismissedAsEscapeWould)
{
    // A handler left over from another test would answer these boxes and hide the default
    // dismissal.
    ASSERT_FALSE(CDialogTestHook::hasHandler());
    struct {
        QMessageBox::StandardButtons buttons;
        int iExpected;
    } cases[] = {
        {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
        {QMessageBox::Ok, QMessageBox::Ok},
        {QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton}, // no escape button: ends with none
        {QMessageBox::Save | QMessageBox::Close, QMessageBox::Close}, // the only rejecting button
        {QMessageBox::NoButton, QMessageBox::NoButton},
    };
    for (const auto& c : cases) {
        // Without this the count would run 1, 2, 3 over the rows and could not show that one exec
        // adds one record.
        CDialogTestHook::clearRecords();
        CMessageBox box(nullptr, QMessageBox::Question, "t", "x", c.buttons);
        EXPECT_EQ(box.exec(), c.iExpected) << int(c.buttons);
        EXPECT_EQ(CDialogTestHook::recordCount(), 1);
    }
}

TEST(DialogTestHook, ResultAndMissingButtonAnswers)
{
    {
        // A result is handed back as it is, with no button behind it: this box has only Ok, yet
        // exec() returns Retry.
        CDialogTestHook::CScope scope(CModalAnswer::result(QMessageBox::Retry));
        CMessageBox box(nullptr, QMessageBox::Critical, "t", "x", QMessageBox::Ok);
        EXPECT_EQ(box.exec(), QMessageBox::Retry);
    }
    {
        // A button the box lacks (or a disabled one) is no answer: the box is dismissed.
        CDialogTestHook::CScope scope(CModalAnswer::button(QMessageBox::Yes));
        CMessageBox box(nullptr, QMessageBox::Critical, "t", "x", QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_EQ(box.exec(), QMessageBox::Cancel);
        box.button(QMessageBox::Ok)->setEnabled(false);
        // The handler is replaced while the scope stands, and the reused box asks it again. Ok is
        // on the box this time but disabled, so the exec still ends with Cancel.
        CDialogTestHook::setHandler([](QDialog*, const QY::STModalRecord&) { return CModalAnswer::button(QMessageBox::Ok); });
        EXPECT_EQ(box.exec(), QMessageBox::Cancel);
    }
}

TEST(DialogTestHook, LiveAnswerRunsTheRealLoopForRealClicks)
{
    QPointer<CMessageBox> pSeen;
    CDialogTestHook::CScope scope([&](QDialog* dialog, const QY::STModalRecord&) {
        pSeen = qobject_cast<CMessageBox*>(dialog);
        // The zero timer fires only when an event loop runs, so the click comes after this handler
        // has returned its live answer. Passing the dialog as context cancels the click if the
        // dialog is destroyed first.
        QTimer::singleShot(0, dialog, [dialog] {
            auto* box = static_cast<CMessageBox*>(dialog);
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        return CModalAnswer::live(2000);
    });
    CMessageBox box(nullptr, QMessageBox::Information, "t", "x", QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.exec(), QMessageBox::Ok);
    EXPECT_EQ(pSeen.data(), &box);
    EXPECT_TRUE(CDialogTestHook::lastRecord().bLive);

    // Nobody clicks: the time limit dismisses the box.
    CDialogTestHook::setHandler([](QDialog*, const QY::STModalRecord&) { return CModalAnswer::live(30); });
    EXPECT_EQ(box.exec(), QMessageBox::Cancel);
}

TEST(DialogTestHook, StaticBoxesAreFreedAfterTheirExecAndShowTheirLook)
{
    // The static functions create the box themselves, so the handler is the one place to get hold
    // of it. The QPointer turns null when the box is destroyed.
    QPointer<QDialog> pBox;
    CDialogTestHook::CScope scope([&](QDialog* dialog, const QY::STModalRecord&) {
        pBox = dialog;
        return CModalAnswer::button(QMessageBox::Ok);
    });
    QWidget parent;
    EXPECT_EQ(CMessageBox::information(&parent, "提示信息", "输入检测到安全隐患"), QMessageBox::Ok);
    EXPECT_TRUE(pBox.isNull()) << "the box outlived its call";
    EXPECT_TRUE(parent.findChildren<QDialog*>().isEmpty());
    QY::STModalRecord shown = CDialogTestHook::lastRecord();
    EXPECT_EQ(shown.iIcon, int(QMessageBox::Information));
    EXPECT_EQ(shown.iDefaultButton, 0);
    EXPECT_EQ(shown.lstButtonTexts, QStringList{"确定"});
    EXPECT_FALSE(shown.flags.testFlag(Qt::WindowStaysOnTopHint));

    // The last argument asks for the stay-on-top flag checked below. There is no parent here, so
    // the freeing cannot depend on one.
    EXPECT_EQ(CMessageBox::critical(nullptr, "错误", "下单失败", QMessageBox::Ok, QMessageBox::NoButton, true),
              QMessageBox::Ok);
    EXPECT_TRUE(pBox.isNull());
    shown = CDialogTestHook::lastRecord();
    EXPECT_EQ(shown.iIcon, int(QMessageBox::Critical));
    EXPECT_TRUE(shown.flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(CDialogTestHook::recordCount(), 2);
}

TEST(DialogTestHook, DeleteOnCloseBoxIsDeletedAfterAnAnsweredExec)
{
    CDialogTestHook::CScope scope(CModalAnswer::dismiss());
    // The box has to be on the heap because the attribute makes it delete itself. Its result must
    // outlive it: exec() still returns Ok, the lone button a dismissal falls back to.
    QPointer<CMessageBox> pBox = new CMessageBox(nullptr, QMessageBox::Information, "t", "x", QMessageBox::Ok);
    pBox->setAttribute(Qt::WA_DeleteOnClose);
    EXPECT_EQ(pBox->exec(), QMessageBox::Ok);
    EXPECT_TRUE(pBox.isNull());
}

TEST(DialogTestHook, ScopesNestAndRestoreTheHandlerBefore)
{
    ASSERT_FALSE(CDialogTestHook::hasHandler());
    {
        CDialogTestHook::CScope outer(CModalAnswer::button(QMessageBox::Ok));
        {
            CDialogTestHook::CScope inner(CModalAnswer::button(QMessageBox::Cancel));
            CMessageBox box(nullptr, QMessageBox::Information, "t", "x", QMessageBox::Ok | QMessageBox::Cancel);
            EXPECT_EQ(box.exec(), QMessageBox::Cancel);
        }
        // Ok shows that the outer answer is back. Had the inner scope merely cleared the handler,
        // an Ok and Cancel box would be dismissed with Cancel.
        CMessageBox box(nullptr, QMessageBox::Information, "t", "x", QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_EQ(box.exec(), QMessageBox::Ok);
    }
    EXPECT_FALSE(CDialogTestHook::hasHandler());
}

TEST(DialogTestHook, ButtonStyleSetsTextsAndNoDefaultMeansNoAutoDefault)
{
    QY::CButtonStyle style;
    style.setButtonText(QMessageBox::Ok, "继续下单");
    style.setButtonType(QMessageBox::Cancel, QY::NormalButtonPrimary);
    CMessageBox box(&style, QMessageBox::Question, "t", "x", QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), "继续下单");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "取消");
    EXPECT_EQ(box.buttonStyle().buttonType(QMessageBox::Cancel), QY::NormalButtonPrimary);
    // No type was set for Ok, so this is its default, whereas Cancel was made primary above.
    EXPECT_EQ(box.buttonStyle().buttonType(QMessageBox::Ok), QY::NormalButtonPrimary);
    EXPECT_EQ(QY::CButtonStyle::defaultType(QMessageBox::No), QY::NormalButtonSecondary);
    // Qt gives push buttons in a dialog autoDefault, which lets Enter press one even if no default
    // was chosen. It has to be off on every button for "no default" to hold.
    for (QAbstractButton* b : box.buttons())
        EXPECT_FALSE(static_cast<QPushButton*>(b)->autoDefault()) << b->text().toStdString();
    EXPECT_EQ(box.defaultButton(), nullptr);
}
