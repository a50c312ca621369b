// What the usage notices and the arbitrage notices show: the fixed texts, the
// sections built from the algorithm configuration and the arbitrage notices'
// paragraphs.
#include "NoticeTestSupport.h"

#include "dialogs/CommonHelpDialog.h"
#include "dialogs/EtfHedgeHelpDialog.h"
#include "dialogs/NoticeContent.h"

#include "basewidget/ImageWidget.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/WidgetList.h"
#include "dialog/DialogTestHook.h"
#include "env/AlgorithmConfig.h"
#include "uiresource/UiResource.h"
#include "utils/Singleton.h"

#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

using QY::CDialogTestHook;
using QY::CModalAnswer;
using namespace wntest;

namespace {

using HelpPtr = boost::shared_ptr<gqservice::CAlgorithmHelp>;

// The configuration belongs to the one CEnv instance, so whatever a test sets here is seen by all
// later code until it is set back.
WN::CAlgorithmConfig* algorithmConfig()
{
    return utils::CSingletonT<WN::CEnv>::instance()->getAlgorithmConfig();
}

// One line per item of the list, in order: "caption:", "heading:",
// "text:", "label:<height>:" with their texts, "picture:<key>".
QStringList describe(QY::CWidgetList* list)
{
    QStringList lines;
    QLayout* layout = list->layout();
    // Goes through the layout rather than findChildren(), so the lines come in the order shown and
    // without the widgets nested inside a row.
    for (int i = 0; i < layout->count(); ++i) {
        // Spacers and nested layouts have no widget and are passed over.
        QWidget* w = layout->itemAt(i)->widget();
        if (!w)
            continue;
        if (auto* text = qobject_cast<QY::CSimpleTextWidget*>(w)) {
            // Wrapping marks body text and is tested first, so a wrapped text counts as "text:"
            // even if it begins with dashes.
            const bool bWraps = text->flag() & Qt::TextWordWrap;
            const bool bHeading = text->text().startsWith(QStringLiteral("-----"));
            lines << (bWraps ? QStringLiteral("text:") : bHeading ? QStringLiteral("heading:") : QStringLiteral("caption:")) +
                         text->text();
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            // The height is part of the line, which lets a test compare text and measured height
            // together.
            lines << QStringLiteral("label:%1:").arg(label->height()) + label->text();
        } else if (auto* row = qobject_cast<QY::CWidgetList*>(w)) {
            // Pictures sit in a row of their own inside the list. A row gives one line for each
            // picture, and none if it holds no picture.
            for (QY::CImageWidget* picture : row->findChildren<QY::CImageWidget*>())
                lines << QStringLiteral("picture:") + picture->imageKey();
        }
    }
    return lines;
}

// Puts the two shared help records back after each test, so tests may replace them freely. They
// must replace a record and not edit it in place: only the pointers are saved.
class NoticeContent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shared pointers keep the old records alive while the configuration holds others.
        m_pSavedKv = algorithmConfig()->getKvAlgoHelpParam();
        m_pSavedCustom = algorithmConfig()->getCustomAlgoHelpParam();
        m_pList = std::make_unique<QY::CWidgetList>(Qt::Vertical);
    }
    void TearDown() override
    {
        algorithmConfig()->setKvAlgoHelpParam(m_pSavedKv);
        algorithmConfig()->setCustomAlgoHelpParam(m_pSavedCustom);
    }

    // The order is name, picture key, text. An empty picture key means that no picture row follows
    // the entry.
    static gqservice::CAlgorithmsParamNode node(const char* name, const char* imageKey, const char* text)
    {
        return gqservice::CAlgorithmsParamNode{name, imageKey, text};
    }

    HelpPtr m_pSavedKv;
    HelpPtr m_pSavedCustom;
    std::unique_ptr<QY::CWidgetList> m_pList;
    const int m_iWidth = 570;
};

} // namespace

// The three headings appear whatever the record holds: a section without entries, or a null
// record, leaves its heading with nothing below it.
TEST_F(NoticeContent, SmartAlgorithmSectionsFollowTheRecord)
{
    // The parameters are left empty on purpose, to put two headings directly one after the other.
    HelpPtr twoAndOne(new gqservice::CAlgorithmHelp);
    twoAndOne->strategyNotes = {"　　按成交量分布拆单。", "　　流动性不足时放缓下单。"};
    twoAndOne->cautionNotes = {"　　不保证全部成交。"};
    struct STCase {
        const char* what;
        HelpPtr help;
        QStringList expected;
    };
    // The caption and the panel picture do not depend on the record and open both cases.
    const QStringList head = {QStringLiteral("caption:智能算法的控制面板如下图所示:"),
                              QStringLiteral("picture:wn_img_kvalgorithm_help")};
    const STCase cases[] = {
        {"two strategy texts, no parameters, one caution", twoAndOne,
         head + QStringList{QStringLiteral("heading:----------策略说明----------"), QStringLiteral("text:　　按成交量分布拆单。"),
                            QStringLiteral("text:　　流动性不足时放缓下单。"),
                            QStringLiteral("heading:----------参数说明----------"),
                            QStringLiteral("heading:----------注意事项----------"), QStringLiteral("text:　　不保证全部成交。")}},
        {"a null record", HelpPtr(),
         head + QStringList{QStringLiteral("heading:----------策略说明----------"),
                            QStringLiteral("heading:----------参数说明----------"),
                            QStringLiteral("heading:----------注意事项----------")}},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The builder takes only the list and the width; its entries come from the configuration,
        // so the record must be set first.
        algorithmConfig()->setKvAlgoHelpParam(c.help);
        // A new list per case, because the builder adds to what is there and the lines of the
        // first case would remain.
        QY::CWidgetList list(Qt::Vertical);
        WN::noticecontent::addKvAlgorithmContent(&list, m_iWidth);
        EXPECT_EQ(describe(&list), c.expected);
        for (QY::CSimpleTextWidget* text : list.findChildren<QY::CSimpleTextWidget*>()) {
            if (text->flag() & Qt::TextWordWrap) {
                EXPECT_EQ(text->width(), m_iWidth);
                // The height must match the wrapped text at this very width, or lines would be cut
                // off or leave a gap.
                EXPECT_EQ(text->height(), text->heightForWidth(m_iWidth));
            }
        }
    }
}

// Each strategy entry becomes a label of its own, with a picture row if it has a key, while all
// parameters share one label.
TEST_F(NoticeContent, RoundTripEntriesAndTheirMeasuredHeights)
{
    HelpPtr help(new gqservice::CAlgorithmHelp);
    help->strategyNodes = {node("日内回转：", "", "价格下跌达到买入价差时买入，回升达到卖出价差时卖出。"),
                           node("止损保护：", "wn_img_kvalgorithm_help", "单边下跌超过止损比例时停止回转买入。")};
    help->paramNodes = {node("底仓数量：", "", "可用于回转卖出的证券数量。"), node("单次回转量：", "", "每次买入与卖出的数量。"),
                        node("回转次数上限：", "", "当日最多完成的回转次数，达到后算法停止。")};
    algorithmConfig()->setCustomAlgoHelpParam(help);
    WN::noticecontent::addCustomAlgorithmContent(m_pList.get(), m_iWidth);
    const QStringList lines = describe(m_pList.get());
    // Caption, picture, heading, two entries, the second entry's picture, heading and the
    // parameter label make 8 lines. The assertion guards the fixed indexes used below.
    ASSERT_EQ(lines.size(), 8) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("caption:回转算法的控制面板如下图所示:"));
    EXPECT_EQ(lines[1], QStringLiteral("picture:wn_img_custom_algorithm_help"));
    EXPECT_EQ(lines[2], QStringLiteral("heading:----------策略说明----------"));
    // The first entry has no picture key: no picture row follows it.
    const int firstHeight =
        WN::noticecontent::measuredHeight(QStringLiteral("日内回转：价格下跌达到买入价差时买入，回升达到卖出价差时卖出。"), m_iWidth) + 15;
    // The height is measured on the plain name and text, without the markup, and 15 is added: a
    // measured height of 20 would give "label:35:".
    EXPECT_EQ(lines[3], QStringLiteral("label:%1:").arg(firstHeight) +
                            QStringLiteral("<span style = 'font-size:12;font-weight:bold;line-height:180%;'>日内回转：<span>"
                                           "<span style = 'font-weight:normal'>价格下跌达到买入价差时买入，回升达到卖出价差时卖出。<span><br>"));
    // Only the kind is checked here; what matters is that this entry's picture comes directly
    // after it.
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("label:"))) << lines[4].toStdString();
    EXPECT_EQ(lines[5], QStringLiteral("picture:wn_img_kvalgorithm_help"));
    EXPECT_EQ(lines[6], QStringLiteral("heading:----------参数说明----------"));
    // The parameters are measured one by one, since each is a paragraph of its own. The 45 added
    // below fits 15 for each of the three: heights of 20, 20 and 40 would give 80 + 45 = 125.
    int sum = 0;
    for (const auto& n : help->paramNodes)
        sum += WN::noticecontent::measuredHeight(QString::fromStdString(n.paramName + n.paramText), m_iWidth);
    EXPECT_EQ(lines[7], QStringLiteral("label:%1:").arg(sum + 45) +
                            QStringLiteral("<p style='font-size:12px;margin:7px;'><b>底仓数量：</b>可用于回转卖出的证券数量。</p>"
                                           "<p style='font-size:12px;margin:7px;'><b>单次回转量：</b>每次买入与卖出的数量。</p>"
                                           "<p style='font-size:12px;margin:7px;'><b>回转次数上限：</b>当日最多完成的回转次数，达到后算法停止。</p>"));
}

// The two sections differ when empty: no strategy entry means no label, but the parameter label is
// made in any case, with no text and height 0.
TEST_F(NoticeContent, ANullRoundTripRecordLeavesTheHeadingsAndAnEmptyLabel)
{
    algorithmConfig()->setCustomAlgoHelpParam(HelpPtr());
    WN::noticecontent::addCustomAlgorithmContent(m_pList.get(), m_iWidth);
    EXPECT_EQ(describe(m_pList.get()),
              (QStringList{QStringLiteral("caption:回转算法的控制面板如下图所示:"), QStringLiteral("picture:wn_img_custom_algorithm_help"),
                           QStringLiteral("heading:----------策略说明----------"),
                           QStringLiteral("heading:----------参数说明----------"), QStringLiteral("label:0:")}));
    const QList<QLabel*> labels = m_pList->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->width(), m_iWidth);
    // The label keeps its width and its lack of a context menu even when it is empty.
    EXPECT_EQ(labels[0]->contextMenuPolicy(), Qt::NoContextMenu);
}

// QString::arg() replaces markers in whatever text it is given. If the name were filled in first
// and the text by a second call, the "%2" inside the name would be replaced by the text.
TEST_F(NoticeContent, NamesHoldingPlaceholdersStayAsTheyAre)
{
    HelpPtr help(new gqservice::CAlgorithmHelp);
    // The name holds the marker of the second value and the text that of the first, so a mix-up in
    // either direction would show.
    help->strategyNodes = {node("%2 档位：", "", "%1 为价格档位。")};
    help->paramNodes = {node("比例%1：", "", "成交比例"), node("数量%2：", "", "以%1计")};
    algorithmConfig()->setCustomAlgoHelpParam(help);
    WN::noticecontent::addCustomAlgorithmContent(m_pList.get(), m_iWidth);
    const QList<QLabel*> labels = m_pList->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    // The leading ">" ties the match to the start of the element, so the marker must stand where
    // the name begins.
    EXPECT_TRUE(labels[0]->text().contains(QStringLiteral(">%2 档位：<span>")));
    EXPECT_TRUE(labels[0]->text().contains(QStringLiteral(">%1 为价格档位。<span>")));
    EXPECT_EQ(labels[1]->text(), QStringLiteral("<p style='font-size:12px;margin:7px;'><b>比例%1：</b>成交比例</p>"
                                                "<p style='font-size:12px;margin:7px;'><b>数量%2：</b>以%1计</p>"));
}

// The three builders have the same signature and are called through a pointer. Only wrapped texts
// count as paragraphs; the caption and the picture are checked separately.
TEST_F(NoticeContent, FixedTextsKeepTheirPunctuationAndLeadingSpaces)
{
    struct STCase {
        const char* what;
        void (*build)(QY::CWidgetList*, int);
        int iParagraphs;
        QString caption;
        QString picture;
        bool bAsciiPunctuation;
    };
    const STCase cases[] = {
        {"algorithm", &WN::noticecontent::addAlgorithmContent, 6, QStringLiteral("算法交易的控制面板如下图所示："),
         QStringLiteral("wn_img_algorithm_help_2"), false},
        {"random volume", &WN::noticecontent::addRandVolumeContent, 5, QStringLiteral("　　随机量交易的控制面板如下图所示："),
         QStringLiteral("wn_img_random_volume_help"), true},
        {"time interval", &WN::noticecontent::addTimeIntervalContent, 6, QStringLiteral("隔时交易的交易参数如下图所示："),
         QStringLiteral("wn_img_timeinterver_help"), false},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        QY::CWidgetList list(Qt::Vertical);
        c.build(&list, m_iWidth);
        const QStringList lines = describe(&list);
        EXPECT_TRUE(lines.contains(QStringLiteral("caption:") + c.caption));
        EXPECT_TRUE(lines.contains(QStringLiteral("picture:") + c.picture));
        // The anchor is needed because filter() keeps a line that matches anywhere.
        const QStringList paragraphs = lines.filter(QRegularExpression(QStringLiteral("^text:")));
        EXPECT_EQ(paragraphs.size(), c.iParagraphs);
        for (const QString& p : paragraphs) {
            // Cuts off the five characters of "text:" that describe() put in front.
            const QString text = p.mid(5);
            // The indent is two full-width spaces, not ordinary ones.
            EXPECT_TRUE(text.startsWith(QStringLiteral("　　"))) << text.toStdString();
            // Works in both directions: a paragraph with ASCII punctuation may hold no full-width
            // comma, and each of the others must hold at least one.
            EXPECT_EQ(text.contains(QStringLiteral("，")), !c.bAsciiPunctuation) << text.toStdString();
            if (c.bAsciiPunctuation) {
                EXPECT_TRUE(text.contains(QStringLiteral(", "))) << text.toStdString();
            }
        }
    }
}

TEST_F(NoticeContent, TheSampleHelpDataIsReadAsUtf8)
{
    // Replaces both records with the default data; the fixture puts the earlier ones back.
    ASSERT_TRUE(algorithmConfig()->loadDefaults());
    const HelpPtr kv = algorithmConfig()->getKvAlgoHelpParam();
    const HelpPtr custom = algorithmConfig()->getCustomAlgoHelpParam();
    ASSERT_TRUE(kv && custom);
    EXPECT_FALSE(kv->strategyNotes.empty());
    // Guards the two indexes used below.
    ASSERT_GE(custom->strategyNodes.size(), 2u);
    EXPECT_FALSE(custom->strategyNodes[0].paramImageKey.empty());
    EXPECT_TRUE(custom->strategyNodes[1].paramImageKey.empty());
    // Compared byte by byte, so a name read in another encoding would not match.
    EXPECT_EQ(custom->strategyNodes[0].paramName, std::string("日内回转："));
    WN::noticecontent::addCustomAlgorithmContent(m_pList.get(), m_iWidth);
    EXPECT_TRUE(describe(m_pList.get()).join('\n').contains(QStringLiteral("日内回转：")));
    // The key must also name a picture that exists, which a check of the text alone would not
    // show.
    EXPECT_FALSE(QY::CUiResource::instance()->getPixmap(QString::fromStdString(custom->strategyNodes[0].paramImageKey)).isNull());

    // The list holds a number where a text belongs, so the load fails. The next check compares
    // pointers: the configuration must still hold the very same record, not an equal copy.
    EXPECT_FALSE(algorithmConfig()->loadFromData("{\"kvAlgorithm\": {\"strategyNotes\": [1]}}"));
    EXPECT_EQ(algorithmConfig()->getKvAlgoHelpParam(), kv) << "a refused file changes nothing";
    // A null section is accepted and clears its record. The other section is absent from this data
    // and is cleared as well, so a successful load replaces both records and does not merge.
    ASSERT_TRUE(algorithmConfig()->loadFromData("{\"kvAlgorithm\": null}"));
    EXPECT_FALSE(algorithmConfig()->getKvAlgoHelpParam());
    EXPECT_FALSE(algorithmConfig()->getCustomAlgoHelpParam());
}

// Opens each notice twice and expects one window, kept after the first dismissal and shown again.
TEST(ArbitrageNotices, DoHelpShowsTheSameWindowWithItsParagraphs)
{
    struct STCase {
        const char* what;
        void (*doHelp)();
        QString title;
        int iParagraphs;
        bool bSeparator;
    };
    const STCase cases[] = {
        {"arbitrage parameters", &WN::CCommonHelpDialog::doHelp, QStringLiteral("套利参数提示"), 14, true},
        {"one-click ETF arbitrage", &WN::CEtfHedgeHelpDialog::doHelp, QStringLiteral("一键套利功能使用说明"), 9, false},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the scope, whose handler refers to it, so it is destroyed after the
        // scope. A window deleted on closing would leave a null pointer here.
        QVector<QPointer<QDialog>> lstShown;
        CDialogTestHook::CScope scope([&](QDialog* dialog, const QY::STModalRecord&) {
            lstShown << dialog;
            return CModalAnswer::dismiss();
        });
        c.doHelp();
        c.doHelp();
        ASSERT_EQ(lstShown.size(), 2);
        // Without this check, two pointers that had both turned null would compare as equal.
        ASSERT_FALSE(lstShown[0].isNull());
        EXPECT_EQ(lstShown[0], lstShown[1]);
        const QY::STModalRecord shown = CDialogTestHook::lastRecord();
        EXPECT_EQ(shown.strTitle, c.title);
        EXPECT_TRUE(shown.lstButtonTexts.isEmpty()) << "no button, box or choice";
        EXPECT_TRUE(shown.flags.testFlag(Qt::WindowStaysOnTopHint));
        // Counted after the second showing, so filling the window again on each call would be
        // noticed: 14 paragraphs would become 28.
        EXPECT_EQ(lstShown[0]->findChildren<QY::CSimpleTextWidget*>().size(), c.iParagraphs);
        EXPECT_EQ(lstShown[0]->findChildren<QY::CImageWidget*>().size(), c.bSeparator ? 1 : 0);
    }
}

TEST(ArbitrageNotices, ParagraphsThreeAndSevenKeepTheirLineBreaksAndIndents)
{
    QPointer<QDialog> pShown;
    CDialogTestHook::CScope scope([&](QDialog* dialog, const QY::STModalRecord&) {
        // doHelp() returns nothing, so the handler is the way to get hold of the window. It stays
        // valid after the dismissal because the window is kept.
        pShown = dialog;
        return CModalAnswer::dismiss();
    });
    WN::CCommonHelpDialog::doHelp();
    ASSERT_TRUE(pShown);
    const QList<QY::CSimpleTextWidget*> paragraphs = pShown->findChildren<QY::CSimpleTextWidget*>();
    ASSERT_EQ(paragraphs.size(), 14);
    // The indexes count all text widgets from 0, while the numbers in the test's name count from
    // the note heading at index 5: 5 + 3 = 8 and 5 + 7 = 12.
    for (int index : {8, 12}) {
        SCOPED_TRACE(index + 1);
        const QString text = paragraphs[index]->text();
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n    "))) << text.toStdString();
        // Equal counts mean that every "\n" belongs to a "\r\n" and none stands alone.
        EXPECT_EQ(text.count(QStringLiteral("\n")), text.count(QStringLiteral("\r\n")));
        // The explicit breaks must be included in the height, so it is compared with the height
        // for the widget's own width.
        EXPECT_EQ(paragraphs[index]->height(), paragraphs[index]->heightForWidth(paragraphs[index]->width()));
    }
    EXPECT_TRUE(paragraphs[0]->text().startsWith(QStringLiteral("　　")));
    EXPECT_EQ(paragraphs[5]->text(), QStringLiteral("注意: "));
    // The heading-like text at index 5 is included: all 14 share one line spacing and one font.
    for (QY::CSimpleTextWidget* p : paragraphs) {
        EXPECT_EQ(p->lineSpace(), 6);
        EXPECT_EQ(p->fontKey(), QStringLiteral("fnt_default_normal_fix"));
    }
}
