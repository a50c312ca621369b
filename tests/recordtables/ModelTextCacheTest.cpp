/*
 * Feeds log text to CModelTextCache and checks the pieces it keeps, their group numbers and types,
 * the changed flag and the size limit. A batch goes in through doData, which stores at once, or
 * through dataCallBack; it is cut at line breaks and, while wrapping is on, again by pixel width,
 * and the tests read the result back piece by piece. Pieces of one source line share a group
 * number, so wrapping can be undone and the whole text put together again. takeDirty clears the
 * flag it reads, so some tests call it first to tell a later change apart.
 */
#include "LogTestSupport.h"

#include <boost/make_shared.hpp>

#include <QtMath>

#include <gtest/gtest.h>

using namespace wntest;
using WN::CModelTextCache;

namespace {

QString repeated(const QString& unit, int n)
{
    QString out;
    for (int i = 0; i < n; ++i)
        out += unit;
    return out;
}

// The stored pieces put back together.
QString joined(const WN::CModelTextCache& cache)
{
    QString out;
    for (const CModelTextCache::LogTextPtr& piece : cache.getDataRange(0, cache.getDataSize()))
        out += piece->strText;
    return out;
}

TEST(ModelTextCache, LinesSplitAtEveryBreakKeepingEmptyOnesWhileUnwrapped)
{
    struct Case {
        const char* what;
        QString text;
        Texts pieces;
    };
    const Case cases[] = {
        {"two breaks make an empty line between", QStringLiteral("a\n\nb"), {"a", "", "b"}},
        {"a closing break gives an empty last line", QStringLiteral("委托已报\n"), {"委托已报", ""}},
        {"an empty text is one empty line", QString(), {""}},
        {"a carriage return stays in the line", QStringLiteral("a\r\nb"), {"a\r", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTestTextCache cache;
        cache.doData(c.text, 7);
        EXPECT_EQ(pieceTexts(cache), c.pieces);
        // Numbers are compared with their neighbours, not with fixed values, because the count
        // runs on from caches used earlier: "a\n\nb" may give 5, 6, 7, the empty line having one
        // of its own.
        const QVector<int> groups = pieceGroups(cache);
        for (int i = 1; i < groups.size(); ++i)
            EXPECT_EQ(groups[i], groups[i - 1] + 1);
        for (int i = 0; i < cache.getDataSize(); ++i)
            EXPECT_EQ(cache.getData(i)->iType, 7);
        EXPECT_TRUE(cache.takeDirty());
        EXPECT_FALSE(cache.takeDirty());
    }
}

TEST(ModelTextCache, BlankLinesVanishWhileWrappingButKeepTheirNumber)
{
    CTestTextCache cache;
    cache.setAutoLine(true);
    cache.setSplitWidth(400);
    cache.doData(QStringLiteral("a\n\nb"), 0);
    EXPECT_EQ(pieceTexts(cache), (Texts{"a", "b"}));
    const QVector<int> groups = pieceGroups(cache);
    ASSERT_EQ(groups.size(), 2);
    // The blank line is dropped but counted: with a in group 5, the blank line takes 6 and b gets
    // 7, a gap of 2.
    EXPECT_EQ(groups[1] - groups[0], 2);
    EXPECT_TRUE(cache.takeDirty());

    // An empty batch still marks the cache changed.
    cache.doData(QString(), 0);
    EXPECT_EQ(cache.getDataSize(), 2);
    EXPECT_TRUE(cache.takeDirty());

    // Switched off, the blank line does not come back.
    cache.setAutoLine(false);
    EXPECT_EQ(pieceTexts(cache), (Texts{"a", "b"}));
}

TEST(ModelTextCache, GroupNumbersRunOnAcrossCaches)
{
    CTestTextCache first;
    CTestTextCache second;
    first.doData(QStringLiteral("a"), 0);
    second.doData(QStringLiteral("b\nc"), 0);
    first.doData(QStringLiteral("d"), 0);
    // One counter serves both caches: if a is 5, then b and c are 6 and 7, and d, though stored in
    // the first cache again, is 8.
    EXPECT_EQ(pieceGroups(second), (QVector<int>{first.getData(0)->iGroup + 1, first.getData(0)->iGroup + 2}));
    EXPECT_EQ(first.getData(1)->iGroup, first.getData(0)->iGroup + 3);
}

// Every piece fits the split width unless it is a single character, and no
// piece could have taken the next one's first character.
TEST(ModelTextCache, WrapsByPixelWidthForChineseAndMixedText)
{
    const QFontMetricsF metrics = logFontMetrics();
    // The log font is fixed-pitch for Latin text, and Chinese is wider.
    ASSERT_EQ(metrics.horizontalAdvance(QLatin1Char('a')), metrics.horizontalAdvance(QLatin1Char('W')));
    ASSERT_GT(metrics.horizontalAdvance(QChar(0x59D4)), metrics.horizontalAdvance(QLatin1Char('a')));

    struct Case {
        const char* what;
        QString line;
        int splitWidth;
    };
    const Case cases[] = {
        {"Latin letters", repeated(QStringLiteral("x"), 300), 200},
        {"Chinese", repeated(QStringLiteral("委托成交撤单"), 30), 150},
        {"mixed widths",
         repeated(QStringLiteral("[09:30:01] 600000 浦发银行 买入 1000股 @10.52 "), 8), 333},
        {"a pair of surrogates is never cut", repeated(QStringLiteral("告警\U0001F514x"), 40), 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTestTextCache cache;
        cache.setAutoLine(true);
        cache.setSplitWidth(c.splitWidth);
        cache.doData(c.line, 0);
        QStringList pieces;
        for (const CModelTextCache::LogTextPtr& piece : cache.getDataRange(0, cache.getDataSize()))
            pieces << piece->strText;
        ASSERT_GT(pieces.size(), 1);
        EXPECT_EQ(u8(joined(cache)), u8(c.line));
        for (int i = 0; i < pieces.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_LE(summedWidth(metrics, pieces[i]), c.splitWidth);
            // A piece ending in a high surrogate would mean the pair was cut, with its low half
            // opening the next piece.
            EXPECT_FALSE(pieces[i].at(pieces[i].size() - 1).isHighSurrogate());
            if (i + 1 < pieces.size()) {
                // U+1F514 takes two UTF-16 units; taking one would measure half a character.
                const int nextUnits = pieces[i + 1].at(0).isHighSurrogate() ? 2 : 1;
                EXPECT_GT(summedWidth(metrics, pieces[i] + pieces[i + 1].left(nextUnits)), c.splitWidth);
            }
        }
        const QVector<int> groups = pieceGroups(cache);
        EXPECT_EQ(groups.count(groups.first()), groups.size());
        // The widest line is measured on the unwrapped source line and rounded up; it is not the
        // width of the widest piece.
        EXPECT_EQ(cache.getWidestLine(), qCeil(summedWidth(metrics, c.line)));
    }
}

TEST(ModelTextCache, FixedPitchLettersWrapIntoEqualRuns)
{
    const qreal advance = logFontMetrics().horizontalAdvance(QLatin1Char('a'));
    // Rounds down, since part of a letter does not fit. With an advance of 7, 200 / 7 gives 28,
    // the line has 2 * 28 + 5 = 61 letters and wraps into 28, 28 and 5.
    const int perPiece = static_cast<int>(200 / advance);
    CTestTextCache cache;
    cache.setAutoLine(true);
    cache.setSplitWidth(200);
    const QString line = repeated(QStringLiteral("a"), 2 * perPiece + 5);
    cache.doData(line, 0);
    EXPECT_EQ(pieceTexts(cache), u8(QStringList{line.left(perPiece), line.mid(perPiece, perPiece), line.right(5)}));
}

TEST(ModelTextCache, BeforeAnySplitWidthEveryCharacterStandsAlone)
{
    CTestTextCache cache;
    cache.setAutoLine(true);
    EXPECT_EQ(cache.getSplitWidth(), -1);
    // At width -1 nothing fits, yet each piece must take one character or the split would not
    // advance; the two UTF-16 units of the bell count as one character.
    EXPECT_EQ(u8(cache.splitSize(QStringLiteral("买\U0001F514b"))), (Texts{"买", "\U0001F514", "b"}));
    // No text gives no piece while wrapping but one empty piece without it, the same difference
    // that blank lines show in doData.
    EXPECT_EQ(u8(cache.splitSize(QString())), Texts());
    cache.setAutoLine(false);
    EXPECT_EQ(u8(cache.splitSize(QString())), Texts{""});
}

TEST(ModelTextCache, SplitWidthIsTakenAboveOneHundredAndRewrapsOnlyWhenItChanges)
{
    CTestTextCache cache;
    cache.setAutoLine(true);
    cache.setSplitWidth(101);
    cache.doData(repeated(QStringLiteral("成交回报"), 20), 0);
    // Pointers are compared rather than texts: a rebuild makes new pieces even where the text
    // comes out the same.
    const CModelTextCache::LogTextPtr before = cache.getData(0);

    struct Step {
        const char* what;
        int width;
        int expectWidth;
        bool bRebuilt;
    };
    // Each step starts from what the one before left. 100 is refused and 101 was taken, so the
    // bound is exclusive, and a refused width leaves both the 101 and the stored pieces as they
    // were.
    const Step steps[] = {
        {"100 is too narrow", 100, 101, false},
        {"a negative width", -5, 101, false},
        {"the same width", 101, 101, false},
        {"a new width above 100", 240, 240, true},
    };
    CModelTextCache::LogTextPtr last = before;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        cache.setSplitWidth(s.width);
        EXPECT_EQ(cache.getSplitWidth(), s.expectWidth);
        EXPECT_EQ(cache.getData(0) != last, s.bRebuilt);
        last = cache.getData(0);
    }
    EXPECT_EQ(u8(joined(cache)), u8(repeated(QStringLiteral("成交回报"), 20)));
}

TEST(ModelTextCache, SwitchingWrappingTwiceRebuildsOnce)
{
    CTestTextCache cache;
    cache.setSplitWidth(120);
    const QString line = repeated(QStringLiteral("风控提示 "), 12);
    cache.doData(line + QStringLiteral("\n短行"), 0);
    // The width is already set but has no effect while wrapping is off: two source lines, two
    // pieces.
    ASSERT_EQ(cache.getDataSize(), 2);

    cache.setAutoLine(true);
    EXPECT_TRUE(cache.isAutoLine());
    const CModelTextCache::LogTextPtr first = cache.getData(0);
    const int wrapped = cache.getDataSize();
    EXPECT_GT(wrapped, 2);
    cache.setAutoLine(true);
    EXPECT_EQ(cache.getData(0), first);
    EXPECT_EQ(cache.getDataSize(), wrapped);

    // Back off: one piece per source line again, numbers and types kept.
    const int group = first->iGroup;
    cache.setAutoLine(false);
    EXPECT_EQ(pieceTexts(cache), (Texts{u8(line), "短行"}));
    EXPECT_EQ(pieceGroups(cache), (QVector<int>{group, group + 1}));
    // A rebuild does not mark the cache changed: its caller redraws.
    cache.takeDirty();
    cache.doReset();
    EXPECT_FALSE(cache.takeDirty());
}

TEST(ModelTextCache, WholeTextJoinsPiecesOfALineAndBreaksBetweenLines)
{
    CTestTextCache cache;
    cache.setAutoLine(true);
    cache.setSplitWidth(101);
    const QString longLine = repeated(QStringLiteral("ab"), 30);
    cache.doData(longLine + QStringLiteral("\nd"), 0);
    // The long line must be cut at least once, or the join without a break inside a line goes
    // untested.
    ASSERT_GT(cache.getDataSize(), 2);
    QString text = QStringLiteral("前文");
    // The text is appended to what the caller passes in, and breaks go between source lines, with
    // none after the last.
    cache.getAllText(text);
    EXPECT_EQ(u8(text), u8(QStringLiteral("前文") + longLine + QStringLiteral("\nd")));

    CTestTextCache empty;
    QString none;
    empty.getAllText(none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(ModelTextCache, OutOfRangeIndexesGiveNoPiece)
{
    CTestTextCache cache;
    cache.doData(QStringLiteral("a\nb"), 0);
    EXPECT_FALSE(cache.getData(-1));
    EXPECT_FALSE(cache.getData(cache.getDataSize()));
    EXPECT_TRUE(cache.getData(1));
    // The arguments are a start and a count. With two pieces, a start of 2 is past the end, a
    // negative start gives nothing rather than a shortened range, and 1 with 5 is cut to the one
    // piece left.
    EXPECT_TRUE(cache.getDataRange(2, 5).isEmpty());
    EXPECT_TRUE(cache.getDataRange(-1, 5).isEmpty());
    EXPECT_EQ(cache.getDataRange(1, 5).size(), 1);
}

TEST(ModelTextCache, ClearEmptiesAndMarksChanged)
{
    CTestTextCache cache;
    cache.doData(QStringLiteral("一\n二"), 0);
    cache.takeDirty();
    ASSERT_GT(cache.getWidestLine(), 0);
    cache.clear();
    EXPECT_EQ(cache.getDataSize(), 0);
    EXPECT_EQ(cache.getWidestLine(), 0);
    EXPECT_TRUE(cache.takeDirty());
}

// Joined without a closing break, which would add an empty piece: first 0 and count 3 give
// "0\n1\n2", three pieces.
QString numberedLines(int first, int count)
{
    QStringList lines;
    for (int i = first; i < first + count; ++i)
        lines << QString::number(i);
    return lines.join(QLatin1Char('\n'));
}

TEST(ModelTextCache, HoldsAtMostOnePieceOverTheLimit)
{
    CTestTextCache cache;
    cache.doData(numberedLines(0, CModelTextCache::kMaxCount), 0);
    EXPECT_EQ(cache.getDataSize(), CModelTextCache::kMaxCount);
    // The old pieces are trimmed to the limit before a batch is added, so the count may stand one
    // over: here nothing is trimmed and "0" stays, while the next line drops "0" and leaves "1"
    // first.
    cache.doData(QStringLiteral("next"), 0);
    EXPECT_EQ(cache.getDataSize(), CModelTextCache::kMaxCount + 1);
    EXPECT_EQ(u8(cache.getData(0)->strText), "0");
    cache.doData(QStringLiteral("one more"), 0);
    EXPECT_EQ(cache.getDataSize(), CModelTextCache::kMaxCount + 1);
    EXPECT_EQ(u8(cache.getData(0)->strText), "1");
    EXPECT_EQ(u8(cache.getData(CModelTextCache::kMaxCount)->strText), "one more");
}

TEST(ModelTextCache, TheLimitHoldsAgainAfterARewrapToANarrowWidth)
{
    CTestTextCache cache;
    cache.setSplitWidth(101);
    const QString line = QStringLiteral("[10:15:02] 委托 600036 招商银行 卖出 500股");
    QStringList lines;
    for (int i = 0; i < CModelTextCache::kMaxCount; ++i)
        lines << line;
    cache.doData(lines.join(QLatin1Char('\n')), 0);
    cache.setAutoLine(true);
    // The rebuild itself trims nothing, so wrapping can take the count past twice the limit; the
    // next batch then drops the whole excess at once and adds its own piece.
    const int rewrapped = cache.getDataSize();
    ASSERT_GT(rewrapped, 2 * CModelTextCache::kMaxCount);

    cache.doData(QStringLiteral("新行"), 0);
    EXPECT_EQ(cache.getDataSize(), CModelTextCache::kMaxCount + 1);
    EXPECT_EQ(u8(cache.getData(CModelTextCache::kMaxCount)->strText), "新行");
}

TEST(ModelTextCache, ACacheNoPointerOwnsStoresOnTheCallingThread)
{
    WN::CModelTextCache cache;
    // Read back with no wait, unlike the next test, where a shared pointer owns the cache and a
    // worker does the storing.
    cache.dataCallBack(QStringLiteral("a\nb"), 3);
    EXPECT_EQ(pieceTexts(cache), (Texts{"a", "b"}));
}

TEST(ModelTextCache, TextHandedOverArrivesInOrderOnTheWorker)
{
    auto cache = boost::make_shared<WN::CModelTextCache>();
    for (int i = 0; i < 100; ++i)
        cache->dataCallBack(QStringLiteral("第%1行").arg(i), i);
    // Without the wait the reads below could meet a cache that holds just part of the batches.
    ASSERT_TRUE(cache->waitForJobs(10000));
    ASSERT_EQ(cache->getDataSize(), 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(u8(cache->getData(i)->strText), u8(QStringLiteral("第%1行").arg(i)));
        EXPECT_EQ(cache->getData(i)->iType, i);
    }
    EXPECT_TRUE(cache->takeDirty());
}

} // namespace
