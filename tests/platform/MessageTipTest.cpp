/*
 * Exercises the tip window in two uses, the shared tip reached through static calls and a tip
 * owned by one control, and then the test for printable keys. Both uses write to the same static
 * records, so each tip test clears them before counting. Positions are compared in global
 * coordinates, and lifetime is watched through QPointer.
 */
#include "support/Input.h"

#include "basewidget/MessageTip.h"
#include "uiutility/KeyChar.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

using QY::CMessageTip;

TEST(MessageTip, ShowsBesideItsAnchorWithoutBlockingAndRecordsIt)
{
    QWidget window;
    window.resize(400, 200);
    auto* anchor = new QWidget(&window);
    anchor->setGeometry(100, 50, 120, 24);
    wntest::showAndWait(&window);
    CMessageTip::clearTipRecords();

    // The alignments are Qt flags: 65 is AlignBottom with AlignLeft, and 64 is AlignBottom alone,
    // which gives the centred tip. iDx only selects the comparison below: 0 for left edges,
    // INT_MIN for centres, anything else for right edges.
    struct {
        int iAlignment;
        int iDx; // tip x - anchor x, or INT_MIN for centred
        bool bBelow;
    } cases[] = {{65, 0, true}, {64, INT_MIN, true}, {int(Qt::AlignTop | Qt::AlignRight), 1, false}};
    for (const auto& c : cases) {
        CMessageTip::showTip(anchor, "合约号不存在或不匹配", c.iAlignment, 1, 2, 300);
        CMessageTip* tip = CMessageTip::currentTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(tip->isVisible());
        const QRect a(anchor->mapToGlobal(QPoint()), anchor->size());
        const QRect t = tip->geometry();
        // Integer centres can differ by one pixel when one width is odd and the other even, hence
        // the tolerance.
        if (c.iDx == INT_MIN)
            EXPECT_LE(std::abs(t.center().x() - a.center().x()), 1) << c.iAlignment;
        else if (c.iDx == 0)
            EXPECT_EQ(t.left(), a.left()) << c.iAlignment;
        else
            EXPECT_EQ(t.right(), a.right()) << c.iAlignment;
        EXPECT_EQ(c.bBelow ? t.top() > a.bottom() : t.bottom() < a.top(), true) << c.iAlignment;
        EXPECT_LE(t.width(), 300);
        EXPECT_EQ(tip->level(), 2);
    }
    EXPECT_EQ(CMessageTip::tipCount(), 3);
    const QY::STTipRecord last = CMessageTip::lastTip();
    EXPECT_EQ(last.strText, "合约号不存在或不匹配");
    EXPECT_EQ(last.pAnchor.data(), anchor);
    EXPECT_EQ(last.iSeconds, 1);
    EXPECT_EQ(last.iMaxWidth, 300);

    // It hides itself after its seconds, and on a click.
    auto* timer = CMessageTip::currentTip()->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    wntest::click(CMessageTip::currentTip());
    // The click hides the tip without deleting it, so currentTip() can still be dereferenced.
    EXPECT_FALSE(CMessageTip::currentTip()->isVisible());
}

TEST(MessageTip, GoesWithItsWindowAndNeedsAnAnchor)
{
    CMessageTip::clearTipRecords();
    CMessageTip::showTip(nullptr, "x", 65, 1, 2, 300);
    // A request without an anchor still enters the records.
    EXPECT_EQ(CMessageTip::tipCount(), 1);
    QPointer<CMessageTip> tip;
    {
        QWidget window;
        CMessageTip::showTip(&window, "y", 65, 0, 9, 0);
        tip = CMessageTip::currentTip();
        ASSERT_FALSE(tip.isNull());
        EXPECT_EQ(tip->level(), QY::TipLevelInfo);
    }
    // The window's destruction takes the tip with it. The shared pointer must be cleared too, and
    // the hideTip call after it must cope with there being no tip.
    EXPECT_TRUE(tip.isNull());
    EXPECT_EQ(CMessageTip::currentTip(), nullptr);
    CMessageTip::hideTip();
}

TEST(MessageTip, AControlsOwnTipCountsMillisecondsAndGoesWithItsAnchor)
{
    QWidget window;
    window.resize(400, 200);
    auto* anchor = new QWidget(&window);
    anchor->setGeometry(100, 50, 120, 24);
    wntest::showAndWait(&window);
    CMessageTip::clearTipRecords();

    // The 3 is the tip's own time in seconds, used when showTip gets 0 milliseconds: 3 * 1000 =
    // 3000 below.
    QPointer<CMessageTip> tip = new CMessageTip(anchor, 3, 300, false);
    EXPECT_FALSE(tip->isVisible());
    tip->showTip(anchor, 65, "涨停价 10.89", 1500, 2, 300, true);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_NE(CMessageTip::currentTip(), tip.data()) << "not the shared tip";
    EXPECT_EQ(tip->text(), "涨停价 10.89");
    EXPECT_EQ(tip->level(), 2);
    EXPECT_EQ(tip->geometry().left(), anchor->mapToGlobal(QPoint()).x());
    EXPECT_GT(tip->geometry().top(), anchor->mapToGlobal(QPoint(0, anchor->height() - 1)).y());
    EXPECT_LE(tip->width(), 300);
    auto* timer = tip->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1500);
    EXPECT_EQ(CMessageTip::tipCount(), 1);
    EXPECT_EQ(CMessageTip::lastTip().strText, "涨停价 10.89");
    EXPECT_EQ(CMessageTip::lastTip().iSeconds, 2) << "recorded in whole seconds, rounded up";

    // No time takes the tip's own seconds; without click hiding a click keeps it.
    tip->showTip(anchor, 65, "跌停价 8.91", 0, 2, 300, false);
    EXPECT_EQ(timer->interval(), 3000);
    wntest::click(tip);
    EXPECT_TRUE(tip->isVisible());
    tip->showTip(anchor, 65, "跌停价 8.91", 100, 2, 300, true);
    wntest::click(tip);
    EXPECT_FALSE(tip->isVisible());

    // No anchor: recorded, not shown.
    tip->showTip(nullptr, 65, "无", 100, 2, 300, true);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(CMessageTip::lastTip().strText, "无");

    // Deleting the anchor ends the tip as well, so a holder of the pointer must not delete it
    // again.
    delete anchor;
    EXPECT_TRUE(tip.isNull());
}

TEST(KeyChar, CharactersAreThePrintableAsciiKeys)
{
    struct {
        int key;
        bool bChar;
    } cases[] = {{Qt::Key_A, true},     {Qt::Key_Z, true},          {Qt::Key_0, true},     {Qt::Key_Space, true},
                 {Qt::Key_Comma, true}, {Qt::Key_AsciiTilde, true}, {Qt::Key_F5, false},   {Qt::Key_Escape, false},
                 {Qt::Key_Shift, false}, {Qt::Key_Left, false},     {Qt::Key_unknown, false}};
    for (const auto& c : cases) {
        // Control is held in each event and no text is given, so the answer has to come from the
        // key code alone.
        QKeyEvent event(QEvent::KeyPress, c.key, Qt::ControlModifier);
        EXPECT_EQ(QY::isKeyChar(&event), c.bChar) << std::hex << c.key;
    }
    EXPECT_FALSE(QY::isKeyChar(nullptr));
}
