// The price-cage rules and the commitment letter: their buttons, the letter's
// text and height, and that both are gone once closed.
#include "support/Input.h"
#include "support/RecordingHost.h"

#include "dialogs/CommitletterHelpDialog.h"
#include "dialogs/PriceCageHelpDialog.h"
#include "foundation/UiEventId.h"

#include "basewidget/PushButton.h"
#include "dialog/DialogTestHook.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

using QY::CDialogTestHook;
using QY::CModalAnswer;

namespace {

// The commitment text lives in the user configuration, which outlasts a single test. It is emptied
// afterwards so that the next test does not inherit it.
class Letters : public ::testing::Test
{
protected:
    void TearDown() override { WN::getUserConfig()->setComitmentInfo(QString()); }
};

// Finds the letter by a phrase in its text. The phrase cannot depend on the configured part, since
// the label must be found even when that part is empty.
QLabel* letterLabel(QWidget* dialog)
{
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text().contains(QStringLiteral("客户承诺")) || label->text().contains(QStringLiteral("上交所")))
            return label;
    return nullptr;
}

// Hidden buttons are found too. In these dialogs OK has id 0 and Cancel has id 1.
QY::CPushButton* buttonWithId(QWidget* dialog, int id)
{
    for (QY::CPushButton* button : dialog->findChildren<QY::CPushButton*>())
        if (button->id() == id)
            return button;
    return nullptr;
}

// Holds a maker instead of a dialog, because each letter deletes itself on closing and every case
// needs a new one.
struct STLetter {
    const char* what;
    std::function<QDialog*()> make;
    QString title;
    QStringList lstButtons;
};

// The price cage has only an OK button; both forms of the commitment letter also have Cancel.
const STLetter kLetters[] = {
    {"price cage", [] { return new WN::CPriceCageHelpDialog; }, QStringLiteral("有效价格申报说明"), {"确定"}},
    {"commitment, built in", [] { return new WN::CCommitletterHelpDialog(nullptr, false); },
     QStringLiteral("承诺函"), {"确定", "取消"}},
    {"commitment, configured", [] { return new WN::CCommitletterHelpDialog(nullptr, true); },
     QStringLiteral("承诺函"), {"确定", "取消"}},
};

} // namespace

// Runs every answer on every letter, except Cancel on the price cage: 3 * 3 - 1 = 8 runs.
TEST_F(Letters, OkAcceptsCancelRejectsAndTheLetterIsGoneAfterwards)
{
    struct STCase {
        const char* what;
        CModalAnswer answer;
        int iResult;
    };
    const STCase cases[] = {
        {"OK", CModalAnswer::button(0), QDialog::Accepted},
        {"Cancel", CModalAnswer::button(1), QDialog::Rejected},
        {"dismissed", CModalAnswer::dismiss(), QDialog::Rejected},
    };
    for (const STLetter& letter : kLetters) {
        for (const STCase& c : cases) {
            SCOPED_TRACE(std::string(letter.what) + ", " + c.what);
            // Button ids start at 0, so an id below the number of texts exists. For the price cage
            // 1 < 1 fails and Cancel is skipped; a dismissal names no button and is always tried.
            const bool bHasButton = c.answer.kind() != CModalAnswer::AnswerButton ||
                                    c.answer.value() < letter.lstButtons.size();
            if (!bHasButton)
                continue;
            QPointer<QDialog> dialog = letter.make();
            // The maker hands out a plain QDialog, while the close button belongs to the frame
            // class.
            auto* frame = qobject_cast<QY::CCustomDialog*>(dialog.data());
            ASSERT_NE(frame, nullptr);
            EXPECT_FALSE(frame->closeButton()->isEnabled()) << "the user leaves through the buttons";
            EXPECT_FALSE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
            CDialogTestHook::CScope scope(c.answer);
            // Neither dialog nor frame may be used after this call: the letter is already deleted
            // when exec() returns, and the checks that follow use the hook's record.
            EXPECT_EQ(dialog->exec(), c.iResult);
            EXPECT_TRUE(dialog.isNull()) << "deleted on close";
            const QY::STModalRecord record = CDialogTestHook::lastRecord();
            EXPECT_EQ(record.strTitle, letter.title);
            EXPECT_EQ(record.lstButtonTexts, letter.lstButtons);
        }
    }
}

// A click with an unknown id must neither close the letter nor climb to its event parent, unlike
// the count-down box of the other kind, which passes such clicks on.
TEST_F(Letters, ClicksOfAnyOtherButtonAreConsumedWithoutEffect)
{
    for (const STLetter& letter : kLetters) {
        SCOPED_TRACE(letter.what);
        wntest::CRecordingHost host;
        QPointer<QDialog> dialog = letter.make();
        // QDialog has no relation to the event class, so this is a cast across to another base of
        // the same object, which needs dynamic_cast.
        dynamic_cast<QY::CEventDeliverer*>(dialog.data())->setEventParent(&host);
        QSignalSpy finished(dialog.data(), &QDialog::finished);
        // Id 7 belongs to neither of the letters' own buttons, 0 and 1.
        auto* other = new QY::CPushButton(QString(), 7, dialog);
        other->setText(QStringLiteral("其他"));
        other->setGeometry(0, 0, 60, 24);
        wntest::showAndWait(dialog);
        wntest::click(other);
        EXPECT_EQ(finished.count(), 0);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(host.count(EventButtonClicked), 0) << "consumed by the letter";
        // A real click on OK accepts.
        wntest::click(buttonWithId(dialog, 0));
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.first().first().toInt(), int(QDialog::Accepted));
        // The letter was shown without exec(), so its posted deletion has to be delivered by hand
        // before the pointer turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull());
    }
}

// The configured text is placed in the letter as markup and is not escaped, so its <b> tags
// survive. An empty text still leaves its paragraph, opened and closed at once.
TEST_F(Letters, TheConfiguredTextGoesIntoTheTemplateAsGiven)
{
    struct STCase {
        const char* what;
        bool bFromConfig;
        QString configured;
        QString expected; // a part of the label's text
    };
    // This text is also set in the built-in case, where it must not appear.
    const QString configured = QStringLiteral("本机构承诺所持债券交易均为正常交易 <b>并</b> 自担风险。");
    const STCase cases[] = {
        {"configured, markup kept", true, configured, configured},
        {"configured but empty: an empty paragraph", true, QString(),
         QStringLiteral("line-height:24px;\"></p>")},
        {"built in", false, configured, QStringLiteral("与贵公司无关")},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the dialog is built, as the label's text is checked right after
        // construction.
        WN::getUserConfig()->setComitmentInfo(c.configured);
        std::unique_ptr<QDialog> dialog(new WN::CCommitletterHelpDialog(nullptr, c.bFromConfig));
        QLabel* label = letterLabel(dialog.get());
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->text().contains(c.expected)) << label->text().toStdString();
        // True for the first case only: the second has nothing to insert and the third ignores the
        // configuration.
        EXPECT_EQ(label->text().contains(configured), c.bFromConfig && !c.configured.isEmpty());
    }
}

// A label up to 290 high keeps the list at 360; one of 300 would make it 370.
TEST_F(Letters, TheTextListIsTheLabelsHeightPlus70ButAtLeast360)
{
    struct STCase {
        const char* what;
        int iRepeats;
        bool bTall;
    };
    const STCase cases[] = {
        {"a short text", 1, false},
        {"a long text", 40, true},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        WN::getUserConfig()->setComitmentInfo(QStringLiteral("本机构已知悉投资风险并自愿承担相应后果。").repeated(c.iRepeats));
        std::unique_ptr<QDialog> dialog(new WN::CCommitletterHelpDialog(nullptr, true));
        QLabel* label = letterLabel(dialog.get());
        ASSERT_NE(label, nullptr);
        const QWidget* textList = label->parentWidget();
        EXPECT_EQ(textList->width(), 450);
        EXPECT_EQ(textList->height(), std::max(label->heightForWidth(450) + 70, 360));
        // Makes sure the two texts fall on different sides of the limit; otherwise the check above
        // could pass without trying both branches.
        EXPECT_EQ(textList->height() > 360, c.bTall);
    }
}

TEST_F(Letters, SizesFollowTheFrame)
{
    std::unique_ptr<WN::CPriceCageHelpDialog> cage(new WN::CPriceCageHelpDialog);
    const int bm = cage->getBorderMargin();
    // The border margin is added on both sides of the content: with a margin of 5 the size would
    // be 810 by 755.
    EXPECT_EQ(cage->size(), QSize(800 + 2 * bm, 745 + 2 * bm));
    QY::CPushButton* ok = buttonWithId(cage.get(), 0);
    EXPECT_EQ(ok->size(), QSize(80, 26));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(ok->imageKey(), QStringLiteral("img_btn_positive"));
    EXPECT_EQ(ok->currentTextColorKey(), QStringLiteral("clr_btn_text_positive"));
    EXPECT_EQ(cage->innerMargins(), QMargins(bm + 15, cage->getTitleHeight() + bm, bm + 1, bm + 1));

    std::unique_ptr<WN::CCommitletterHelpDialog> letter(new WN::CCommitletterHelpDialog(nullptr, false));
    QY::CUiResource* store = QY::CUiResource::instance();
    // The expected size is worked out from the resource store, so the check follows a change of
    // the two resource values.
    EXPECT_EQ(letter->size(), QSize(store->getSize("siz_user_agreement_dialog_width") - 80 + 2 * bm,
                                    store->getSize("siz_user_agreement_dialog_height") - 115 + 2 * bm));
    EXPECT_TRUE(buttonWithId(letter.get(), 0)->isDefault());
    EXPECT_FALSE(buttonWithId(letter.get(), 1)->isDefault());
    // A QDialog makes an autoDefault button its default when that button gets the focus, so both
    // flags must be off to keep Enter away from Cancel.
    EXPECT_FALSE(buttonWithId(letter.get(), 1)->autoDefault());
}
